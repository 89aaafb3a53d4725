/*
 * Checks how positions, sizes, line points and entity pictures are copied from a host chart into
 * the program's chart. Each test starts with an entity, a process and a line between them, drawn
 * in inches and reconciled so that symbols with the same ids exist. Expected values go through the
 * same scaling as the capture. Other tests make the capture or the background fail and check that
 * selection, lock, modified flags and event registration are put back.
 */
#include "host/win32/geometry_capture.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "chart/symbol_kinds.h"
#include "host/win32/host_reconciliation.h"
#include "host/win32/tests/chart_host_fixture.h"
#include "modelgen/model/model.h"
#include "modelgen/model/model_exceptions.h"
#include "host/win32/tests/scripted_clipboard.h"

namespace {

using hosttest::ScriptedClipboard;

class CaptureTest : public hosttest::ChartHostTest {
protected:
    void SetUp() override {
        ChartHostTest::SetUp();
        patient = Host().AddShape("Entity", "Patient", 0.5, 1, 1.5, 1.5);
        triage = Host().AddShape("Process", "Triage", 3, 1, 4.25, 2);
        arrive = Host().AddLine(patient, triage);
        // Has to come before any capture: it creates the symbols that the capture fills in and
        // that Symbol() finds by host id.
        ReconcileChart(chart, hostChart);
        // Lets each test start from an unmodified chart, whatever reconciling did to the flags.
        chart.ClearModified();
        factors = GetScaleFactors(hostChart);
    }
    // At 96 units to the inch, for example, 4.25 inches become 408.
    std::int32_t X(double inches) const { return ToModelUnits(inches, factors.x); }
    std::int32_t Y(double inches) const { return ToModelUnits(inches, factors.y); }

