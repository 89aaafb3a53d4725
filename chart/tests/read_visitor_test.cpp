/*
 * Feeds chart files held in memory to READ_VISITOR and checks the CHART that comes out. The bytes
 * are laid out by hand with Golden or taken from WRITE_VISITOR, wrapped with a banner, symbols and
 * options, and read through Read. The first tests cover records of older and later versions, the
 * next ones damaged files, and the last builds one file for each version of each record class.
 * Records from version 10 on (12 for the two graphics library classes) carry a length word after
 * the version word; earlier ones are the bare version word and the fields.
 */
#include "chart/read_visitor.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "chart/chart.h"
#include "chart/chart_exceptions.h"
#include "chart/chart_file_error.h"
#include "chart/chart_items.h"
#include "chart/conn_symbols.h"
#include "chart/general_options.h"
#include "chart/node_symbols.h"
#include "chart/route_symbols.h"
#include "chart/tests/chart_file_golden.h"
#include "chart/tests/chart_file_sample.h"
#include "chart/write_visitor.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// The chart drives the reading by accepting the visitor, and what it throws passes on to the
// caller. The name stands in for a path; the data comes from the bytes alone.
void Read(const Bytes& bytes, CHART& chart) {
    READ_VISITOR visitor("test.qvd", bytes);
    chart.Accept(visitor);
}

// A SYMBOL record of version 10 for a symbol of that kind, with the given link ids.
Golden SymbolRecord(std::uint16_t type, std::int32_t category, std::uint32_t id, std::vector<std::uint32_t> links = {}) {
    // The kind is written twice, as a bare 16-bit word ahead of the record and as a 32-bit field
    // inside it. The link list is a count followed by the ids.
    Golden g;
    g.u16(type).begin(10).u32(id).i32(category).i32(type).str("S").str("logic").u32(static_cast<std::uint32_t>(links.size()));
    for (std::uint32_t link : links) g.u32(link);
    return g.end();
}

// The connection part that follows the SYMBOL record of a line: an empty string, two end ids, the
// first of which is read as sourceId, and a point count of zero.
Golden ConnRecord() {
    Golden g;
    return g.begin(10).str("").i32(-2).i32(-2).u32(0).end();
}

TEST(ReadVisitorTest, OlderNodeRecordsCarryTheirLinkListsAfterTheRectangle) {
    struct Case {
        std::uint16_t nodeVersion;
        std::vector<std::uint32_t> links;
        std::int32_t quantity;
    } cases[] = {{2, {1, 2}, 6}, {1, {1, 2, 3}, 6}, {0, {1, 2, 3}, 1}, {11, {1}, 6}};
    // The SYMBOL record always brings link 1. Version 2 of the node record adds one list, giving
    // {1, 2}; version 1 adds two, giving {1, 2, 3}; version 11 has none. Version 0 has both lists
    // but no quantity, so the default of 1 stays where the others read 6.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nodeVersion);
        Golden symbol = SymbolRecord(SYMBOL::ST_STORAGE_NODE, SC_NODE, 5, {1});
        const std::uint16_t v = c.nodeVersion;
        if (v >= 10) symbol.begin(v); else symbol.unframed(v);
        symbol.rect(1, 2, 3, 4);
        // The lists lie between the rectangle and the quantity. A reader that missed one would
        // take its count word for the quantity.
        if (v <= 2) symbol.u32(1).u32(2);
        if (v <= 1) symbol.u32(1).u32(3);
        if (v >= 1) symbol.i32(6);
        // From version 11 the quantity is followed by a second number, which has to be consumed as
        // well.
        if (v >= 11) symbol.i32(6);
        if (v >= 10) symbol.end();
        symbol.unframed(1).str("30").i32(1);  // storage record of version 1: no statistics flag
        CHART chart("C:\\Charts\\plant");
        Read(ChartFile(1, symbol).bytes, chart);
        ASSERT_EQ(chart.GetSymbolCount(), 1u);
        STORAGE_NODE* storage = chart.GetSymbol(0)->AsStorageNode();
        ASSERT_NE(storage, nullptr);
        std::vector<std::uint32_t> links;
        for (std::uint32_t i = 0; i < storage->links.GetCount(); ++i) links.push_back(storage->links.GetAt(i));
        EXPECT_EQ(links, c.links);
        EXPECT_EQ(storage->quantity, c.quantity);
        EXPECT_EQ(storage->rect.second.y, 4);
        EXPECT_EQ(storage->capacity, "30");
        EXPECT_EQ(storage->queueOrder, 1);
        EXPECT_EQ(storage->statsOn, 1);
        EXPECT_EQ(storage->GetId(), 5u);
        EXPECT_EQ(storage->logic, "logic");
    }
}

TEST(ReadVisitorTest, ActivityOfVersionOneKeepsTheDefaultsOfLaterFields) {
    Golden symbol = SymbolRecord(SYMBOL::ST_ACTIVITY_NODE, SC_NODE, 3);
    symbol.begin(11).rect(0, 0, 0, 0).i32(2).i32(2).end();
    // Version 1 goes straight from the "4" before batching to the cost "5", and ends with one
    // number where version 2 has two. So afterBatchSize stays empty and afterActivity stays 0,
    // while the fields behind them must still land in place.
    symbol.unframed(1).str("text").str("2").str("4").str("5").str("6").str("shift").str("10").str("11").i32(1);
    // Three times in a row: the activity time, the longest wait and the activity time again. The
    // two copies differ here, "3" and "7", to show which one wins.
    symbol.time("3", 2).time("9", 0).time("7", 0).i32(0).i32(1).i32(1).str("sub").str("map").i32(0).i32(0);
    // A framed MAP_ITEM may stand inside an unframed activity record, since each record carries
    // its own version.
    symbol.u32(1).begin(10).i32(12).str("Renamed").i32(1).i32(1).i32(0).end();
    CHART chart("C:\\Charts\\plant");
    Read(ChartFile(1, symbol).bytes, chart);
    ACTIVITY_NODE* activity = chart.GetSymbol(0)->AsActivityNode();
    ASSERT_NE(activity, nullptr);
    EXPECT_EQ(activity->beforeBatchSize, "4");
    EXPECT_EQ(activity->afterBatchSize, "");
    EXPECT_EQ(activity->activityCost, "5");
    EXPECT_EQ(activity->beforeActivity, 1);
    EXPECT_EQ(activity->afterActivity, 0);
    EXPECT_EQ(activity->statsOn, 1);
    // The second copy of the activity time is the one kept.
    EXPECT_EQ(activity->activityTime.value, "7");
    EXPECT_EQ(activity->activityTime.unit, TIME_UNIT::SEC);
    EXPECT_EQ(activity->maxWaitTime.value, "9");
    ASSERT_EQ(activity->mapping.GetCount(), 1u);
    EXPECT_EQ(activity->mapping.GetAt(0)->newName, "Renamed");
    // The owner is not in the file; the reader has to set it, and the entry needs it to look up
    // names.
    EXPECT_EQ(activity->mapping.GetAt(0)->owner, activity);
}

