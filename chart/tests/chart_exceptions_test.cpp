/*
 * Checks that chart exceptions put default texts in place of null ones, hand their report to the
 * installed services, and can be caught and copied as their common base. The first test installs
 * recording services for its own scope, while the second needs none installed and asserts that
 * before it reports.
 */
#include "chart/chart_exceptions.h"

#include <gtest/gtest.h>

#include "chart/symbol_kinds.h"
#include "platform/testing/recording_services.h"

namespace {

TEST(ChartExceptions, NullTextsGetDefaultsAndReportGoesToTheHost) {
    RecordingServices services;
    tv::ScopedSeam<AppServices> installed(services);
    // The cast settles which type a null text has here; the last test passes a CString in the same
    // place.
    const xChartInternal internal(nullptr, static_cast<const char*>(nullptr), "Chart Inconsistency Detected");
    internal.Report();
    const xChartUser user(nullptr, "Bad capacity", nullptr);
    user.Report();
    ASSERT_EQ(services.boxes.size(), 2u);
    EXPECT_TRUE(services.boxes[0].host);
    EXPECT_EQ(services.boxes[0].text, "<unknown>");
    EXPECT_EQ(services.boxes[0].caption, "Chart Inconsistency Detected");
    EXPECT_EQ(services.boxes[0].flags, 0u);
    EXPECT_EQ(services.boxes[1].text, "Bad capacity");
    EXPECT_EQ(services.boxes[1].caption, "Tallyvorence");
}

TEST(ChartExceptions, ReportWithoutAHostDoesNothing) {
    // The seam must be back at its default, otherwise the report would go to services left by
    // another test.
    ASSERT_EQ(&tv::Services(), &tv::SeamDefault<AppServices>());
    xChartUser(nullptr, "no host yet").Report();
}

TEST(ChartExceptions, TheFamilyIsCaughtAsTheBaseAndCopiesKeepEverything) {
    ENTITY_NODE node(1);
    try {
        throw xChartInternal(&node, CString("text"), "cap");
    } catch (const xChartBase& caught) {
        const xChartBase copy(caught);
        EXPECT_EQ(copy.GetSymbol(), &node);
        EXPECT_STREQ(copy.GetMessage(), "text");
        EXPECT_STREQ(copy.GetCaption(), "cap");
    }
    EXPECT_THROW(throw xChartUser(nullptr, "x"), xChartBase);
}

}  // namespace
