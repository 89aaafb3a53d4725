// The snapshot a failed import is undone from: every value comes back into the same objects.
#include "exchange/import_snapshot.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "chart/chart.h"
#include "chart/symbol_kinds.h"
#include "chart/write_visitor.h"
#include "exchange/testing/sample_chart.h"
#include "platform/testing/recording_services.h"

namespace {

namespace sample = tv::testing::sample;

// Writes the whole chart through the visitor and returns the bytes, so two states of a chart can
// be compared with a single ==.
std::vector<std::uint8_t> DataImage(CHART& chart) {
    WRITE_VISITOR writer("image.qvd", 1);
    chart.Accept(writer);
    return writer.GetImage();
}

TEST(ImportSnapshot, EveryValueComesBackIntoTheSameObjects) {
    RecordingServices services;
    tv::ScopedSeam<AppServices> installed{services};
    CHART chart("C:\\Charts\\plant");
    tv::testing::BuildSampleChart(chart, true, 2);
    // The mark is cleared before the snapshot, so Restore() has to bring back the unmarked state
    // after the changes below set it.
    chart.ClearModified();
    chart.options.scenarios.current = 1;
    const std::vector<std::uint8_t> before = DataImage(chart);
    // The addresses are kept to show later that Restore() fills the existing objects instead of
    // replacing them.
    SYMBOL* activity = chart.FindSymbol(sample::kActivity);
    SCHED_ARV* sched = chart.FindSymbol(sample::kSchedArv)->AsSchedArv();
    const std::uint32_t linksBefore = activity->links.GetCount();

    // Must be taken before the first change, since it holds the state that Restore() returns to.
    ImportSnapshot snapshot(chart);
    // What an import changes: values, list entries, ends, scenario values, the marks.
    activity->AsActivityNode()->capacity = "99";
    activity->name = "Renamed";
    sched->schedule.GetAt(2)->week = "7";
    sched->destId = static_cast<std::int32_t>(sample::kStorage);
    chart.FindSymbol(sample::kDailyArv)->AsDailyArv()->pattern[2].GetAt(1)->from.afternoon = 1;
    chart.options.scenarios.GetAt(1)->values.GetAt(0)->value = "changed";
    chart.options.runLength.value = "1";
    chart.options.extFiles.GetAt(1)->fileName = "other.shf";
    chart.options.scenarios.current = 0;
    chart.SetModified();
    chart.options.SetModified();

    snapshot.Restore();
    EXPECT_EQ(DataImage(chart), before);
    EXPECT_EQ(chart.FindSymbol(sample::kActivity), activity);
    EXPECT_EQ(chart.FindSymbol(sample::kSchedArv), sched);
    EXPECT_EQ(activity->links.GetCount(), linksBefore);
    // The current scenario went from 1 to 0 above and is checked by itself, apart from the image.
    EXPECT_EQ(chart.options.scenarios.current, 1);
    EXPECT_FALSE(chart.IsModified());

    // A chart that was marked stays marked.
    chart.SetModified();
    // Taken while the chart is marked; the mark is then cleared, so only Restore() can bring it
    // back.
    ImportSnapshot marked(chart);
    chart.ClearModified();
    marked.Restore();
    EXPECT_TRUE(chart.IsModified());
}

}  // namespace