TEST(ReadVisitorTest, OlderOptionsKeepTheDefaultsOfFieldsTheyLack) {
    struct Case {
        std::uint16_t version;
        std::int32_t scoreboardUnit;
        std::int32_t timeUnit;
        std::int32_t nextId;
    } cases[] = {{1, 0, 1, 20}, {10, 2, 1, 20}, {11, 2, 3, 20}, {12, 2, 3, 33}};
    // Each version adds one field to the one before: version 2 the scoreboard unit, 11 the time
    // unit and 12 the graphics library. Version 1 therefore ends with the defaults 0, 1 and 20,
    // and version 12 with 2, 3 and 33.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        const std::uint16_t v = c.version;
        Golden o;
        if (v >= 10) o.begin(v); else o.unframed(v);
        o.str("t").time("9", 2).time("1", 0);
        if (v >= 2) o.i32(2);
        o.i32(4).i32(1).i32(0).i32(0).i32(0);
        o.u32(1).begin(10).str("a.sft").i32(1).i32(1).i32(1).end();
        o.u32(1).begin(10).str("Colour").str("").i32(2).i32(1).end();
        // A variable is two records in a row, first the same one an attribute has, with name and
        // type, then its own with the value.
        o.u32(1).begin(10).str("Count").str("").i32(1).i32(1).end().begin(10).str("3").i32(1).end();
        o.u32(0);
        // A scenario of version 0: its values carry only the value.
        o.u32(1).unframed(0).str("Busy").u32(2).str("v1").str("v2");
        if (v >= 11) o.i32(3);
        // The graphics library record is nested in the options and holds a list of its own
        // records, so the two end calls close the entry first and then the library.
        if (v >= 12) o.begin(12).i32(0).str("lib.glb").i32(33).u32(1).begin(12).i32(21).u16(5).u16(6).end().end();
        if (v >= 10) o.end();
        CHART chart("C:\\Charts\\plant");
        Read(ChartFile(0, Golden(), o).bytes, chart);
        const GENERAL_OPTIONS& options = chart.options;
        EXPECT_EQ(options.runLength.value, "9");
        EXPECT_EQ(options.runLength.unit, RUN_TIME::DAY);
        EXPECT_EQ(options.scoreboardUnit, c.scoreboardUnit);
        EXPECT_EQ(options.timeUnit, c.timeUnit);
        EXPECT_EQ(options.replications, 4);
        EXPECT_EQ(options.glib.nextId, c.nextId);
        EXPECT_EQ(options.extFiles.GetAt(0)->fileName, "a.sft");
        // The file stores one external file, yet the chart has a second entry, which keeps its
        // empty name.
        EXPECT_EQ(options.extFiles.GetAt(1)->fileName, "");
        ASSERT_EQ(options.attributes.GetCount(), 1u);
        EXPECT_EQ(options.attributes.GetAt(0)->name, "Colour");
        ASSERT_EQ(options.variables.GetCount(), 1u);
        EXPECT_EQ(options.variables.GetAt(0)->value, "3");
        ASSERT_EQ(options.scenarios.GetCount(), 1u);
        ASSERT_EQ(options.scenarios.GetAt(0)->values.GetCount(), 2u);
        EXPECT_EQ(options.scenarios.GetAt(0)->values.GetAt(1)->value, "v2");
        EXPECT_EQ(options.scenarios.GetAt(0)->disabled, 0);
        if (v >= 12) {
            ASSERT_EQ(options.glib.graphics.GetCount(), 1u);
            EXPECT_EQ(options.glib.graphics.GetAt(0)->height, 6);
            EXPECT_EQ(options.glib.graphics.GetAt(0)->count, 0);  // a version 12 entry has no count
        }
    }
}

TEST(ReadVisitorTest, OlderConnectionAndItemRecordsKeepTheDefaultsOfLaterFields) {
    Golden symbols;
    // A periodic arrival of version 10 (no first time) on a connection of version 0 (no points).
    symbols.append(SymbolRecord(SYMBOL::ST_PERIODIC_ARV, SC_ARRIVAL, 1));
    // At version 0 the connection stops after its two end ids. The arrival record behind it has no
    // fields, but its version and length words are still there to be read.
    symbols.unframed(0).str("p").i32(3).i32(4).begin(10).end();
    symbols.begin(10).time("8", 2).str("2").end();
    // A detach routing of version 0 (no condition).
    symbols.append(SymbolRecord(SYMBOL::ST_DETACH_RTG, SC_ROUTE, 2)).append(ConnRecord());
    // The detach record is nothing but its version word, so the condition has to come out empty
    // without any byte being read for it.
    symbols.begin(10).time("1", 1).str("1").str("").str("0").i32(1).end().unframed(0);
    Golden o;
    o.begin(12).str("").time("40", 1).time("", 1).i32(0).i32(1).i32(0).i32(1).i32(1).i32(1);
    o.u32(2).unframed(0).str("a.sft").i32(1).unframed(0).str("r.sft").i32(0);  // no kind, no used flag
    o.u32(1).unframed(0).str("Colour").str("").i32(2);                         // no user-defined flag
    o.u32(1).unframed(0).str("Count").str("").i32(0).unframed(0).str("7");     // neither record has it
    o.u32(0);
    o.u32(1).unframed(1).str("Busy").u32(1).i32(0).str("9").str("Rate").str("5").i32(0);  // no disabled flag
    o.i32(1).begin(12).i32(1).str("").i32(20).u32(0).end().end();
    CHART chart("C:\\Charts\\plant");
    Read(ChartFile(2, symbols, o).bytes, chart);

    PERIODIC_ARV* periodic = chart.GetSymbol(0)->AsPeriodicArv();
    ASSERT_NE(periodic, nullptr);
    EXPECT_EQ(periodic->sourceId, 3);
    EXPECT_EQ(periodic->points.GetCount(), 0u);
    EXPECT_EQ(periodic->repeatEvery.value, "8");
    EXPECT_EQ(periodic->firstTime.value, "0");
    DETACH_RTG* detach = chart.GetSymbol(1)->AsDetachRtg();
    ASSERT_NE(detach, nullptr);
    EXPECT_EQ(detach->beforeAfter, 1);
    EXPECT_EQ(detach->condition, "");

    const GENERAL_OPTIONS& options = chart.options;
    EXPECT_EQ(options.extFiles.GetAt(0)->fileName, "a.sft");
    // With no kind in the file, the position decides: the first entry is the activity shift file
    // and the second the resource shift file.
    EXPECT_EQ(options.extFiles.GetAt(0)->kind, EF_ACTIVITY_SHIFT_FILE);
    EXPECT_EQ(options.extFiles.GetAt(1)->kind, EF_RESOURCE_SHIFT_FILE);
    EXPECT_EQ(options.attributes.GetAt(0)->type, 2);
    EXPECT_EQ(options.attributes.GetAt(0)->userDefined, 1);
    EXPECT_EQ(options.variables.GetAt(0)->value, "7");
    const SCEN_ITEM& scenario = *options.scenarios.GetAt(0);
    EXPECT_EQ(scenario.flag, 0);
    EXPECT_EQ(scenario.disabled, 0);
    EXPECT_EQ(scenario.values.GetAt(0)->paramName, "Rate");
    EXPECT_EQ(scenario.values.GetAt(0)->defaultValue, "5");
}

