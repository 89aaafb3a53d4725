/*
 * Round-trips chart records through database tables in SQLite files and checks that what comes
 * back equals what was put in. Expected and actual rows meet as one string per row, values joined
 * by '|', whether they come from a record in memory, a query on the file or a load. Most tests
 * loop over the table list and let each table's description supply columns, key and base, building
 * records through the same make function a load uses. A usual run writes a fresh file, closes it,
 * reopens it with its rows kept, then opens it for reading. A base table has to be bound and
 * loaded before a table derived from it, and the tests for rows per entry use a sample chart
 * instead of made-up texts.
 */
#include "exchange/odbc/exchange_table.h"

#include <gtest/gtest.h>

#include <cstring>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "chart/chart.h"
#include "chart/symbol_kinds.h"
#include "exchange/arrival_infos.h"
#include "exchange/chart_item_infos.h"
#include "exchange/export_filter.h"
#include "exchange/node_infos.h"
#include "exchange/odbc/db_field.h"
#include "exchange/odbc/odbc_storage.h"
#include "exchange/odbc/table_descriptions.h"
#include "exchange/odbc/testing/odbc_query.h"
#include "exchange/odbc/testing/sqlite_drivers.h"
#include "exchange/routing_infos.h"
#include "exchange/storage_exceptions.h"
#include "exchange/testing/sample_chart.h"
#include "platform/odbc/testing/odbc_test_folder.h"
#include "platform/testing/recording_services.h"

using tv::exchange::ColumnKind;
using tv::exchange::DescriptionOf;
using tv::exchange::RowValues;
using tv::exchange::TableId;
using tv::exchange::TableSpec;
using tv::testing::Query;
using Rows = std::vector<std::string>;