    long patient = 0, triage = 0, arrive = 0;
    ScaleFactors factors;
};

TEST_F(CaptureTest, ScaleFactorsFollowTheScreen) {
    // Low-English mapping: model units are the chart window's pixels per inch, both ways.
    EXPECT_GT(factors.x, 50.0);
    EXPECT_GT(factors.y, 50.0);
    EXPECT_NEAR(factors.x, factors.y, 1.0);
}

TEST_F(CaptureTest, NodesLinesAndExtentInModelUnits) {
    CONN* line = Symbol(arrive)->AsConn();
    // Three points that cannot be right: if the capture added to the list instead of replacing it,
    // the count below would be 5 and not 2.
    for (int i = 0; i < 3; ++i) line->points.Add(new LPOINT(-1, -1));
    CaptureGeometry(chart, hostChart);

    const LRECT rect = Symbol(triage)->AsNode()->rect;
    EXPECT_EQ(rect.first.x, X(3));
    EXPECT_EQ(rect.first.y, Y(1));
    EXPECT_EQ(rect.second.x, X(4.25));
    EXPECT_EQ(rect.second.y, Y(2));
    // The line's points replace what it had.
    const std::string info = Host().Str("LineInfo", {arrive});
    ASSERT_EQ(line->points.GetCount(), 2u) << info;
    const LRECT extent = chart.GetExtent();
    // The extent starts at the origin, not at the first shape's corner (0.5, 1), and reaches to
    // the lower right corner of the process, the farthest one.
    EXPECT_EQ(extent.first.x, 0);
    EXPECT_EQ(extent.first.y, 0);
    EXPECT_EQ(extent.second.x, X(4.25));
    EXPECT_EQ(extent.second.y, Y(2));
    // The recording session notes "pass over" when SetFollowSelection is given false. Its place
    // among the calls does not matter here.
    EXPECT_NE(std::find(session.calls.begin(), session.calls.end(), "pass over"), session.calls.end());
}

TEST_F(CaptureTest, EntityGetsItsPictureAndSizeAndKeepsItsText) {
    CaptureGeometry(chart, hostChart);
    ENTITY_NODE* entity = Symbol(patient)->AsEntityNode();
    ASSERT_NE(entity, nullptr);
    EXPECT_FALSE(entity->graphic.IsEmpty());
    // The entity is 1 inch wide and half an inch high. Each edge is converted before subtracting,
    // so rounding matches that of a captured rectangle.
    const PictureSize expected = EntityPictureSize(X(1.5) - X(0.5), Y(1.5) - Y(1));
    EXPECT_EQ(entity->glibInfo.width, expected.width);
    EXPECT_EQ(entity->glibInfo.height, expected.height);
    EXPECT_NE(Host().Str("ObjectInfo", {patient}).find("|Patient|"), std::string::npos);
}

TEST_F(CaptureTest, SelectionLockAndModifiedFlagsAreAsBefore) {
    Host().Call("SelectObject", {triage, true});
    Host().Call("SelectObject", {arrive, true});
    const std::string selection = Host().Str("Selection");
    // The flag is tried both ways: set before the first capture and cleared before the second, so
    // neither a forced true nor a forced false would pass.
    chart.SetModified();
    CaptureGeometry(chart, hostChart);
    EXPECT_EQ(Host().Str("Selection"), selection);
    EXPECT_NE(ChartState().find("locked=0"), std::string::npos);
    EXPECT_TRUE(chart.IsModified());

    chart.ClearModified();
    CaptureGeometry(chart, hostChart);
    EXPECT_FALSE(chart.IsModified());
}

TEST_F(CaptureTest, FailedCaptureStillRestoresTheChart) {
    Host().Call("SelectObject", {triage, true});
    // The options have their own flag, set here while the chart's stays 0. Different values show
    // that each is restored separately.
    chart.options.modified = 1;
    {
        // Held in a block of its own so that the failing clipboard is gone before the state is
        // checked.
        ScriptedClipboard clipboard;
        clipboard.throwOnOpen = true;
        EXPECT_THROW(CaptureGeometry(chart, hostChart), std::runtime_error);
    }
    EXPECT_EQ(Host().Str("Selection"), std::to_string(triage));
    EXPECT_NE(ChartState().find("locked=0"), std::string::npos);
    EXPECT_NE(Host().Str("ObjectInfo", {patient}).find("|Patient|"), std::string::npos);
    EXPECT_EQ(chart.options.modified, 1);
    EXPECT_EQ(chart.modified, 0);
}

TEST_F(CaptureTest, GraphicsCaptureRegistersTheEventsAgainWhenTheBackgroundFails) {
    // No metafile beside the chart, and the chart is not the active one: the background fails.
    MODEL model(chart.GetPath(), kModelFileHeader);
    Host().Call("SelectObject", {arrive, true});
    EXPECT_THROW(CaptureGraphics(chart, model), xMODEL);
    // Two entries at least, so that the first and the last cannot be the same call.
    ASSERT_GE(session.calls.size(), 2u);
    EXPECT_EQ(session.calls.front(), "unregister");
    EXPECT_EQ(session.calls.back(), "register");
    EXPECT_NE(ChartState().find("locked=0"), std::string::npos);
    EXPECT_EQ(Host().Str("Selection"), std::to_string(arrive));
    // The geometry was captured before the background was asked for.
    EXPECT_EQ(Symbol(triage)->AsNode()->rect.second.x, X(4.25));
}

TEST_F(CaptureTest, GraphicsCaptureRegistersTheEventsAgainWhenTheCaptureFails) {
    MODEL model(chart.GetPath(), kModelFileHeader);
    {
        ScriptedClipboard clipboard;
        clipboard.throwOnOpen = true;
        // The error must reach the caller unchanged, and the events must be registered again on
        // the way out.
        EXPECT_THROW(CaptureGraphics(chart, model), std::runtime_error);
    }
    EXPECT_EQ(session.calls.back(), "register");
    EXPECT_NE(ChartState().find("locked=0"), std::string::npos);
}

}  // namespace
