/*
 * Checks the records that carry arrivals between a chart and the rows of the exchange, in both
 * directions. A typical test builds the filled sample chart, makes a record from one of its
 * arrivals under an export filter, alters the record as a row read back would, applies it with
 * UpdateSymbol or SetEntry, and then looks at the arrival and at the link lists of the nodes.
 * Names and surplus rows that cannot be placed are expected as notes in unmatchedEnds, while
 * reading an entry that does not exist throws. The expected texts and numbers come from
 * BuildSampleChart and have to change along with it.
 */
#include "exchange/arrival_infos.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "chart/chart.h"
#include "chart/symbol_kinds.h"
#include "exchange/export_filter.h"
#include "exchange/testing/sample_chart.h"
#include "foundation/testing/catch_list_error.h"

namespace {

namespace sample = tv::testing::sample;
using tv::testing::ThrowsListError;

// Holds a filled chart of one group, so the ids are the sample constants themselves. Records are
// given pointers to an arrival and to the filter; both live here and so outlast a record declared
// after the Sample. Sym's result is used unchecked, so the ids passed in must be in the chart.
struct Sample {
    Sample() { tv::testing::BuildSampleChart(chart, true); }
    SYMBOL* Sym(std::uint32_t id) { return chart.FindSymbol(id); }
    bool Lists(std::uint32_t node, std::uint32_t line) { return Sym(node)->links.Contains(line); }