namespace {

// The loops below cover just what is listed here, so a new table has to be added. The count check
// against kTableCount fails if one is left out.
constexpr TableId kEveryTable[] = {
    TableId::Options,        TableId::ExternalFiles, TableId::Scenarios,      TableId::ScenParam,
    TableId::Activity,       TableId::Entity,        TableId::Resource,       TableId::Storage,
    TableId::Arrival,        TableId::ArvPeriodic,   TableId::ArvOrdered,     TableId::ArvScheduled,
    TableId::ArvDailyPattern, TableId::Routing,      TableId::RtgAttach,      TableId::RtgConditional,
    TableId::RtgCreate,      TableId::RtgDetach,     TableId::RtgPercentage,  TableId::RtgPickup,
    TableId::RtgRenege,
};

// These tables hold several rows for one record, so the generic loops, which compare one row per
// record, skip them. MultiRowTest covers them with real symbols.
bool IsMultiRow(TableId t) { return DescriptionOf(t).multiRow; }

// The texts of a row in the form the query helper gives: the values as the file holds them.
std::string Stored(const TableSpec& spec, const RowValues& values) {
    std::string row;
    for (size_t i = 0; i < spec.columns.size(); ++i) {
        if (i) row += '|';
        const auto& c = spec.columns[i];
        const auto& v = values[i];
        switch (c.kind) {
        // An empty text is stored as NULL, which the query helper shows as <null>, so both sides
        // have to spell it that way to compare equal.
        case ColumnKind::Text: row += v.text.IsEmpty() ? "<null>" : v.text.c_str(); break;
        case ColumnKind::YesNo: row += v.number ? "Yes" : "No"; break;
        case ColumnKind::Integer: row += std::to_string(v.number); break;
        }
    }
    return row;
}

std::string StoredOf(const TableSpec& spec, SInfo& record) {
    RowValues values;
    spec.values(record, 0, values);
    return Stored(spec, values);
}

// Naming the columns fixes their order to the description's, which is the order Stored joins them
// in. SELECT * would follow the order in which the table was created.
std::string SelectAll(const TableSpec& spec) {
    std::string names;
    for (const auto& c : spec.columns) names += (names.empty() ? "" : ",") + std::string(c.name);
    return "SELECT " + names + " FROM " + spec.name;
}

// A record of the table made as its load makes one, from the texts of its columns.
std::unique_ptr<SInfo> Made(const TableSpec& spec, const std::vector<std::string>& texts, const SInfo* base) {
    // Declared before the fields because they are given its address: locals die in reverse order,
    // so the driver outlives them.
    SqliteOdbcDriver driver;
    std::vector<std::unique_ptr<TDbField>> fields;
    // The texts are indexed by column without a check, so the caller must supply one for each
    // column, as Texts does.
    for (size_t i = 0; i < spec.columns.size(); ++i) {
        const auto& c = spec.columns[i];
        if (c.kind == ColumnKind::Text) fields.push_back(std::make_unique<TDbTextField>(c.name, &driver, 255, c.nullText));
        else if (c.kind == ColumnKind::YesNo) fields.push_back(std::make_unique<TDbBitField>(c.name, &driver));
        else fields.push_back(std::make_unique<TDbLongField>(c.name, &driver));
        // Stands in for the driver's fetch by putting the text where a fetched value would land.
        // strncpy zero-fills the rest of the buffer but adds no terminator to a text that fills
        // it, so the texts have to stay shorter than the field's size.
        std::strncpy(fields.back()->buffer(), texts[i].c_str(), static_cast<size_t>(fields.back()->size()));
        // Has to follow the copy, as it would follow a real fetch, so that the field takes its
        // value from the filled buffer.
        fields.back()->afterFetch();
    }
    // make hands back a raw pointer that the caller owns, and the unique_ptr takes it over at
    // once.
    return std::unique_ptr<SInfo>(spec.make(tv::exchange::FetchedRow(fields), base));
}

// Texts for every column of a table: variant v of key k, each text telling its table and column
// apart and holding a quote, a semicolon and SQL words.
std::vector<std::string> Texts(const TableSpec& spec, int key, int variant) {
    std::vector<std::string> texts;
    for (size_t i = 0; i < spec.columns.size(); ++i) {
        const auto& c = spec.columns[i];
        bool isKey = false;
        for (int k : spec.key) isKey = isKey || k == static_cast<int>(i);
        // Key columns ignore the variant, so two variants of one key address the same row and
        // differ elsewhere. Key 1 in variants 1 and 2 gives "1/0" in a key text both times, but
        // "1/1" and "1/2" in the other texts.
        const int v = isKey ? 0 : variant;
        switch (c.kind) {
        case ColumnKind::Text:
            texts.push_back(std::string(c.name) + " " + std::to_string(key) + "/" + std::to_string(v) +
                            " it's'; DROP TABLE " + spec.name + "; --");
            break;
        // Flags alternate along the columns and flip between neighbouring variants. Column 2 is
        // "Yes" for variant 1 (3 is odd) and "No" for variant 2 (4 is even), so an update that
        // misses a flag shows.
        case ColumnKind::YesNo: texts.push_back((i + static_cast<size_t>(v)) % 2 ? "Yes" : "No"); break;
        // Key 1 gives Id 4000000001, above the signed 32-bit limit of 2147483647. Another integer
        // column outside the key gives -10 for key 1, variant 2 (-7 - 1 - 2). An Id depends on the
        // key alone, which lets a derived row and its base agree on it.
        case ColumnKind::Integer:
            // Ids beyond the signed range; the replications signed.
            texts.push_back(std::string(c.name) == "Id" ? std::to_string(4000000000u + static_cast<unsigned>(key))
                                                        : std::to_string(-7 - key - v));
            break;
        }
    }
    return texts;
}

// Shared ground for the table tests: a folder for the files, recorded services in place of the
// real ones, and helpers that open, load and collect. Opening is checked with EXPECT, so a failed
// open is reported and the test still runs on.
class TablesTest : public ::testing::Test {
protected:
    // The tests pass 0 for a new file and 1 for one whose rows are kept, the latter together with
    // KeepRowsSqliteDriver. Callers pass a newly allocated driver and do not delete it themselves.
    std::unique_ptr<TOdbcStorage> Opened(const std::string& file, int update, TOdbcDriver* driver) {
        auto s = std::make_unique<TOdbcStorage>(dir.Path(file).c_str(), driver);
        EXPECT_EQ(s->open(update), 1);
        return s;
    }
    std::unique_ptr<TOdbcStorage> Reading(const std::string& file) {
        auto s = std::make_unique<TOdbcStorage>(dir.Path(file).c_str(), new SqliteOdbcDriver);
        EXPECT_EQ(s->openForRead(), 1);
        return s;
    }
    // Finds the base by the address of its description, which works because DescriptionOf returns
    // a reference to the same object each time. A table without a base yields itself, since no
    // description has a null address.
    static TableId BaseOf(TableId t) {
        for (TableId b : kEveryTable) {
            if (&DescriptionOf(b) == DescriptionOf(t).base) return b;
        }
        return t;
    }
    // Binds and loads the table, its base first; the rows as the file gave them.
    static Rows Loaded(TOdbcStorage& s, TableId t) {
        const TableSpec& spec = DescriptionOf(t);
        // Derived rows are matched against base rows already in memory, so the base has to be
        // loaded first. With an empty base the load below would throw at its first row.
        if (spec.base) {
            s.table(BaseOf(t)).bind(&s);
            s.table(BaseOf(t)).load(&s);
        }
        TExchangeTable& table = s.table(t);
        table.bind(&s);
        table.load(&s, spec.base ? &s.table(BaseOf(t)) : nullptr);
        // Unbinding leaves the loaded rows in place: they are collected right after this, and some
        // tests look at them again once Loaded has returned.
        table.unbind(&s);
        Rows rows;
        for (std::uint32_t i = 0; i < table.rows().GetCount(); ++i) rows.push_back(StoredOf(spec, *table.rows().GetAt(i)));
        return rows;
    }
    static std::string Problems(TDataStorage& s) {
        std::string all;
        for (std::uint32_t i = 0; i < s.problems().GetCount(); ++i) all += std::string(s.problems().GetAt(i)) + "\n";
        return all;
    }

