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

void Read(const Bytes& bytes, CHART& chart) {
    READ_VISITOR visitor("test.qvd", bytes);
    chart.Accept(visitor);
}

// A SYMBOL record of version 10 for a symbol of that kind, with the given link ids.
Golden SymbolRecord(std::uint16_t type, std::int32_t category, std::uint32_t id, std::vector<std::uint32_t> links = {}) {
    Golden g;
    g.u16(type).begin(10).u32(id).i32(category).i32(type).str("S").str("logic").u32(static_cast<std::uint32_t>(links.size()));
    for (std::uint32_t link : links) g.u32(link);
    return g.end();
}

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
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nodeVersion);
        Golden symbol = SymbolRecord(SYMBOL::ST_STORAGE_NODE, SC_NODE, 5, {1});
        const std::uint16_t v = c.nodeVersion;
        if (v >= 10) symbol.begin(v); else symbol.unframed(v);
        symbol.rect(1, 2, 3, 4);
        if (v <= 2) symbol.u32(1).u32(2);
        if (v <= 1) symbol.u32(1).u32(3);
        if (v >= 1) symbol.i32(6);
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
    symbol.unframed(1).str("text").str("2").str("4").str("5").str("6").str("shift").str("10").str("11").i32(1);
    symbol.time("3", 2).time("9", 0).time("7", 0).i32(0).i32(1).i32(1).str("sub").str("map").i32(0).i32(0);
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
    EXPECT_EQ(activity->mapping.GetAt(0)->owner, activity);
}

TEST(ReadVisitorTest, OlderOptionsKeepTheDefaultsOfFieldsTheyLack) {
    struct Case {
        std::uint16_t version;
        std::int32_t scoreboardUnit;
        std::int32_t timeUnit;
        std::int32_t nextId;
    } cases[] = {{1, 0, 1, 20}, {10, 2, 1, 20}, {11, 2, 3, 20}, {12, 2, 3, 33}};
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
        o.u32(1).begin(10).str("Count").str("").i32(1).i32(1).end().begin(10).str("3").i32(1).end();
        o.u32(0);
        // A scenario of version 0: its values carry only the value.
        o.u32(1).unframed(0).str("Busy").u32(2).str("v1").str("v2");
        if (v >= 11) o.i32(3);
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
    symbols.unframed(0).str("p").i32(3).i32(4).begin(10).end();
    symbols.begin(10).time("8", 2).str("2").end();
    // A detach routing of version 0 (no condition).
    symbols.append(SymbolRecord(SYMBOL::ST_DETACH_RTG, SC_ROUTE, 2)).append(ConnRecord());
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
    o.u32(0).u32(0).u32(0).u32(0).u32(0).i32(1).unframed(11).end();
    CHART chart("C:\\Charts\\plant");
    Read(ChartFile(0, Golden(), o).bytes, chart);
    EXPECT_EQ(chart.options.glib.useCustom, 1);
    EXPECT_EQ(chart.options.glib.nextId, 20);
    EXPECT_EQ(chart.options.attributes.GetCount(), 0u);
}

TEST(ReadVisitorTest, EntityRecordsOfEachVersion) {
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
    chart.SetOrigin(LPOINT(4, 5));
    Read(g.bytes, chart);
    EXPECT_EQ(chart.GetOrigin().y, 5);
}

TEST(ReadVisitorTest, FieldsOfALaterVersionArePassedOver) {
    Golden symbol;
    symbol.u16(SYMBOL::ST_ORDER_SIG).begin(14).u32(8).i32(SC_ORDER_SIG).i32(SYMBOL::ST_ORDER_SIG).str("n").str("");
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
    EXPECT_EQ(chart.options.attributes.GetCount(), 5u);
}

TEST(ReadVisitorTest, CodesOutsideTheirRangeGetTheFieldsDefault) {
    Golden symbol = SymbolRecord(SYMBOL::ST_PERIODIC_ARV, SC_ARRIVAL, 1);
    symbol.append(ConnRecord()).begin(10).end();
    symbol.begin(11).time("5", 9).str("1").time("0", -1).end();
    Golden options;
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
    for (const Case& c : cases) {
        CHART written("C:\\Charts\\plant");
        SYMBOL* symbol = c.make();
        written.AddSymbol(symbol);
        SCOPED_TRACE(::testing::Message() << "kind " << symbol->GetType() << ", stored " << c.stored);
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
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        Golden symbols = SymbolRecord(SYMBOL::ST_SCHED_ARV, SC_ARRIVAL, 1);
        symbols.append(ConnRecord()).begin(10).end();
        symbols.begin(10).u32(1).str("1").str("1").str("").time("9:30", c.stored).i32(2).end();
        symbols.append(SymbolRecord(SYMBOL::ST_DAILY_ARV, SC_ARRIVAL, 2)).append(ConnRecord()).begin(10).end();
        symbols.begin(10).u32(1).str("1").time("9:00", c.stored).time("10:00", c.stored);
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
    CHART chart("C:\\Charts\\plant");
    chart_file_sample::Fill(chart);
    WRITE_VISITOR writer("sample.qvd", 1);
    chart.Accept(writer);
    return writer.GetImage();
}

TEST(ReadVisitorTest, AFileCutShortAnywhereFailsCleanly) {
    const Bytes whole = SampleFile();
    for (std::size_t length = 0; length < whole.size(); ++length) {
        CHART chart("C:\\Charts\\plant");
        EXPECT_THROW(Read(Bytes(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(length)), chart), IOEXCEPTION)
            << "cut at " << length;
    }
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
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes bytes = whole;
        c.change(bytes);
        CHART chart("C:\\Charts\\plant");
        EXPECT_THROW(Read(bytes, chart), INVALIDVERSION);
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
             s.u16(SYMBOL::ST_UNKNOWN_CONN).begin(10).u32(1).i32(10).i32(4).u32(0xFFFFFFF0u).raw("ab").end();
             return ChartFile(1, s);
         }},
        {"huge link count",
         [] {
             Golden s;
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
        EXPECT_THROW(Read(c.file().bytes, chart), IOEXCEPTION);
    }
}

TEST(ReadVisitorTest, AFileThatCannotBeOpenedFailsAtTheFirstRead) {
    READ_VISITOR visitor("Z:\\no\\such\\folder\\plant.qvd");
    CHART chart("C:\\Charts\\plant");
    try {
        chart.Accept(visitor);
        FAIL();
    } catch (IOEXCEPTION& error) {
        EXPECT_EQ(std::string(error.GetMessage()).rfind("Chart data file 'Z:\\no\\such\\folder\\plant.qvd' cannot be read: the file cannot be opened (", 0), 0u)
            << error.GetMessage().c_str();
        EXPECT_EQ(error.GetOffset(), IOEXCEPTION::kNoOffset);
    }
}

}  // namespace