TEST(ReadVisitorTest, GraphicsLibraryRecordsBelowVersionTwelveAreOnlyTheirVersionWord) {
    Golden o;
    o.begin(12).str("").time("40", 1).time("", 1).i32(0).i32(1).i32(0).i32(1).i32(1).i32(1);
    // Five empty lists and the time unit come before the library. Its version word of 11 is the
    // last thing in the options record, so a reader that looked for library fields there would run
    // past the end of that record.
    o.u32(0).u32(0).u32(0).u32(0).u32(0).i32(1).unframed(11).end();
    CHART chart("C:\\Charts\\plant");
    Read(ChartFile(0, Golden(), o).bytes, chart);
    EXPECT_EQ(chart.options.glib.useCustom, 1);
    EXPECT_EQ(chart.options.glib.nextId, 20);
    EXPECT_EQ(chart.options.attributes.GetCount(), 0u);
}

TEST(ReadVisitorTest, EntityRecordsOfEachVersion) {
    // Each step adds to the end of the record: version 11 a counted block of picture bytes, 12 the
    // picture information and 13 the library entry. What a version lacks must stay at its default,
    // such as a width of 0 below version 13.
    for (std::uint16_t v : {10, 11, 12, 13}) {
        SCOPED_TRACE(v);
        Golden symbol = SymbolRecord(SYMBOL::ST_ENTITY_NODE, SC_NODE, 1);
        symbol.begin(11).rect(0, 0, 0, 0).i32(1).i32(1).end();
        symbol.begin(v).i32(0).str("3").str("4");
        if (v >= 11) symbol.u32(2).u8(0xAB).u8(0xCD);
        if (v >= 12) symbol.u8(1).i32(8).i32(100).i32(50);
        if (v >= 13) symbol.i32(21).i32(22).u16(30).u16(40);
        symbol.end();
        CHART chart("C:\\Charts\\plant");
        Read(ChartFile(1, symbol).bytes, chart);
        ENTITY_NODE* entity = chart.GetSymbol(0)->AsEntityNode();
        ASSERT_NE(entity, nullptr);
        EXPECT_EQ(entity->statistics, 0);
        EXPECT_EQ(entity->waitingCost, "4");
        EXPECT_EQ(entity->graphic.GetSize(), v >= 11 ? 2 : 0);
        EXPECT_EQ(entity->graphic.HasPictureInfo(), v >= 12);
        EXPECT_EQ(entity->glibInfo.width, v >= 13 ? 30 : 0);
    }
}

TEST(ReadVisitorTest, ChartRecordOfVersionZeroHasNoGeometry) {
    Golden g = Banner();
    g.unframed(0).str("C:\\Old\\plant").u32(0).append(DefaultOptions());
    CHART chart("C:\\Charts\\plant");
    // Set beforehand so that a version 0 record, which stores neither origin nor rectangle, can be
    // seen to leave the chart's own origin alone.
    chart.SetOrigin(LPOINT(4, 5));
    Read(g.bytes, chart);
    EXPECT_EQ(chart.GetOrigin().y, 5);
}

TEST(ReadVisitorTest, FieldsOfALaterVersionArePassedOver) {
    Golden symbol;
    symbol.u16(SYMBOL::ST_ORDER_SIG).begin(14).u32(8).i32(SC_ORDER_SIG).i32(SYMBOL::ST_ORDER_SIG).str("n").str("");
    // After the empty link list come fields the reader does not know. It has to use the length
    // word to get to the end of the record; otherwise 0xDEADBEEF would be taken for the start of
    // the connection record.
    symbol.u32(0).u32(0xDEADBEEF).str("added later").end();
    symbol.append(ConnRecord());
    symbol.begin(12).str("5").str("6").str("Bolt").i32(0).str("more").end();
    Golden options = DefaultOptions();
    CHART chart("C:\\Charts\\plant");
    Read(ChartFile(1, symbol, options).bytes, chart);
    ORDER_SIG* signal = chart.GetSymbol(0)->AsOrderSig();
    ASSERT_NE(signal, nullptr);
    EXPECT_EQ(signal->name, "n");
    EXPECT_EQ(signal->entityToOrder, "Bolt");
    EXPECT_EQ(signal->orderAtStart, 0);
    // The options come after the symbol, so finding their five attributes shows that both sets of
    // unknown fields were skipped by the right amount.
    EXPECT_EQ(chart.options.attributes.GetCount(), 5u);
}