    // Declared before the seam that refers to it, so it is built first and destroyed last.
    RecordingServices services;
    tv::ScopedSeam<AppServices> installed{services};
    // Storages are locals of the test bodies, so they are gone before the folder is destroyed.
    OdbcTestFolder dir;
};

// A record of key k for a table, with the base row it needs put first.
struct Keyed {
    std::unique_ptr<SInfo> base;
    std::unique_ptr<SInfo> record;
};

Keyed Record(TableId t, int key, int variant) {
    const TableSpec& spec = DescriptionOf(t);
    Keyed k;
    // The same key gives base and record the same Id, which is what joins them.
    if (spec.base) k.base = Made(*spec.base, Texts(*spec.base, key, variant), nullptr);
    // Texts puts the table's name into each text, so a scenario made from its own description
    // could not carry the name the parameter refers to. This replaces the base made above with one
    // named by the parameter's own text.
    if (t == TableId::ScenParam) {
        // The parameter's scenario: the first key column names it.
        auto texts = Texts(spec, key, variant);
        k.base = std::make_unique<SScenariosInfo>(texts[0].c_str(), 0);
    }
    // A table that does not join its base is made without one, although the base is still returned
    // for the caller to write.
    k.record = Made(spec, Texts(spec, key, variant), spec.joinsBase ? k.base.get() : nullptr);
    return k;
}

}  // namespace

// The storages bind and load a table by the kinds list, the tables are made from the descriptions:
// both name each table and its base alike, in one order.
TEST(TableDescriptions, EachTableAndItsBaseAsTheKindsListHasThem) {
    // Asserted, not just expected: with a table missing or listed twice the loop would prove
    // nothing about the whole list.
    ASSERT_EQ(std::size(kEveryTable), static_cast<std::size_t>(tv::exchange::kTableCount));
    for (TableId t : kEveryTable) {
        const TableSpec& spec = DescriptionOf(t);
        EXPECT_STREQ(spec.name, tv::exchange::TableName(t));
        const TableId base = tv::exchange::BaseTable(t);
        // The two sources mark a missing base differently: BaseTable returns the table itself,
        // while the description holds a null pointer.
        EXPECT_EQ(spec.base, base == t ? nullptr : &DescriptionOf(base)) << spec.name;
    }
}

