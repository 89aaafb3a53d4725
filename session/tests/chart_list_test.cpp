#include "session/chart_list.h"

#include <gtest/gtest.h>

#include <memory>

#include "chart/host_chart_ref.h"

namespace {

// A host chart known to the host by a full name; an empty name is a host that does not answer.
class NamedHostChart : public HostChartRef {
public:
    explicit NamedHostChart(const char* fullName) : fullName_(fullName) {}
    CString GetFullName() const override { return fullName_; }
    tv::WindowHandle GetWindowHandle() const override { return 0; }

private:
    CString fullName_;
};

TEST(ChartList, NumbersChartsOnePastTheLastAndMakesTheNewOneActive) {
    ChartList list;
    DBChart* first = list.AddChart("C:\\charts\\a");
    EXPECT_EQ(first->GetId(), 0);
    EXPECT_EQ(list.GetActiveChart(), first);
    DBChart* second = list.AddChart("C:\\charts\\b");
    EXPECT_EQ(second->GetId(), 1);
    EXPECT_EQ(list.GetActiveChart(), second);

    // The number follows the last chart, so a number freed at the end is used again.
    list.RemoveChart(second);
    EXPECT_EQ(list.AddChart("C:\\charts\\c")->GetId(), 1);
    list.RemoveChart(first);
    EXPECT_EQ(list.AddChart("C:\\charts\\d")->GetId(), 2);
}

TEST(ChartList, RemovingTheActiveChartLeavesNoneActiveAndAnotherKeepsIt) {
    ChartList list;
    DBChart* a = list.AddChart("a");
    DBChart* b = list.AddChart("b");
    list.SetActiveChart(a);
    list.RemoveChart(b);
    EXPECT_EQ(list.GetActiveChart(), a);
    list.RemoveChart(a);
    EXPECT_EQ(list.GetActiveChart(), nullptr);
    EXPECT_EQ(list.GetCount(), 0u);

    // A chart the list does not hold is neither deleted nor counted.
    DBChart stranger("x", 7);
    DBChart* c = list.AddChart("c");
    list.RemoveChart(&stranger);
    EXPECT_EQ(list.GetCount(), 1u);
    EXPECT_EQ(list.GetActiveChart(), c);
}

TEST(ChartList, GetChartIsNullOutsideTheList) {
    ChartList list;
    EXPECT_EQ(list.GetChart(0), nullptr);
    DBChart* a = list.AddChart("a");
    EXPECT_EQ(list.GetChart(0), a);
    EXPECT_EQ(list.GetChart(1), nullptr);
    EXPECT_EQ(list.GetChart(-1), nullptr);
}

TEST(ChartList, FindsByFolderAndBaseNameIgnoringTheExtensionWithCase) {
    ChartList list;
    list.AddChart("C:\\work\\first.flo");
    DBChart* plant = list.AddChart("C:\\work\\plant.flo");
    DBChart* untitled = list.AddChart("Chart1");
    struct Case {
        const char* path;
        DBChart* expected;
    } cases[] = {
        {"C:\\work\\plant.flo", plant},
        {"C:\\work\\plant.abc", plant},
        {"C:\\work\\plant", plant},
        {"C:\\work\\Plant.flo", nullptr},
        {"C:\\other\\plant.flo", nullptr},
        {"Chart1", untitled},
        {"", nullptr},
    };
    for (const Case& c : cases) EXPECT_EQ(list.FindChartByFileName(c.path), c.expected) << c.path;
}

TEST(ChartList, FindsTheFirstOfTwoChartsWithOneKey) {
    ChartList list;
    DBChart* first = list.AddChart("C:\\a\\same.flo");
    list.AddChart("C:\\a\\same.abc");
    EXPECT_EQ(list.FindChartByFileName("C:\\a\\same.flo"), first);
}

// A window works on a held chart through its modal loop while the host closes the chart and opens
// the same file again: the closed chart is found no more and shares its key with nobody, yet what
// the window writes into it lands in memory still its own (the sanitizers see any write after a
// delete, and a chart never deleted as a leak).
TEST(ChartList, AChartRemovedWhileHeldLeavesTheListAtOnceAndGoesWithItsLastHold) {
    ChartList list;
    DBChart* other = list.AddChart("C:\\w\\other");
    DBChart* sheetChart = list.AddChart("C:\\w\\plant");
    {
        ChartHold sheet(list, sheetChart);
        ChartHold second(list, sheetChart);
        list.RemoveChart(sheetChart);
        EXPECT_FALSE(list.Contains(sheetChart));
        EXPECT_EQ(list.GetCount(), 1u);
        EXPECT_EQ(list.GetActiveChart(), nullptr) << "the removed chart was the active one";
        EXPECT_TRUE(list.WasRemoved(sheetChart));
        DBChart* reopened = list.AddChart("C:\\w\\plant");
        EXPECT_EQ(list.FindChartByFileName("C:\\w\\plant.flo"), reopened);
        sheetChart->options.modified = 1;
        sheetChart->modified = 1;
        // Removing it again, or from another list, changes nothing.
        list.RemoveChart(sheetChart);
        EXPECT_EQ(list.GetCount(), 2u);
    }
    EXPECT_FALSE(list.WasRemoved(sheetChart));

    // A hold that ends on a chart still open leaves it open; a hold of a chart the list does not
    // hold is ignored, and its release deletes nothing.
    {
        ChartHold sheet(list, other);
    }
    EXPECT_TRUE(list.Contains(other));
    DBChart stranger("x", 9);
    {
        ChartHold sheet(list, &stranger);
        ChartHold none(list, nullptr);
    }
    list.RemoveChart(other);
    EXPECT_EQ(list.GetCount(), 1u);
}

// The list going (the program ends) while a chart is still held deletes that chart too.
TEST(ChartList, ARemovedChartStillHeldGoesWithTheList) {
    auto list = std::make_unique<ChartList>();
    DBChart* chart = list->AddChart("a");
    list->Hold(chart);
    list->RemoveChart(chart);
    list.reset();
}

TEST(ChartList, FindsTheChartOfAHostChartByTheHostsNameWhateverItsDataIsCalled) {
    ChartList list;
    // Its data renamed by a client to where another chart's host chart is.
    DBChart* renamed = list.AddChart("C:\\work\\other");
    renamed->SetHostChart(new NamedHostChart("C:\\work\\plant.flo"));
    DBChart* other = list.AddChart("C:\\work\\spare");
    other->SetHostChart(new NamedHostChart("C:\\work\\other.flo"));
    DBChart* unanswered = list.AddChart("C:\\work\\mute");
    unanswered->SetHostChart(new NamedHostChart(""));
    DBChart* unlinked = list.AddChart("Chart1");
    struct Case {
        const char* hostFullName;
        DBChart* expected;
    } cases[] = {
        {"C:\\work\\plant.flo", renamed},
        {"C:\\work\\other.flo", other},
        {"C:\\work\\spare.flo", nullptr},  // the other chart's own path is not its host's
        {"C:\\work\\mute.flo", unanswered},  // a host that does not answer: the chart's path
        {"Chart1", unlinked},
        {"", nullptr},
    };
    for (const Case& c : cases) EXPECT_EQ(list.FindChartOfHost(c.hostFullName), c.expected) << c.hostFullName;
    EXPECT_EQ(ChartList::HostKey(*renamed), "C:\\work\\plant");
    EXPECT_EQ(ChartList::HostKey(*unlinked), "Chart1");
}

}  // namespace