TEST(ReadVisitorTest, CodesOutsideTheirRangeGetTheFieldsDefault) {
    Golden symbol = SymbolRecord(SYMBOL::ST_PERIODIC_ARV, SC_ARRIVAL, 1);
    symbol.append(ConnRecord()).begin(10).end();
    // Units 9 and -1 lie above and below the range, and both become minutes. The file is still
    // accepted, with only the bad code replaced and the value beside it left to be read as usual.
    symbol.begin(11).time("5", 9).str("1").time("0", -1).end();
    Golden options;
    // The run length's unit 7 becomes hours and the scoreboard unit 5 becomes 0. Further on, the
    // attribute type 3 becomes 0 and the time unit -4 becomes model minutes.
    options.begin(12).str("").time("40", 7).time("", 1).i32(5).i32(1).i32(0).i32(1).i32(1).i32(1);
    options.u32(0).u32(1).begin(10).str("A").str("").i32(3).i32(1).end().u32(0).u32(0).u32(0).i32(-4);
    options.begin(12).i32(1).str("").i32(20).u32(0).end().end();
    CHART chart("C:\\Charts\\plant");
    Read(ChartFile(1, symbol, options).bytes, chart);
    PERIODIC_ARV* arrival = chart.GetSymbol(0)->AsPeriodicArv();
    ASSERT_NE(arrival, nullptr);
    EXPECT_EQ(arrival->repeatEvery.unit, TIME_UNIT::MIN);
    EXPECT_EQ(arrival->firstTime.unit, TIME_UNIT::MIN);
    EXPECT_EQ(chart.options.runLength.unit, RUN_TIME::HR);
    EXPECT_EQ(chart.options.scoreboardUnit, 0);
    EXPECT_EQ(chart.options.timeUnit, GENERAL_OPTIONS::MODEL_MINUTES);
    EXPECT_EQ(chart.options.attributes.GetAt(0)->type, 0);
}

TEST(ReadVisitorTest, TheStoredCategoryIsKeptUnlessItIsNoCategory) {
    struct Case {
        std::function<SYMBOL*()> make;
        std::int32_t stored;
        SYMBOL_CATEGORY read;
    } cases[] = {
        {[] { return new UNKNOWN_CONN(1); }, SC_ROUTE, SC_ROUTE},       // a line given a family by the host
        {[] { return new ACTIVITY_NODE(1); }, SC_ROUTE, SC_ROUTE},      // carried over from another kind
        {[] { return new GET_FREE_RES(1); }, SC_ORDER_SIG, SC_ORDER_SIG},
        {[] { return new PERCENT_RTG(1); }, SC_UNKNOWN_CONN, SC_UNKNOWN_CONN},
        {[] { return new PERCENT_RTG(1); }, SC_ROUTE, SC_ROUTE},
        {[] { return new UNKNOWN_CONN(1); }, 0, SC_UNKNOWN_CONN},
        {[] { return new UNKNOWN_CONN(1); }, 6, SC_UNKNOWN_CONN},
        {[] { return new ACTIVITY_NODE(1); }, 9, SC_NODE},
        {[] { return new ACTIVITY_NODE(1); }, 11, SC_NODE},
        {[] { return new PERCENT_RTG(1); }, -1, SC_ROUTE},
    };
    // A stored value that is a category is kept even when it is unusual for the kind, as SC_ROUTE
    // on an activity. The values 0, 6, 9, 11 and -1 are no category, so the symbol gets the one
    // that belongs to its kind.
    for (const Case& c : cases) {
        CHART written("C:\\Charts\\plant");
        SYMBOL* symbol = c.make();
        written.AddSymbol(symbol);
        SCOPED_TRACE(::testing::Message() << "kind " << symbol->GetType() << ", stored " << c.stored);
        // Set after the symbol is in the chart and just before writing, so that the writer puts
        // exactly this value into the file.
        symbol->SetCategory(static_cast<SYMBOL_CATEGORY>(c.stored));
        WRITE_VISITOR writer("plant.qvd", 1);
        written.Accept(writer);
        CHART chart("C:\\Charts\\plant");
        Read(writer.GetImage(), chart);
        ASSERT_EQ(chart.GetSymbolCount(), 1u);
        EXPECT_EQ(chart.GetSymbol(0)->GetType(), symbol->GetType());
        EXPECT_EQ(chart.GetSymbol(0)->GetCategory(), c.read);
    }
}

TEST(ReadVisitorTest, AClockTimesAfternoonFlagIsZeroOrOne) {
    const struct {
        std::int32_t stored;
        std::int32_t read;
    } cases[] = {{0, 0}, {1, 1}, {2, 0}, {-1, 0}, {0x7FFFFFFF, 0}};
    // Only a stored 1 means afternoon. Other nonzero values such as 2 and -1 read as 0, not as
    // true, in the scheduled time and in both ends of the daily one.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        Golden symbols = SymbolRecord(SYMBOL::ST_SCHED_ARV, SC_ARRIVAL, 1);
        symbols.append(ConnRecord()).begin(10).end();
        symbols.begin(10).u32(1).str("1").str("1").str("").time("9:30", c.stored).i32(2).end();
        symbols.append(SymbolRecord(SYMBOL::ST_DAILY_ARV, SC_ARRIVAL, 2)).append(ConnRecord()).begin(10).end();
        symbols.begin(10).u32(1).str("1").time("9:00", c.stored).time("10:00", c.stored);
        // A daily arrival stores seven lists, one for each day. The first was written above with
        // one entry, and the other six still need their zero counts.
        for (int day = 1; day < 7; ++day) symbols.u32(0);
        symbols.end();
        CHART chart("C:\\Charts\\plant");
        Read(ChartFile(2, symbols).bytes, chart);
        ASSERT_EQ(chart.GetSymbolCount(), 2u);
        TIME_AMPM& scheduled = chart.GetSymbol(0)->AsSchedArv()->schedule.GetAt(0)->time;
        const DAILY_ITEM& daily = *chart.GetSymbol(1)->AsDailyArv()->pattern[0].GetAt(0);
        EXPECT_EQ(scheduled.afternoon, c.read);
        EXPECT_EQ(daily.from.afternoon, c.read);
        EXPECT_EQ(daily.to.afternoon, c.read);
        // What the time shows is what it counts as.
        EXPECT_EQ(scheduled.ToString() == "9:30pm", scheduled.ReadMinutes() >= 720);
    }
}

// ---- damaged files ----

Bytes SampleFile() {
    // An intact image to damage, made by the writer from a filled chart, so the tests using it
    // depend on the writer as well as the reader.
    CHART chart("C:\\Charts\\plant");
    chart_file_sample::Fill(chart);
    WRITE_VISITOR writer("sample.qvd", 1);
    chart.Accept(writer);
    return writer.GetImage();
}

TEST(ReadVisitorTest, AFileCutShortAnywhereFailsCleanly) {
    const Bytes whole = SampleFile();
    // Tries each length from the empty file to one byte short of the whole, with a new chart every
    // time so that nothing is left over from the read before.
    for (std::size_t length = 0; length < whole.size(); ++length) {
        CHART chart("C:\\Charts\\plant");
        EXPECT_THROW(Read(Bytes(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(length)), chart), IOEXCEPTION)
            << "cut at " << length;
    }
    // The control: the same bytes uncut are read without complaint, so the failures above come
    // from the cutting.
    CHART chart("C:\\Charts\\plant");
    EXPECT_NO_THROW(Read(whole, chart));
    EXPECT_EQ(chart.GetSymbolCount(), 27u);
}