TEST_F(TablesTest, EveryTableCreatesInsertsUpdatesByKeyAndReadsBackWhatItWrote) {
    for (TableId t : kEveryTable) {
        if (IsMultiRow(t)) continue;
        const TableSpec& spec = DescriptionOf(t);
        SCOPED_TRACE(spec.name);
        const std::string file = std::string(spec.name) + ".db";
        const TableId base = BaseOf(t);
        // "changed" shares the key of "first" with other values, so it must land in the same row.
        // "second" has a new key and must become a new row.
        Keyed first = Record(t, 1, 1), changed = Record(t, 1, 2), second = Record(t, 2, 3);
        {
            auto s = Opened(file, 0, new SqliteOdbcDriver);
            // The base row goes in first because the final load has to find it for this Id.
            if (first.base) s->putRow(first.base.get(), s->table(base));
            s->putRow(first.record.get(), s->table(t));
            EXPECT_EQ(s->hasTable(spec.name), 1);
            EXPECT_EQ(Query(s->database(), SelectAll(spec).c_str()), Rows{StoredOf(spec, *first.record)});
            s->close();
        }
        {
            // Kept rows: the same key updates its row, a new key is inserted.
            auto s = Opened(file, 1, new KeepRowsSqliteDriver);
            ASSERT_EQ(s->updateMode(), 1);
            // The base row of key 1 is in the file from the first pass, so just the base of key 2
            // has to be added.
            if (second.base) s->putRow(second.base.get(), s->table(base));
            EXPECT_EQ(s->table(t).update(changed.record.get()), 1);
            s->putRow(second.record.get(), s->table(t));
            // Without key columns an update reaches the whole table: "changed" overwrites the one
            // row and "second" overwrites it again, leaving one. With a key, "changed" replaces
            // "first" in place and "second" is appended after it.
            const Rows expected = spec.key.empty() ? Rows{StoredOf(spec, *second.record)}
                                                   : Rows{StoredOf(spec, *changed.record), StoredOf(spec, *second.record)};
            EXPECT_EQ(Query(s->database(), SelectAll(spec).c_str()), expected);
            s->close();
        }
        auto s = Reading(file);
        const Rows expected = spec.key.empty() ? Rows{StoredOf(spec, *second.record)}
                                               : Rows{StoredOf(spec, *changed.record), StoredOf(spec, *second.record)};
        // Here the values have gone from record to file to fields and into a new record, so this
        // covers reading as well as writing.
        EXPECT_EQ(Loaded(*s, t), expected);
    }
    EXPECT_TRUE(services.boxes.empty());
}

TEST_F(TablesTest, AnUpdateOfAKeyWithoutARowWritesNothing) {
    for (TableId t : kEveryTable) {
        const TableSpec& spec = DescriptionOf(t);
        // A table without a key has no missing row to look for: its update touches whatever rows
        // exist.
        if (IsMultiRow(t) || spec.key.empty()) continue;
        SCOPED_TRACE(spec.name);
        const std::string file = std::string(spec.name) + ".db";
        Keyed first = Record(t, 1, 1), missing = Record(t, 9, 1);
        auto s = Opened(file, 0, new SqliteOdbcDriver);
        s->putRow(first.record.get(), s->table(t));
        // The 0 says that no row was changed. The query after it shows that the update did not
        // insert one instead.
        EXPECT_EQ(s->table(t).update(missing.record.get()), 0);
        EXPECT_EQ(Query(s->database(), SelectAll(spec).c_str()), Rows{StoredOf(spec, *first.record)});
    }
}