    CHART chart{"C:\\Charts\\plant"};
    ExportFilter all{1};
};

// A schedule row holding only its quantity.
SSchedEntry Entry(const char* quantity) {
    SSchedEntry entry;
    entry.quantity = quantity;
    return entry;
}

// An import that moves an arrival's ends goes through the line's end operations: the old end
// symbols no longer list the line, the new ones do.
TEST(SArrivalInfo, MovedEndsKeepBothNodesListsTrue) {
    Sample s;
    CONT_ARV* arv = s.Sym(sample::kContArv)->AsContArv();
    ASSERT_TRUE(s.Lists(sample::kEntity, sample::kContArv));
    SContArvInfo record(arv, &s.all);
    // "Paint" is the spare activity and "Bin" the storage; neither lists this arrival beforehand,
    // so the links found below come from the move.
    record.fromSymbol = "Paint";
    record.toSymbol = "Bin";
    record.UpdateSymbol();
    EXPECT_EQ(arv->sourceId, static_cast<std::int32_t>(sample::kSpareActivity));
    EXPECT_EQ(arv->destId, static_cast<std::int32_t>(sample::kStorage));
    EXPECT_FALSE(s.Lists(sample::kEntity, sample::kContArv));
    EXPECT_FALSE(s.Lists(sample::kActivity, sample::kContArv));
    EXPECT_TRUE(s.Lists(sample::kSpareActivity, sample::kContArv));
    EXPECT_TRUE(s.Lists(sample::kStorage, sample::kContArv));
    EXPECT_EQ(record.unmatchedEnds.GetCount(), 0u);
}

// An empty name read back is a free end, without a note; a free end exports an empty name.
TEST(SArrivalInfo, AnEmptyNameIsAFreeEndBothWays) {
    Sample s;
    PERIODIC_ARV* arv = s.Sym(sample::kPeriodicArv)->AsPeriodicArv();
    SPeriodicArvInfo record(arv, &s.all);
    // Only the end name is emptied; the start must keep both its id and its place in the entity's
    // list.
    record.toSymbol.Empty();
    record.UpdateSymbol();
    EXPECT_EQ(arv->destId, NOT_CONNECTED);
    EXPECT_FALSE(s.Lists(sample::kActivity, sample::kPeriodicArv));
    EXPECT_TRUE(s.Lists(sample::kEntity, sample::kPeriodicArv));
    EXPECT_EQ(record.unmatchedEnds.GetCount(), 0u);

    // A second record reads the arrival afresh, so the freed end is seen as an export would write
    // it.
    SPeriodicArvInfo freeEnd(arv, &s.all);
    EXPECT_STREQ(freeEnd.fromSymbol, "Parts 'raw'");
    EXPECT_STREQ(freeEnd.toSymbol, "");
    // An end naming a symbol the chart no longer has exports as free too.
    arv->sourceId = 4242;
    // The id was written straight into the field, past the end operations, and lies outside the
    // ids of the sample's single group.
    EXPECT_STREQ(SPeriodicArvInfo(arv, &s.all).fromSymbol, "");
}

// A name that matches no symbol leaves its end as it was and is noted for the import's report.
TEST(SArrivalInfo, ANameOfNoSymbolLeavesTheEndAndIsNoted) {
    Sample s;
    ORDERED_ARV* arv = s.Sym(sample::kOrderedArv)->AsOrderedArv();
    SOrderedArvInfo record(arv, &s.all);
    record.fromSymbol = "Nowhere";
    record.toSymbol = "paint";  // names are matched exactly
    record.UpdateSymbol();
    EXPECT_EQ(arv->sourceId, static_cast<std::int32_t>(sample::kEntity));
    EXPECT_EQ(arv->destId, static_cast<std::int32_t>(sample::kActivity));
    EXPECT_TRUE(s.Lists(sample::kEntity, sample::kOrderedArv));
    EXPECT_TRUE(s.Lists(sample::kActivity, sample::kOrderedArv));
    // Each end that fails gets its own note, the start's before the end's.
    ASSERT_EQ(record.unmatchedEnds.GetCount(), 2u);
    EXPECT_STREQ(
        record.unmatchedEnds.GetAt(0),
        "Arrival 12 \"Ordered in\": no symbol of the chart is named \"Nowhere\"; its start was left as it was.");
    EXPECT_STREQ(record.unmatchedEnds.GetAt(1),
                 "Arrival 12 \"Ordered in\": no symbol of the chart is named \"paint\"; its end was left as it was.");
}

// Should the chart refuse the new end, the old one is restored and the refusal noted.
TEST(SArrivalInfo, ARefusedMoveRestoresTheOldEnd) {
    Sample s;
    CONT_ARV* arv = s.Sym(sample::kContArv)->AsContArv();
    s.Sym(sample::kStorage)->links.Add(sample::kContArv);  // a list that claims the line already
    SContArvInfo record(arv, &s.all);
    // The storage already lists id 10, so adding it again fails with the list's own error, whose
    // text is expected inside the note. The activity must list the arrival again afterwards, not
    // just be named by destId.
    record.toSymbol = "Bin";
    record.UpdateSymbol();
    EXPECT_EQ(arv->destId, static_cast<std::int32_t>(sample::kActivity));
    EXPECT_TRUE(s.Lists(sample::kActivity, sample::kContArv));
    ASSERT_EQ(record.unmatchedEnds.GetCount(), 1u);
    EXPECT_STREQ(
        record.unmatchedEnds.GetAt(0),
        "Arrival 10 \"Continuous in\": it could not be moved to \"Bin\" (SYM_IDS::Add() : Id already in list); "
        "its end was left as it was.");
}

// With the general flag clear, the end names still go out but are not applied on the way back. The
// two changed names test both forms of change, a move to "Paint" and a freed end, while the logic
// does not depend on this flag and still gets through.
TEST(SArrivalInfo, GeneralClearLeavesTheEnds) {
    Sample s;
    CONT_ARV* arv = s.Sym(sample::kContArv)->AsContArv();
    ExportFilter noGeneral(1);
    noGeneral.SetArrivalGeneral(0);
    SContArvInfo record(arv, &noGeneral);
    EXPECT_STREQ(record.toSymbol, "Drill; DROP TABLE Activity");  // the key travels all the same
    record.fromSymbol = "Paint";
    record.toSymbol = "";
    record.actionLogic = "new logic";
    record.UpdateSymbol();
    EXPECT_EQ(arv->sourceId, static_cast<std::int32_t>(sample::kEntity));
    EXPECT_EQ(arv->destId, static_cast<std::int32_t>(sample::kActivity));
    EXPECT_STREQ(arv->logic, "new logic");
}

// The general flag decides whether id and end names are taken from the loaded row, and the name
// flag decides on the connection name. The logic is copied in both halves of the test, as its flag
// stays set.
TEST(SArrivalInfo, CopyValuesTakesTheKeysWithGeneral) {
    const SArrivalInfo loaded(77, "Periodic", "From", "To", "logic", "name");
    Sample s;
    ExportFilter filter(1);
    SContArvInfo all(s.Sym(sample::kContArv)->AsArrival(), &filter);
    all.CopyValues(loaded);
    EXPECT_EQ(all.id, 77u);
    EXPECT_STREQ(all.type, "Periodic");
    EXPECT_STREQ(all.fromSymbol, "From");
    EXPECT_STREQ(all.toSymbol, "To");
    EXPECT_STREQ(all.actionLogic, "logic");
    EXPECT_STREQ(all.connectionName, "name");

    filter.SetArrivalGeneral(0);
    filter.SetArrivalName(0);
    // With the name flag clear, the record takes the name neither from the arrival nor from the
    // loaded row, so it stays empty instead of reading "Continuous in".
    SContArvInfo some(s.Sym(sample::kContArv)->AsArrival(), &filter);
    some.CopyValues(loaded);
    EXPECT_EQ(some.id, sample::kContArv);
    EXPECT_STREQ(some.fromSymbol, "Parts 'raw'");
    EXPECT_STREQ(some.actionLogic, "logic");
    EXPECT_STREQ(some.connectionName, "");
}

// Entry 1 shows how a row is derived: the quantity is 5 + 1 = 6, the afternoon flag 1 becomes "PM"
// and weekday 2 becomes "wed". The arrival's own logic goes into the row as generalLogic, beside
// the logic of the entry.
TEST(SSchedArvInfo, EntriesOutAsRows) {
    Sample s;
    SCHED_ARV* arv = s.Sym(sample::kSchedArv)->AsSchedArv();
    SSchedArvInfo record(arv, &s.all);
    EXPECT_STREQ(record.entry.quantity, "");  // an entry starts empty
    ASSERT_EQ(record.GetEntryCount(), 3u);
    const SSchedEntry& second = record.GetEntry(1);
    EXPECT_STREQ(second.quantity, "6");
    EXPECT_STREQ(second.week, "2");
    EXPECT_STREQ(second.scheduledTime, "3:45");
    EXPECT_STREQ(second.scheduledTimeAmPm, "PM");
    EXPECT_STREQ(second.weekday, "wed");
    EXPECT_STREQ(second.specificLogic, "Batch 'lot 1'");
    EXPECT_STREQ(second.generalLogic, arv->logic);
    EXPECT_STREQ(record.GetEntry(0).scheduledTimeAmPm, "AM");
    EXPECT_STREQ(record.GetEntry(2).weekday, "fri");
    // With three entries the valid indexes are 0 to 2, so the count itself is already out of
    // bounds.
    EXPECT_TRUE(ThrowsListError<X_LIST_OUTOFBOUNDS>([&] { record.GetEntry(3); }));
}

// The cases cover the fallbacks: "AM" is recognised in either letter case and other texts mean
// afternoon, while an unknown weekday becomes 6. Entry 2 starts as a morning entry on weekday 4,
// so the 1 for "a.m." and the 6 for "someday" are set by SetEntry and not left over.
TEST(SSchedArvInfo, RowsBackIntoEntries) {
    const struct {
        const char* amPm;
        int afternoon;
        const char* weekday;
        int day;
    } cases[] = {
        {"AM", 0, "mon", 0}, {"am", 0, "SAT", 5}, {"PM", 1, "Sun", 6}, {"a.m.", 1, "fri", 4}, {"", 1, "someday", 6},
    };
    for (const auto& c : cases) {
        // SetEntry writes into the arrival, so each case needs a fresh chart to start from the
        // same entry.
        Sample s;
        SCHED_ARV* arv = s.Sym(sample::kSchedArv)->AsSchedArv();
        SSchedArvInfo record(arv, &s.all);
        record.SetEntry(SSchedEntry{"9", "3", "10:30", c.amPm, c.weekday, "own", "general"}, 2);
        const SCHED_ITEM* item = arv->schedule.GetAt(2);
        EXPECT_STREQ(item->quantity, "9");
        EXPECT_STREQ(item->week, "3");
        EXPECT_STREQ(item->time.text, "10:30");
        EXPECT_EQ(item->time.afternoon, c.afternoon) << c.amPm;
        EXPECT_EQ(item->weekday, c.day) << c.weekday;
        EXPECT_STREQ(item->logic, "own");
        EXPECT_STREQ(arv->logic, "general");
        EXPECT_STREQ(arv->schedule.GetAt(0)->logic, "Batch 'lot 0'");
        // Rows beyond the schedule are skipped, the first noted.
        record.SetEntry(Entry("7"), 3);
        record.SetEntry(Entry("8"), 4);
        EXPECT_EQ(arv->schedule.GetCount(), 3u);
        EXPECT_STREQ(arv->schedule.GetAt(2)->quantity, "9");
        ASSERT_EQ(record.unmatchedEnds.GetCount(), 1u);
        EXPECT_NE(record.unmatchedEnds.GetAt(0).Find("Arrival_Scheduled holds more rows than its 3 schedule entries"), -1);
    }
}

// A record made from a loaded row has no arrival behind it and therefore reports no entries.
// Quantity and week are cut to whole numbers and not rounded: "2.9" gives "2".
TEST(SSchedArvInfo, ARowReadsWithWholeQuantityAndWeek) {
    const SArrivalInfo base(13, "Scheduled", "a", "b", "", "");
    const SSchedArvInfo row(base, SSchedEntry{"4.0", "2.9", "8:00", "AM", "mon", "", ""});
    EXPECT_STREQ(row.entry.quantity, "4");
    EXPECT_STREQ(row.entry.week, "2");
    EXPECT_EQ(row.id, 13u);
    EXPECT_EQ(row.GetEntryCount(), 0u);
}

// Reading ignores letter case but wants exactly the three letters, so "Sunday" and the empty text
// fall back to 0, Monday. The weekday of a schedule entry falls back to 6 instead.
TEST(SDailyArvInfo, DayTexts) {
    const char* days[] = {"mon", "tue", "wed", "thu", "fri", "sat", "sun"};
    for (int d = 0; d < 7; ++d) {
        EXPECT_STREQ(SDailyArvInfo::DayText(d), days[d]);
        EXPECT_EQ(SDailyArvInfo::DayFromText(days[d]), d);
    }
    EXPECT_STREQ(SDailyArvInfo::DayText(7), "error!");
    EXPECT_STREQ(SDailyArvInfo::DayText(-1), "error!");
    EXPECT_EQ(SDailyArvInfo::DayFromText("SUN"), 6);
    EXPECT_EQ(SDailyArvInfo::DayFromText("Sunday"), 0);
    EXPECT_EQ(SDailyArvInfo::DayFromText(""), 0);
}

// Asking for the number of intervals of a day outside the week gives 0, whereas fetching an entry
// throws both for such a day and for a day without intervals.
TEST(SDailyArvInfo, IntervalsOutAsRowsAndBack) {
    Sample s;
    DAILY_ARV* arv = s.Sym(sample::kDailyArv)->AsDailyArv();
    SDailyArvInfo record(arv, &s.all);
    EXPECT_EQ(record.GetEntryCount(0), 1u);
    EXPECT_EQ(record.GetEntryCount(1), 0u);
    EXPECT_EQ(record.GetEntryCount(2), 2u);
    EXPECT_EQ(record.GetEntryCount(7), 0u);
    // The second interval of day 2 has the quantity 10 * 2 + 1 + 1 = 22 and runs in the afternoon.
    const SDailyEntry& wed = record.GetEntry(2, 1);
    EXPECT_STREQ(wed.dayOfWeek, "wed");
    EXPECT_STREQ(wed.quantity, "22");
    EXPECT_STREQ(wed.start, "1:00");
    EXPECT_STREQ(wed.startAmPm, "PM");
    EXPECT_STREQ(wed.end, "4:30");
    EXPECT_STREQ(wed.endAmPm, "PM");
    EXPECT_STREQ(record.GetEntry(6, 0).startAmPm, "AM");
    EXPECT_TRUE(ThrowsListError<X_LIST_OUTOFBOUNDS>([&] { record.GetEntry(1, 0); }));
    EXPECT_TRUE(ThrowsListError<X_LIST_OUTOFBOUNDS>([&] { record.GetEntry(9, 0); }));

    // The half-day texts set the flags; any other text leaves a flag as it was.
    record.SetEntry(SDailyEntry{"wed", "5", "2:00", "am", "3:00", "noon"}, 2, 1);
    // Both flags of this interval were 1 before, so "am" turns the start to 0 and "noon" leaves
    // the end at 1.
    const DAILY_ITEM* item = arv->pattern[2].GetAt(1);
    EXPECT_STREQ(item->quantity, "5");
    EXPECT_STREQ(item->from.text, "2:00");
    EXPECT_EQ(item->from.afternoon, 0);
    EXPECT_STREQ(item->to.text, "3:00");
    EXPECT_EQ(item->to.afternoon, 1);
    record.SetEntry(SDailyEntry{"mon", "6", "9:00", "pm", "10:00", "PM"}, 0, 0);
    // Monday's interval began in the morning, so this 1 comes from the lower-case "pm".
    EXPECT_EQ(arv->pattern[0].GetAt(0)->from.afternoon, 1);
    // Tuesday has no interval: its row is skipped and noted once; a day outside the week is refused.
    record.SetEntry(SDailyEntry{"tue", "1", "", "", "", ""}, 1, 0);
    record.SetEntry(SDailyEntry{"tue", "2", "", "", "", ""}, 1, 1);
    EXPECT_EQ(arv->pattern[1].GetCount(), 0u);
    ASSERT_EQ(record.unmatchedEnds.GetCount(), 1u);
    EXPECT_NE(record.unmatchedEnds.GetAt(0).Find("Arrival_Daily_Pattern holds more rows for tue than its 0 intervals"), -1);
    EXPECT_TRUE(ThrowsListError<X_LIST_OUTOFBOUNDS>([&] { record.SetEntry(SDailyEntry{}, -1, 0); }));
}

}  // namespace