TEST(ReadVisitorTest, AnyOtherBannerIsRefused) {
    const Bytes whole = SampleFile();
    struct Case {
        const char* name;
        std::function<void(Bytes&)> change;
    } cases[] = {
        {"one character", [](Bytes& b) { b[10] ^= 0x01; }},
        {"letter case", [](Bytes& b) { b[4] = 't'; }},
        {"last character", [](Bytes& b) { b[70] = ' '; }},
        {"length", [](Bytes& b) { b[0] = 66; }},
    };
    // The banner is a string behind a four-byte length, so its characters fill bytes 4 to 70,
    // which makes 67. The cases change a character inside it, the first, the last, and the length
    // itself to 66.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes bytes = whole;
        c.change(bytes);
        CHART chart("C:\\Charts\\plant");
        EXPECT_THROW(Read(bytes, chart), INVALIDVERSION);
        // The refusal comes before any symbol is added, and as INVALIDVERSION, which lets a caller
        // tell a foreign file from a damaged one.
        EXPECT_EQ(chart.GetSymbolCount(), 0u);
    }
}

TEST(ReadVisitorTest, DamagedCountsLengthsAndKindsFailBeforeAnythingIsRead) {
    struct Case {
        const char* name;
        std::function<Golden()> file;
    } cases[] = {
        {"symbol count larger than the file", [] { return ChartFile(0xFFFFFFFFu, Golden()); }},
        {"symbol count one too many", [] { return ChartFile(1, Golden()); }},
        {"unassigned kind 20", [] { return ChartFile(1, SymbolRecord(20, SC_ROUTE, 1)); }},
        {"unassigned kind 27", [] { return ChartFile(1, SymbolRecord(27, SC_ROUTE, 1)); }},
        {"kind above 28", [] { return ChartFile(1, SymbolRecord(0xFFFF, SC_ROUTE, 1)); }},
        {"link id twice", [] { return ChartFile(1, SymbolRecord(SYMBOL::ST_UNKNOWN_CONN, SC_UNKNOWN_CONN, 1, {4, 4})); }},
        {"huge string",
         [] {
             Golden s;
             // Claims nearly four gigabytes of text with two characters behind it. Adding such a
             // length to a 32-bit position could wrap around, so the check has to compare it with
             // what is left.
             s.u16(SYMBOL::ST_UNKNOWN_CONN).begin(10).u32(1).i32(10).i32(4).u32(0xFFFFFFF0u).raw("ab").end();
             return ChartFile(1, s);
         }},
        {"huge link count",
         [] {
             Golden s;
             // At four bytes an id, 0x40000000 ids come to exactly 2 to the power of 32, which is
             // 0 in 32-bit arithmetic. A size check done that way would let the count through.
             s.u16(SYMBOL::ST_UNKNOWN_CONN).begin(10).u32(1).i32(10).i32(4).str("").str("").u32(0x40000000u).end();
             return ChartFile(1, s);
         }},
        {"huge point count",
         [] {
             Golden s = SymbolRecord(SYMBOL::ST_UNKNOWN_CONN, SC_UNKNOWN_CONN, 1);
             s.begin(10).str("").i32(-2).i32(-2).u32(0x20000000u).point(1, 1).end();
             return ChartFile(1, s);
         }},
        {"huge record length",
         [] {
             Golden s;
             s.u16(SYMBOL::ST_UNKNOWN_CONN).u16(10).u32(0xFFFFFFFFu).u32(1);
             return ChartFile(1, s);
         }},
        {"string longer than its record",
         [] {
             Golden s = SymbolRecord(SYMBOL::ST_UNKNOWN_CONN, SC_UNKNOWN_CONN, 1);
             // The string's eight characters are really in the file but outside the record, whose
             // four bytes hold just the string's length. A check against the end of the file alone
             // would not notice.
             s.u16(10).u32(4).u32(8).raw("12345678").i32(-2).i32(-2).u32(0);  // length word says 4
             return ChartFile(1, s);
         }},
        {"more external files than a chart has", [] { return ChartFile(0, Golden(), DefaultOptions(3)); }},
        {"huge attribute count",
         [] {
             Golden o;
             o.begin(12).str("").time("40", 1).time("", 1).i32(0).i32(1).i32(0).i32(1).i32(1).i32(1).u32(0);
             o.u32(0x7FFFFFFFu).end();
             return ChartFile(0, Golden(), o);
         }},
        {"huge scenario value count",
         [] {
             Golden o;
             o.begin(12).str("").time("40", 1).time("", 1).i32(0).i32(1).i32(0).i32(1).i32(1).i32(1).u32(0);
             o.u32(0).u32(0).u32(0).u32(1).begin(10).str("S").u32(0xFFFFFFFFu).end().end();
             return ChartFile(0, Golden(), o);
         }},
        {"picture block larger than the file",
         [] {
             Golden s = SymbolRecord(SYMBOL::ST_ENTITY_NODE, SC_NODE, 1);
             s.begin(11).rect(0, 0, 0, 0).i32(1).i32(1).end().begin(11).i32(0).str("").str("").u32(0x7FFFFFFFu).end();
             return ChartFile(1, s);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CHART chart("C:\\Charts\\plant");
        // Only IOEXCEPTION will do. If the reader reserved room for a claimed count before
        // comparing it with the bytes left, a failed allocation would come out as another
        // exception.
        EXPECT_THROW(Read(c.file().bytes, chart), IOEXCEPTION);
    }
}

TEST(ReadVisitorTest, AFileThatCannotBeOpenedFailsAtTheFirstRead) {
    // Constructing the visitor for a missing file does not throw. The failure is reported once the
    // chart asks for data.
    READ_VISITOR visitor("Z:\\no\\such\\folder\\plant.qvd");
    CHART chart("C:\\Charts\\plant");
    try {
        chart.Accept(visitor);
        FAIL();
    } catch (IOEXCEPTION& error) {
        // rfind with position 0 tests for a prefix. What follows the opening parenthesis is left
        // out of the comparison.
        EXPECT_EQ(std::string(error.GetMessage()).rfind("Chart data file 'Z:\\no\\such\\folder\\plant.qvd' cannot be read: the file cannot be opened (", 0), 0u)
            << error.GetMessage().c_str();
        // Nothing was read, so there is no position in the file to report.
        EXPECT_EQ(error.GetOffset(), IOEXCEPTION::kNoOffset);
    }
}

// ---- one file per record version ----

// A chart file with one symbol of every kind and one item of every list, laid out from the
// file's record tables, in which one record class (the subject) has the given version and every
// other record the version this program writes. A subject of a later version than written here
// carries trailing fields. The length words are what the bytes of each record make them.
class VersionedChartFile {
public:
    // The word that announces a symbol, and the records that follow its SYMBOL record in file
    // order.
    struct Kind {
        std::uint16_t type;
        std::vector<const char*> records;  // after SYMBOL, base class first
    };

    VersionedChartFile(std::string subjectRecord, std::uint16_t subjectVersion)
        : subject(std::move(subjectRecord)), version(subjectVersion) {}

    // The position in this table matters: symbol n gets the id 100 + n and the name "S" with n
    // behind it, and the test picks out the scheduled arrival as number 8. A new kind in the
    // middle would shift all of these.
    static const std::vector<Kind>& Kinds() {
        static const std::vector<Kind> kinds = {
            {SYMBOL::ST_ENTITY_NODE, {"NODE", "ENTITY_NODE"}},
            {SYMBOL::ST_ACTIVITY_NODE, {"NODE", "ACTIVITY_NODE"}},
            {SYMBOL::ST_STORAGE_NODE, {"NODE", "STORAGE_NODE"}},
            {SYMBOL::ST_RESOURCE_NODE, {"NODE", "RESOURCE_NODE"}},
            {SYMBOL::ST_UNKNOWN_CONN, {"CONN", "UNKNOWN_CONN"}},
            {SYMBOL::ST_CONT_ARV, {"CONN", "ARRIVAL", "CONT_ARV"}},
            {SYMBOL::ST_PERIODIC_ARV, {"CONN", "ARRIVAL", "PERIODIC_ARV"}},
            {SYMBOL::ST_ORDERED_ARV, {"CONN", "ARRIVAL", "ORDERED_ARV"}},
            {SYMBOL::ST_SCHED_ARV, {"CONN", "ARRIVAL", "SCHED_ARV"}},
            {SYMBOL::ST_DAILY_ARV, {"CONN", "ARRIVAL", "DAILY_ARV"}},
            {SYMBOL::ST_PERCENT_RTG, {"CONN", "ROUTE", "PERCENT_RTG"}},
            {SYMBOL::ST_CREATE_RTG, {"CONN", "ROUTE", "CREATE_RTG"}},
            {SYMBOL::ST_ATTACH_RTG, {"CONN", "ROUTE", "ATTACH_RTG"}},
            {SYMBOL::ST_DETACH_RTG, {"CONN", "ROUTE", "DETACH_RTG"}},
            {SYMBOL::ST_MERGE_RTG, {"CONN", "ROUTE", "MERGE_RTG"}},
            {SYMBOL::ST_CONDITIONAL_RTG, {"CONN", "ROUTE", "CONDITIONAL_RTG"}},
            {SYMBOL::ST_PICKUP_RTG, {"CONN", "ROUTE", "PICKUP_RTG"}},
            {SYMBOL::ST_ORDERED_RTG, {"CONN", "ROUTE", "ORDERED_RTG"}},
            {SYMBOL::ST_ALTERNATE_RTG, {"CONN", "ROUTE", "ALTERNATE_RTG"}},
            {SYMBOL::ST_RENEGE_RTG, {"CONN", "ROUTE", "RENEGE_RTG"}},
            {SYMBOL::ST_GET_KEEP_RES, {"CONN", "RESOURCE_CONN", "GET_KEEP_RES"}},
            {SYMBOL::ST_GET_FREE_RES, {"CONN", "RESOURCE_CONN", "GET_FREE_RES"}},
            {SYMBOL::ST_FREE_RES, {"CONN", "RESOURCE_CONN", "FREE_RES"}},
            {SYMBOL::ST_ORDER_SIG, {"CONN", "ORDER_SIG"}},
            {SYMBOL::ST_ELSE_RTG, {"CONN", "ROUTE", "ELSE_RTG"}},
            {SYMBOL::ST_ALTERNATE_RES, {"CONN", "RESOURCE_CONN", "ALTERNATE_RES"}},
            {SYMBOL::ST_LINK_NODE, {"NODE", "LINK_NODE"}},
        };
        return kinds;
    }

    // Every record class with the version this program writes.
    static const std::vector<std::pair<const char*, std::uint16_t>>& Records() {
        // The names are the keys by which the layout code asks for versions. When the writer moves
        // a class to a new version, its number here and its fields below have to follow, or the
        // comparison with the writer's image fails.
        static const std::vector<std::pair<const char*, std::uint16_t>> records = {
            {"CHART", 10},         {"SYMBOL", 10},          {"NODE", 11},          {"LINK_NODE", 10},
            {"ENTITY_NODE", 13},   {"RESOURCE_NODE", 10},   {"ACTIVITY_NODE", 12}, {"STORAGE_NODE", 11},
            {"MAP_ITEM", 10},      {"CONN", 10},            {"UNKNOWN_CONN", 10},  {"ARRIVAL", 10},
            {"CONT_ARV", 10},      {"PERIODIC_ARV", 11},    {"ORDERED_ARV", 10},   {"SCHED_ARV", 10},
            {"DAILY_ARV", 10},     {"ROUTE", 10},           {"PERCENT_RTG", 10},   {"CREATE_RTG", 10},
            {"ATTACH_RTG", 10},    {"DETACH_RTG", 10},      {"MERGE_RTG", 10},     {"CONDITIONAL_RTG", 10},
            {"PICKUP_RTG", 10},    {"ORDERED_RTG", 10},     {"ALTERNATE_RTG", 10}, {"RENEGE_RTG", 10},
            {"ELSE_RTG", 10},      {"RESOURCE_CONN", 10},   {"GET_KEEP_RES", 10},  {"GET_FREE_RES", 10},
            {"FREE_RES", 10},      {"ALTERNATE_RES", 10},   {"ORDER_SIG", 10},     {"GENERAL_OPTIONS", 12},
            {"GLIB_OPTIONS", 12},  {"GLIB_INFO", 13},       {"EXT_FILE", 10},      {"ATTRIBUTE_ITEM", 10},
            {"VARIABLE_ITEM", 10}, {"PARAM_ITEM", 10},      {"SCEN_ITEM", 10},
        };
        return records;
    }

    // Puts the whole file together. Symbols and options are written inside the CHART record's
    // callback, so they lie within its length, and a length word can only be filled in once the
    // nested records are complete.
    Golden Build() {
        Golden g = Banner();
        Record(g, "CHART", [&](std::uint16_t v) {
            if (v >= 1) g.point(3, 4).rect(1, 2, 300, 400);
            g.str("C:\\Old\\plant").u32(static_cast<std::uint32_t>(Kinds().size()));
            for (std::uint32_t n = 0; n < Kinds().size(); ++n) Symbol(g, n);
            Options(g);
        });
        return g;
    }

private:
    static std::uint16_t CurrentOf(const char* record) {
        for (const auto& [name, current] : Records()) {
            if (std::string(name) == record) return current;
        }
        // An unknown name is reported as a failure but does not stop the build; the 0 merely gives
        // the caller something to go on with.
        ADD_FAILURE() << "no record class " << record;
        return 0;
    }
    // Every record asks here for its version. A subject that matches no class leaves the whole
    // file in the current layout.
    std::uint16_t VersionOf(const char* record) const { return subject == record ? version : CurrentOf(record); }

    // Writes one record around the fields its callback adds. The callback gets the version and
    // decides which fields that version has; framing and trailing fields are handled here, so the
    // layouts below need not care about them.
    template <class Fields>
    void Record(Golden& g, const char* record, Fields fields) {
        const std::uint16_t v = VersionOf(record);
        const std::string name(record);
        const bool framed = v >= (name == "GLIB_OPTIONS" || name == "GLIB_INFO" ? 12 : 10);
        if (framed) g.begin(v); else g.unframed(v);
        fields(v);
        // Stands for a later version's additions. This is reached only with a length word, without
        // which the reader could not skip the unknown bytes.
        if (framed && v > CurrentOf(record)) g.u32(0x5A5A5A5A).str("added later");
        if (framed) g.end();
    }
    void LinkIds(Golden& g, std::uint32_t id) { g.u32(1).u32(id); }

    void Symbol(Golden& g, std::uint32_t n) {
        const Kind& kind = Kinds()[n];
        g.u16(kind.type);
        Record(g, "SYMBOL", [&](std::uint16_t v) {
            // All lines get SC_UNKNOWN_CONN whatever their kind. It is a valid category, so the
            // reader keeps it and the writer puts the same number back, as the comparison of
            // images needs.
            g.u32(100 + n).i32(kind.records[0] == std::string("NODE") ? SC_NODE : SC_UNKNOWN_CONN).i32(kind.type);
            g.str("S" + std::to_string(n)).str("logic");
            // The ids start at 1000 here and at 2000 and 3000 in the node lists. They are merged
            // into one list, and an id that appears twice would have the file refused.
            if (v >= 1) LinkIds(g, 1000 + n);
        });
        // The records follow one another instead of being nested, from base to derived, so each
        // class can have its own version.
        for (const char* record : kind.records) {
            Record(g, record, [&](std::uint16_t v) { Fields(g, record, v, n); });
        }
    }

    // The field tables of the symbol classes. Conditions with an upper bound are fields that were
    // dropped later, those with a lower bound are fields that were added. Their place in the
    // sequence is part of the layout, so new fields belong at the end.
    void Fields(Golden& g, const std::string& record, std::uint16_t v, std::uint32_t n) {
        if (record == "NODE") {
            g.rect(1, 2, 3, 4);
            if (v <= 2) LinkIds(g, 2000 + n);
            if (v <= 1) LinkIds(g, 3000 + n);
            if (v >= 1) g.i32(5);
            if (v >= 11) g.i32(5);
        } else if (record == "ENTITY_NODE") {
            g.i32(2).str("1.5").str("0.5");
            if (v >= 11) g.u32(3).u8(1).u8(2).u8(3);
            if (v >= 12) g.u8(1).i32(8).i32(100).i32(50);
            if (v >= 13) g.i32(21).i32(1).u16(30).u16(40);
        } else if (record == "RESOURCE_NODE") {
            g.str("2").str("90").str("10").str("1").str("r.sft").i32(1).time("60", 1).time("5", 1).i32(1);
        } else if (record == "ACTIVITY_NODE") {
            g.str("text").str("2").str("3");
            if (v >= 2) g.str("4");
            g.str("5").str("6").str("a.sft").str("7").str("8").i32(1);
            if (v >= 2) g.i32(2);
            // The first and third time are the same activity time. They are equal here because the
            // reader keeps one of them and the writer has to reproduce both.
            g.time("9", 2).time("10", 0).time("9", 2).i32(1).i32(1).i32(0).str("sub").str("map").i32(1).i32(0);
            if (v >= 1) {
                g.u32(1);
                // The entity id 100 is symbol 0, the entity node.
                Record(g, "MAP_ITEM", [&](std::uint16_t) { g.i32(100).str("Renamed").i32(0).i32(1).i32(0); });
            }
            if (v >= 12) g.i32(0);
        } else if (record == "STORAGE_NODE") {
            g.str("30").i32(1);
            if (v >= 11) g.i32(0);
        } else if (record == "CONN") {
            g.str("parent").i32(NOT_CONNECTED).i32(NOT_CONNECTED);
            if (v >= 1) g.u32(1).point(7, 8);
        } else if (record == "PERIODIC_ARV") {
            g.time("8", 2).str("2");
            if (v >= 11) g.time("1", 1);
        } else if (record == "ORDERED_ARV" || record == "RENEGE_RTG") {
            g.time("3", 0);
        } else if (record == "SCHED_ARV") {
            g.u32(1).str("4").str("2").str("INC n").time("9:30", 1).i32(3);
        } else if (record == "DAILY_ARV") {
            g.u32(1).str("5").time("8:00", 0).time("9:00", 0);
            for (int day = 1; day < 7; ++day) g.u32(0);
        } else if (record == "ROUTE") {
            g.time("2", 1).str("1").str("new").str("0.5").i32(1);
        } else if (record == "PERCENT_RTG" || record == "CONDITIONAL_RTG") {
            g.str("40");
        } else if (record == "CREATE_RTG" || record == "ATTACH_RTG" || record == "PICKUP_RTG") {
            g.i32(0);
        } else if (record == "DETACH_RTG") {
            if (v >= 1) g.str("x > 1");
        } else if (record == "RESOURCE_CONN") {
            g.str("2").str("9").i32(1).i32(0);
        } else if (record == "ORDER_SIG") {
            g.str("5").str("6").str("Bolt").i32(1);
        }
        // The other classes add no field.
    }

    void Options(Golden& g) {
        Record(g, "GENERAL_OPTIONS", [&](std::uint16_t v) {
            g.str("run text").time("40", 1).time("2", 1);
            if (v >= 2) g.i32(2);
            g.i32(3).i32(0).i32(1).i32(1).i32(0);
            g.u32(2);
            // One external file of each kind, in the order of the chart's two entries, so version
            // 0 of the record, which lacks the kind, fits the same positions.
            for (std::int32_t kind : {1, 2}) {
                Record(g, "EXT_FILE", [&](std::uint16_t vf) {
                    g.str("f" + std::to_string(kind) + ".sft").i32(0);
                    if (vf >= 1) g.i32(kind).i32(1);
                });
            }
            g.u32(1);
            Attribute(g, "Colour");
            g.u32(1);
            // A variable starts with an attribute's record, so with ATTRIBUTE_ITEM as the subject
            // both the attribute and the variable change version.
            Attribute(g, "Count");
            Record(g, "VARIABLE_ITEM", [&](std::uint16_t vv) {
                g.str("7");
                if (vv >= 1) g.i32(1);
            });
            g.u32(1);
            Record(g, "PARAM_ITEM", [&](std::uint16_t) { g.str("Rate").str("5").i32(0); });
            g.u32(1);
            Record(g, "SCEN_ITEM", [&](std::uint16_t vs) {
                g.str("Busy").u32(1);
                // Version 0 of a scenario stores only the bare value for each entry. Version 1
                // puts a number before it and the parameter's name, default and a number after it,
                // and version 2 ends the scenario with the disabled flag.
                if (vs >= 1) g.i32(0);
                g.str("9");
                if (vs >= 1) g.str("Rate").str("5").i32(0);
                if (vs >= 2) g.i32(1);
            });
            if (v >= 11) g.i32(2);
            if (v >= 12) {
                Record(g, "GLIB_OPTIONS", [&](std::uint16_t vg) {
                    // Below version 12 the library is its version word alone, so nothing may
                    // follow it. The graphics entry further down keeps the same rule.
                    if (vg < 12) return;
                    g.i32(1).str("lib.glb").i32(33).u32(1);
                    Record(g, "GLIB_INFO", [&](std::uint16_t vi) {
                        if (vi < 12) return;
                        g.i32(21).u16(5).u16(6);
                        if (vi >= 13) g.i32(2);
                    });
                });
            }
        });
    }

    void Attribute(Golden& g, const char* name) {
        Record(g, "ATTRIBUTE_ITEM", [&](std::uint16_t v) {
            g.str(name).str("").i32(1);
            if (v >= 1) g.i32(1);
        });
    }

    std::string subject;
    std::uint16_t version;
};

// Where a record reads more than its length word says, the reader refuses the file as damaged:
// going on would take the next record's bytes as this one's fields. No file of any record
// version the reader accepts does that: every class at every version from 0 to one past the
// one written here (which adds trailing fields) reads whole, and what follows reads in place.
TEST(ReadVisitorTest, NoRecordVersionReadsMoreThanItsLengthWord) {
    std::size_t files = 0;
    for (const auto& [record, current] : VersionedChartFile::Records()) {
        // Runs one past the current version on purpose. A class at version 10 thus gives twelve
        // files, 0 to 11, of which the last has trailing fields.
        for (std::uint16_t v = 0; v <= current + 1; ++v) {
            SCOPED_TRACE(::testing::Message() << record << " of version " << v);
            const Golden file = VersionedChartFile(record, v).Build();
            CHART chart("C:\\Charts\\plant");
            ASSERT_NO_THROW(Read(file.bytes, chart));
            ++files;
            const auto& kinds = VersionedChartFile::Kinds();
            ASSERT_EQ(chart.GetSymbolCount(), kinds.size());
            for (std::uint32_t n = 0; n < kinds.size(); ++n) {
                EXPECT_EQ(chart.GetSymbol(n)->GetType(), kinds[n].type);
                EXPECT_EQ(chart.GetSymbol(n)->name, ("S" + std::to_string(n)).c_str());
                EXPECT_EQ(chart.GetSymbol(n)->GetId(), 100 + n);
            }
            // The weekday is the last field of its record, so a slip anywhere earlier in it would
            // show here.
            EXPECT_EQ(chart.GetSymbol(8)->AsSchedArv()->schedule.GetAt(0)->weekday, 3);
            ASSERT_EQ(chart.options.params.GetCount(), 1u);
            EXPECT_EQ(chart.options.params.GetAt(0)->name, "Rate");
            ASSERT_EQ(chart.options.scenarios.GetCount(), 1u);
            EXPECT_EQ(chart.options.scenarios.GetAt(0)->values.GetAt(0)->value, "9");
        }
    }
    // Keeps the test from passing on an empty or badly shortened table; the classes listed give
    // 531 files.
    EXPECT_GT(files, 500u);

    // The refusal itself: any record of the current layout whose length word is one short.
    const Golden current = VersionedChartFile("", 0).Build();
    {
        // The layout built here is the one this program writes.
        CHART chart("C:\\Old\\plant");
        // The chart has the same path as the file stores, so the path cannot make the two images
        // differ.
        Read(current.bytes, chart);
        WRITE_VISITOR writer("plant.qvd", 1);
        chart.Accept(writer);
        EXPECT_EQ(writer.GetImage(), current.bytes);
    }
    std::size_t shortened = 0;
    // Golden notes where each length word was put, so each framed record can be damaged in turn,
    // nested ones included, in a fresh copy of the bytes.
    for (std::size_t at : current.lengthWords) {
        Bytes bytes = current.bytes;
        // Taking one from a length of 0 would wrap to 0xFFFFFFFF, which is a different kind of
        // damage from a record one byte short.
        if (bytes[at] == 0 && bytes[at + 1] == 0 && bytes[at + 2] == 0 && bytes[at + 3] == 0) continue;  // empty
        std::uint32_t length = 0;
        // The word is stored with its low byte first, so it is gathered from the highest byte
        // down: 05 01 00 00 gives 0x0105, or 261. Less one, it goes back as 04 01 00 00.
        for (int i = 3; i >= 0; --i) length = (length << 8) | bytes[at + i];
        --length;
        for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<std::uint8_t>(length >> (8 * i));
        CHART chart("C:\\Charts\\plant");
        // One byte short, the last field or nested record no longer fits in its record, though its
        // bytes are all still in the file.
        EXPECT_THROW(Read(bytes, chart), IOEXCEPTION) << "length word at " << at;
        ++shortened;
    }
    // Shows that enough records were actually shortened and not passed over as empty.
    EXPECT_GT(shortened, 60u);
}

}  // namespace