TEST_F(TablesTest, DerivedRowsJoinTheFirstBaseRowOfTheirIdAndFailWithoutOne) {
    for (TableId t : kEveryTable) {
        const TableSpec& spec = DescriptionOf(t);
        if (!spec.base || IsMultiRow(t)) continue;
        SCOPED_TRACE(spec.name);
        const std::string file = std::string(spec.name) + ".db";
        const TableId base = BaseOf(t);
        // The orphan has an Id of its own, and its base row is deliberately not written.
        Keyed first = Record(t, 1, 1), orphan = Record(t, 2, 1);
        {
            auto s = Opened(file, 0, new SqliteOdbcDriver);
            s->putRow(first.base.get(), s->table(base));
            s->putRow(first.record.get(), s->table(t));
            // Base rows of no other id make the table exist but empty of the orphan's.
            if (spec.joinsBase) s->putRow(orphan.record.get(), s->table(t));
            if (spec.joinsBase) {
                // A second base row of the same id: the join takes the first.
                Keyed later = Record(t, 1, 5);
                // The file is opened as new, so this inserts instead of updating. The Id is now in
                // the base table twice, with texts marked "1/1" and "1/5", which tells which of
                // them the join took.
                s->putRow(later.base.get(), s->table(base));
            }
            s->close();
        }
        auto s = Reading(file);
        s->table(base).bind(s.get());
        s->table(base).load(s.get());
        TExchangeTable& table = s->table(t);
        table.bind(s.get());
        try {
            // Rows are read in file order: the first finds its base and the orphan then throws. A
            // table that does not join has no orphan in the file and is expected to load to its
            // end.
            table.load(s.get(), &s->table(base));
            EXPECT_FALSE(spec.joinsBase) << "a row without its base was read";
        } catch (TDataStorageException* e) {
            EXPECT_STREQ(e->where(), spec.noBaseText);
            EXPECT_STREQ(e->message(), "failed!");
            // The exception is thrown as a pointer, so whoever catches it has to delete it.
            delete e;
        }
        ASSERT_GE(table.rows().GetCount(), 1u);  // the rows read before stay
        SInfo& read = *table.rows().GetAt(0);
        EXPECT_EQ(StoredOf(spec, read), StoredOf(spec, *first.record));
        if (spec.joinsBase) {
            // A joined record carries the base columns too, so it can be read through the base's
            // description. Had the later base row been taken, the texts would say "1/5".
            EXPECT_EQ(StoredOf(*spec.base, read), StoredOf(*spec.base, *first.base));
        }

        // An empty base table fails the first row.
        auto empty = Reading(file);
        empty->table(base).bind(empty.get());  // bound, not loaded: no rows
        TExchangeTable& again = empty->table(t);
        again.bind(empty.get());
        try {
            // Unlike the orphan case, this holds for tables that do not join as well: no rows in
            // the base at all is an error for each derived table in the loop.
            again.load(empty.get(), &empty->table(base));
            ADD_FAILURE() << "rows were read without a base";
        } catch (TDataStorageException* e) {
            EXPECT_STREQ(e->text(), CString("(") + spec.noBaseText + ") failed!");
            delete e;
        }
    }
}

TEST_F(TablesTest, TheSectionFlagsChooseTheColumnsAndADerivedTableNeedsGeneral) {
    auto s = Opened("flags.db", 0, new SqliteOdbcDriver);
    Keyed activity = Record(TableId::Activity, 1, 1);
    auto& a = static_cast<SActivityInfo&>(*activity.record);
    // Clearing these leaves the cost section, and the created table has just its two columns. The
    // flags decide which columns exist, not merely which are filled.
    a.generalOn = a.batchingOn = a.actionLogicOn = a.shiftOn = a.submodelOn = 0;
    s->putRow(&a, s->table(TableId::Activity));
    EXPECT_EQ(Query(s->database(), "SELECT * FROM Activity"),
              Rows{"ActivityCost 1/1 it's'; DROP TABLE Activity; --|HourlyCost 1/1 it's'; DROP TABLE Activity; --"});

    // The routing create order: the key columns, then General and Name.
    Keyed routing = Record(TableId::RtgRenege, 3, 1);
    auto& r = static_cast<SRenegeRtgInfo&>(*routing.record);
    r.costOn = r.actionLogicOn = 0;
    // One record serves both tables: a derived record includes the base's fields, so it can be put
    // to Routing and then to its own table.
    s->putRow(&r, s->table(TableId::Routing));
    s->putRow(&r, s->table(TableId::RtgRenege));
    EXPECT_EQ(Query(s->database(), "SELECT name FROM pragma_table_info('Routing')"),
              (Rows{"Id", "Type", "FromSymbol", "ToSymbol", "MoveTime", "MoveTimeUnit", "ConnectionName"}));
    EXPECT_EQ(Query(s->database(), "SELECT type FROM pragma_table_info('Routing') WHERE name = 'Id'"), Rows{"INTEGER"});

    // With General clear a derived table runs no statement at all.
    Keyed periodic = Record(TableId::ArvPeriodic, 4, 1);
    auto& p = static_cast<SPeriodicArvInfo&>(*periodic.record);
    p.generalOn = 0;
    p.nameOn = 0;
    s->putRow(&p, s->table(TableId::Arrival));
    s->putRow(&p, s->table(TableId::ArvPeriodic));
    // The put did not even create the table, and the update after it returns 0 without failing on
    // the missing table.
    EXPECT_EQ(s->hasTable("Arrival_Periodic"), 0);
    EXPECT_EQ(s->table(TableId::ArvPeriodic).update(&p), 0);
    // The key columns are there although General and Name are off. ActionLogic remains because its
    // section was left on.
    EXPECT_EQ(Query(s->database(), "SELECT name FROM pragma_table_info('Arrival')"),
              (Rows{"Id", "Type", "FromSymbol", "ToSymbol", "ActionLogic"}));
    // The texts written above contain "DROP TABLE Activity" behind a quote. The table still being
    // there shows they were stored as data and not run.
    EXPECT_EQ(Query(s->database(), "SELECT count(*) FROM sqlite_master WHERE name = 'Activity'"), Rows{"1"});
}

