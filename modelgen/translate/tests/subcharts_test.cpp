/*
 * Checks how activities that stand for subcharts bring other chart files into one model. The first
 * test exercises the table that numbers subcharts and their uses by itself. The others save small
 * charts beside the main one, point activities at them and generate, then look at the resulting
 * views, locations and routings or at the error that ends the run. A subchart has to be saved
 * before the generation, since it is read from disk.
 */
#include "modelgen/translate/subcharts.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "modelgen/model/qv_view.h"
#include "modelgen/translate/tests/subchart_files.h"

namespace {

TEST(SubchartTable, NumbersSubchartsAndTheirUses) {
    ACTIVITY_NODE first(1);
    ACTIVITY_NODE second(2);
    ACTIVITY_NODE third(3);
    SubchartTable table;
    // The table takes over the subcharts and uses added here; the test itself deletes none of
    // them.
    auto* cell = new Subchart(nullptr);
    auto* line = new Subchart(nullptr);
    table.AddSubchart(cell);
    table.AddSubchart(line);
    EXPECT_EQ(table.GetSubchartCount(), 2);
    // Positions count from 0 and indexes from 1, and the lookups below take the index.
    EXPECT_EQ(table.GetSubchartIndex(0), 1);
    EXPECT_EQ(table.GetSubchartIndex(1), 2);
    // Instances are counted per subchart: first and third become uses 1 and 2 of cell, while
    // second is use 1 of line.
    table.AddRef(new SubchartRef(&first, cell->GetIndex(), cell->NextInstance()));
    table.AddRef(new SubchartRef(&second, line->GetIndex(), line->NextInstance()));
    table.AddRef(new SubchartRef(&third, cell->GetIndex(), cell->NextInstance()));

    EXPECT_EQ(table.FindInstance(&first, 1), 1);
    EXPECT_EQ(table.FindInstance(&third, 1), 2);
    EXPECT_EQ(table.FindInstance(&second, 2), 1);
    // The shape does use a subchart, but not this one, so the answer is -1.
    EXPECT_EQ(table.FindInstance(&second, 1), -1);
    // The opposite lookup, from subchart index and instance to the using shape; an instance that
    // was never handed out gives null.
    EXPECT_EQ(table.FindSymbol(1, 2), &third);
    EXPECT_EQ(table.FindSymbol(2, 1), &second);
    EXPECT_EQ(table.FindSymbol(2, 2), nullptr);
    EXPECT_TRUE(table.IsFirstUse(&first, 1));
    EXPECT_FALSE(table.IsFirstUse(&third, 1));

    table.Clear();
    EXPECT_EQ(table.GetSubchartCount(), 0);
    EXPECT_EQ(table.FindSymbol(1, 1), nullptr);
}

class Subcharts : public SubchartFiles {
protected:
    std::vector<QV_VIEW*> Views() const { return Elements<QV_VIEW>(QV_ELEMENT::VIEW); }
};

// The main chart ends at y 400, so the first subchart starts at 400 + 140 = 540. It is 200 high,
// and the second starts right at its end, 740: the gap of 140 comes only once. Both begin at the
// main chart's left edge, 10.
TEST_F(Subcharts, EachIsPlacedBelowWhatCameBeforeWithAViewOfItsOwn) {
    chart.SetExtent(LRECT(10, 20, 500, 400));
    SaveSubchart("cell", LRECT(0, 0, 300, 200), [](ChartBuilder& b) {
        ACTIVITY_NODE* press = b.Node<ACTIVITY_NODE>("Press");
        b.Line<PERCENT_RTG>(press, nullptr)->points.Add(new LPOINT(5, 7));
    });
    SaveSubchart("line", LRECT(0, 0, 100, 50), [](ChartBuilder& b) { b.Node<ACTIVITY_NODE>("Weld"); });
    Use("Cell use", "cell.flo");
    // Written without the extension, which must find the same kind of file as "cell.flo" above.
    Use("Line use", "line");
    Generate();

    std::vector<QV_VIEW*> views;
    for (QV_VIEW* view : Views()) {
        // A view is named after the using activity, with the space turned into an underscore.
        // Other views of the model are passed over.
        if (view->name == "Cell_use" || view->name == "Line_use") views.push_back(view);
    }
    ASSERT_EQ(views.size(), 2u);
    EXPECT_EQ(views[0]->x, 10);
    EXPECT_EQ(views[0]->y, 400 + 140);
    EXPECT_EQ(views[0]->width, 300);
    EXPECT_EQ(views[0]->height, 200);
    EXPECT_EQ(views[1]->x, 10);
    EXPECT_EQ(views[1]->y, 400 + 200 + 140);
    EXPECT_EQ(views[1]->width, 100);
    EXPECT_EQ(views[1]->height, 50);

    // The subchart's lines carry its place in the model.
    const std::vector<QV_ROUTING*> routings = RoutingsAt("Press");
    ASSERT_EQ(routings.size(), 1u);
    ASSERT_EQ(routings[0]->path.GetCount(), 1u);
    // Points inside a subchart are relative to it, so (5, 7) moves by the view's corner (10, 540)
    // to (15, 547).
    EXPECT_EQ(routings[0]->path.GetAt(0)->x, 10 + 5);
    EXPECT_EQ(routings[0]->path.GetAt(0)->y, 540 + 7);
    EXPECT_NE(Location("Weld"), nullptr);
}

TEST_F(Subcharts, OneFileIsLoadedOnceHoweverItIsNamed) {
    SaveSubchart("cell", LRECT(0, 0, 100, 100), [](ChartBuilder& b) { b.Node<ACTIVITY_NODE>("Press"); });
    Use("First", "cell");
    // Differs from the first use in both letter case and extension and must still be recognised as
    // the same file.
    Use("Second", "CELL.flo");
    Generate();
    int presses = 0;
    for (QV_LOCATION* location : Elements<QV_LOCATION>(QV_ELEMENT::LOCATION)) presses += location->name == "Press";
    EXPECT_EQ(presses, 1);
    std::vector<std::string> names;
    for (QV_VIEW* view : Views()) names.emplace_back(view->name.c_str());
    // The shared subchart has one view, named after the use that loaded it.
    EXPECT_EQ(std::count(names.begin(), names.end(), "First"), 1);
    EXPECT_EQ(std::count(names.begin(), names.end(), "Second"), 0);
}

TEST_F(Subcharts, AMissingFileIsNamedAsTheActivityWritesIt) {
    ACTIVITY_NODE* use = Use("Cell", "parts\\missing");
    ExpectRefused(use, "Unable to find the submodel \"parts\\missing\"");
}

TEST_F(Subcharts, AChartUsedInsideItselfIsRefused) {
    // The test's chart is saved as a subchart too: it names itself.
    ACTIVITY_NODE* self = Use("Self", "plant");
    // Must come after Use, so that the saved file contains the activity that refers to it.
    chart.SaveData();
    folder.Write("plant.emf", EmfBuilder().Bytes());
    ExpectRefused(self, "The submodel \"plant\" uses itself, directly or through other submodels.");
}

// A loop among subcharts is found at the use that closes it, however deep; the error names the
// shape inside the subchart by id and name, though that chart is gone by the time it arrives.
TEST_F(Subcharts, AChartUsedInsideItselfThroughOthersIsRefused) {
    auto user = [](const char* activity, const char* subchart) {
        // The lambda keeps the bare pointers, so the strings behind them must live until it has
        // run. SaveSubchart runs it before returning, which is why a string local to the loop will
        // do.
        return [activity, subchart](ChartBuilder& b) {
            ACTIVITY_NODE* node = b.Node<ACTIVITY_NODE>(activity);
            node->subChart = subchart;
            node->simulateSubChart = 1;
        };
    };
    struct Case {
        const char* what;
        std::vector<std::pair<const char*, const char*>> files;  // file name, the subchart it uses
        const char* closing;                                     // the activity that closes the loop
        const char* named;
    };
    const Case cases[] = {
        {"itself", {{"loop", "loop"}}, "Uses_loop", "loop"},
        {"through another", {{"outer", "inner"}, {"inner", "outer"}}, "Uses_outer", "outer"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const auto& [file, uses] : c.files) {
            const std::string activity = std::string("Uses_") + uses;
            SaveSubchart(file, LRECT(0, 0, 100, 100), user(activity.c_str(), uses));
        }
        // A new chart for each case keeps the use of the previous case out of this one.
        std::unique_ptr<CHART> own = NewChart();
        ChartBuilder parts(*own);
        // Moves the ids of the main chart away from 1, so that the id 1 expected below can only
        // belong to a shape inside a subchart.
        parts.nextId = 50;
        ACTIVITY_NODE* use = parts.Node<ACTIVITY_NODE>("Start");
        use->subChart = c.files.front().first;
        use->simulateSubChart = 1;
        try {
            Translate(*own);
            ADD_FAILURE() << "the translation ended without an error";
        } catch (const xChartBase& error) {
            // Inside each subchart the using activity is its first shape.
            EXPECT_EQ(error.symbol, nullptr);
            EXPECT_EQ(error.symbolId, 1u);
            // In the second case Start uses outer, outer uses inner, and the activity in inner
            // that goes back to outer closes the loop. The error names that activity, not Start.
            EXPECT_EQ(std::string(error.symbolName.c_str()), c.closing);
            CString text;
            text.Format("The submodel \"%s\" uses itself, directly or through other submodels.", c.named);
            EXPECT_EQ(std::string(error.message.c_str()), std::string(text.c_str()));
        }
    }
}

TEST_F(Subcharts, ResourcesCannotServeASubchartActivity) {
    SaveSubchart("cell", LRECT(0, 0, 100, 100), [](ChartBuilder& b) { b.Node<ACTIVITY_NODE>("Press"); });
    GET_KEEP_RES* conn = build.Line<GET_KEEP_RES>(build.Node<RESOURCE_NODE>("Clerk"), Use("Cell", "cell"), "Help");
    // The error is reported for the connection and quotes its name, Help, rather than the
    // activity's.
    ExpectRefused(conn, "Invalid resource connection at Help:\n\nA resource cannot be connected to an activity that "
                        "stands for a subchart.");
}

}  // namespace