TEST_F(TablesTest, GeneralOptionsUpdatesEveryRowAndTheParametersAreFoundByBothKeyColumns) {
    {
        auto s = Opened("options.db", 0, new SqliteOdbcDriver);
        Keyed one = Record(TableId::Options, 1, 1), two = Record(TableId::Options, 2, 2);
        s->putRow(one.record.get(), s->table(TableId::Options));
        // In a new file each put inserts, even for a table without a key, so this leaves two rows
        // for the later update to hit.
        s->putRow(two.record.get(), s->table(TableId::Options));
        for (const char* scenario : {"Peak", "Quiet"}) {
            SScenParamInfo param(scenario, "Rate", "1", "0");
            s->putRow(&param, s->table(TableId::ScenParam));
        }
        s->close();
    }
    auto s = Opened("options.db", 1, new KeepRowsSqliteDriver);
    Keyed three = Record(TableId::Options, 3, 3);
    s->putRow(three.record.get(), s->table(TableId::Options));
    const std::string row = StoredOf(DescriptionOf(TableId::Options), *three.record);
    // One put in update mode rewrote both rows, as there is no key column to narrow it down.
    EXPECT_EQ(Query(s->database(), SelectAll(DescriptionOf(TableId::Options)).c_str()), (Rows{row, row}));

    SScenParamInfo quiet("Quiet", "Rate", "2", "0 'none'");
    // "Rate" exists under Peak and Quiet, so matching by the parameter alone would change both
    // rows, and matching by the scenario alone would make the next put overwrite this row instead
    // of adding "Other".
    s->putRow(&quiet, s->table(TableId::ScenParam));
    SScenParamInfo other("Quiet", "Other", "3", "0");
    s->putRow(&other, s->table(TableId::ScenParam));
    EXPECT_EQ(Query(s->database(), "SELECT * FROM ScenariosParameters"),
              (Rows{"Peak|Rate|1|0", "Quiet|Rate|2|0 'none'", "Quiet|Other|3|0"}));
}

TEST_F(TablesTest, EmptyTextsAreWrittenAsNullAndReadBackAsTheirColumnsDefault) {
    {
        auto s = Opened("nulls.db", 0, new SqliteOdbcDriver);
        SRoutingInfo base(5, "Renege", "", "", "", "", "", "", "");
        SRenegeRtgInfo renege(base, "", "", "");
        s->putRow(&renege, s->table(TableId::Routing));
        s->putRow(&renege, s->table(TableId::RtgRenege));
        SStorageInfo bin("", "", "", "");
        s->putRow(&bin, s->table(TableId::Storage));
        EXPECT_EQ(Query(s->database(), "SELECT * FROM Storage"), Rows{"<null>|<null>|<null>|<null>"});
        s->close();
    }
    auto s = Reading("nulls.db");
    // The NULLs come back as the default of their column: "0" for the two that hold an amount and
    // its unit, an empty text for the new name, which Stored again spells <null>.
    EXPECT_EQ(Loaded(*s, TableId::RtgRenege), Rows{"5|0|0|<null>"});
    const auto& renege = static_cast<const SRenegeRtgInfo&>(*s->table(TableId::RtgRenege).rows().GetAt(0));
    EXPECT_STREQ(renege.newName, "");
    EXPECT_STREQ(renege.renegeAfterUnit, "0");
    EXPECT_EQ(Loaded(*s, TableId::Storage), Rows{"0|0|0|<null>"});
}

namespace {

// Adds a sample chart whose arrivals have several entries each. The base fixture is constructed
// first, so the recording services are installed before the chart is built.
class MultiRowTest : public TablesTest {
protected:
    MultiRowTest() { tv::testing::BuildSampleChart(chart, true); }
    template <class T>
    T* Symbol(std::uint32_t id) {
        // The cast is unchecked, so T has to be the real type of the symbol with this id.
        return static_cast<T*>(chart.FindSymbol(id));
    }
    CHART chart{"C:\\Charts\\plant"};
    ExportFilter filter{1};
};

}  // namespace

TEST_F(MultiRowTest, AScheduleWritesARowPerEntryInItsOrderAndReadsThemBackIntoItsEntries) {
    auto* arv = Symbol<SCHED_ARV>(tv::testing::sample::kSchedArv);
    {
        auto s = Opened("sched.db", 0, new SqliteOdbcDriver);
        SSchedArvInfo record(arv, &filter);
        // put writes the whole record, its Arrival row as well as a row per entry, whereas putRow
        // above writes to one named table. Reading back depends on that Arrival row.
        EXPECT_EQ(s->put(&record), 1);
        const Rows rows = Query(s->database(), "SELECT Id,Quantity,Week,ScheduledTime,ScheduledTimeAmPm,Weekday,"
                                               "SpecificLogic,GeneralLogic FROM Arrival_Scheduled");
        const std::string logic = arv->logic.c_str();
        // The arrival's own logic is repeated on each row, while quantity, time, weekday and
        // specific logic belong to the entry.
        EXPECT_EQ(rows, (Rows{"13|5|1|9:15|AM|mon|Batch 'lot 0'|" + logic, "13|6|2|3:45|PM|wed|Batch 'lot 1'|" + logic,
                              "13|7|4|9:15|AM|fri|Batch 'lot 2'|" + logic}));
        s->close();
    }
    // Read back into a schedule whose entries were reset.
    for (std::uint32_t i = 0; i < arv->schedule.GetCount(); ++i) *arv->schedule.GetAt(i) = SCHED_ITEM();
    // The reset clears values but keeps the three entries, because reading fills the entries the
    // schedule has. Whatever is found below must therefore come from the file.
    arv->logic.Empty();
    auto s = Reading("sched.db");
    // Arrival comes before Arrival_Scheduled because the scheduled rows join it while they load.
    s->bind(TableId::Arrival, 1);
    s->load(TableId::Arrival);
    s->bind(TableId::ArvScheduled, 1);
    s->load(TableId::ArvScheduled);
    SSchedArvInfo record(arv, &filter);
    ASSERT_EQ(s->get(&record), 1);
    EXPECT_STREQ(arv->schedule.GetAt(1)->quantity, "6");
    // Weekdays count from Monday as 0, so "wed" becomes 2.
    EXPECT_EQ(arv->schedule.GetAt(1)->weekday, 2);
    EXPECT_EQ(arv->schedule.GetAt(1)->time.afternoon, 1);
    EXPECT_STREQ(arv->schedule.GetAt(2)->logic, "Batch 'lot 2'");
    // The doubled quote is part of the logic text itself and has to come back doubled. Find
    // returns -1 when the text is absent.
    EXPECT_NE(arv->logic.Find("x = 'it''s'"), -1);
}

TEST_F(MultiRowTest, ADailyPatternWritesItsDaysInOrderAndHandsEachDayItsOwnRows) {
    auto* arv = Symbol<DAILY_ARV>(tv::testing::sample::kDailyArv);
    {
        auto s = Opened("daily.db", 0, new SqliteOdbcDriver);
        SDailyArvInfo record(arv, &filter);
        s->put(&record);
        // Quantities encode their place as day * 10 + position, counted from 1: "22" is the second
        // entry of day 2, Wednesday. Days without entries write no row.
        EXPECT_EQ(Query(s->database(), "SELECT DayOfWeek,Quantity,Start,StartAmPm FROM Arrival_Daily_Pattern"),
                  (Rows{"mon|1|7:30|AM", "wed|21|7:30|AM", "wed|22|1:00|PM", "sun|61|7:30|AM"}));
        // Monday's second row, written by another program, in capitals.
        s->database().ExecuteSQL("INSERT INTO Arrival_Daily_Pattern (Id,DayOfWeek,Quantity) VALUES(14,'MON','99')");
        s->close();
    }
    // Monday needs a second entry to receive the added row.
    arv->pattern[0].Add(new DAILY_ITEM);
    for (int day = 0; day < DAILY_ARV::kDays; ++day) {
        // A marker no row contains, so an entry the read did not fill would still show "x".
        for (std::uint32_t i = 0; i < arv->pattern[day].GetCount(); ++i) arv->pattern[day].GetAt(i)->quantity = "x";
    }
    auto s = Reading("daily.db");
    s->bind(TableId::Arrival, 1);
    s->load(TableId::Arrival);
    s->bind(TableId::ArvDailyPattern, 1);
    s->load(TableId::ArvDailyPattern);
    SDailyArvInfo record(arv, &filter);
    ASSERT_EQ(s->get(&record), 1);
    EXPECT_STREQ(arv->pattern[0].GetAt(0)->quantity, "1");
    // The second Monday row in file order goes to Monday's second entry, even with the rows of
    // other days in between.
    EXPECT_STREQ(arv->pattern[0].GetAt(1)->quantity, "99");
    EXPECT_STREQ(arv->pattern[2].GetAt(1)->quantity, "22");
    EXPECT_STREQ(arv->pattern[6].GetAt(0)->quantity, "61");
}

TEST_F(MultiRowTest, RowsOfAnArrivalAlreadyInAKeptFileAreRefusedByNameAndTheExportGoesOn) {
    auto* sched = Symbol<SCHED_ARV>(tv::testing::sample::kSchedArv);
    auto* daily = Symbol<DAILY_ARV>(tv::testing::sample::kDailyArv);
    {
        auto s = Opened("kept.db", 0, new SqliteOdbcDriver);
        SSchedArvInfo record(sched, &filter);
        s->put(&record);
        s->close();
    }
    auto s = Opened("kept.db", 1, new KeepRowsSqliteDriver);
    // A changed value makes an overwrite visible: the quantity in the file has to stay "5".
    sched->schedule.GetAt(0)->quantity = "500";
    SSchedArvInfo again(sched, &filter);
    // Refused rows do not make the put fail. They are reported through the storage's list of
    // problems.
    EXPECT_EQ(s->put(&again), 1);
    SDailyArvInfo fresh(daily, &filter);  // no rows of its own yet: inserted
    EXPECT_EQ(s->put(&fresh), 1);
    EXPECT_EQ(Query(s->database(), "SELECT Quantity FROM Arrival_Scheduled"), (Rows{"5", "6", "7"}));
    EXPECT_EQ(Query(s->database(), "SELECT count(*) FROM Arrival_Daily_Pattern"), Rows{"4"});
    // Comparing the whole text also shows that there was just one problem, so the daily arrival
    // added none.
    EXPECT_EQ(Problems(*s),
              "Arrival_Scheduled: the rows of arrival 13 \"Scheduled in\" (from \"Parts 'raw'\" to \"Drill; DROP TABLE "
              "Activity\") were left as they were: the file holds rows of it already, and rows of one arrival cannot be "
              "told apart to be updated.\n");
    // An arrival without entries writes its Arrival row alone.
    while (sched->schedule.GetCount()) delete sched->schedule.RemoveAt(0);
    SSchedArvInfo none(sched, &filter);
    // With no entries there is nothing to insert, and the 0 reports that no row was written.
    EXPECT_EQ(s->table(TableId::ArvScheduled).insert(&none), 0);
}
