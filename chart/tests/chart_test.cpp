/*
 * Checks CHART through its public calls: splitting and resolving paths, finding symbols by id and
 * name, editing the symbol list, and tracking changes and ownership. Symbols are created with new
 * and handed to the chart; DeleteSymbol destroys them, while RemoveSymbol and ReplaceSymbol give
 * them back to the test, which must then delete them. Lookups by id are compared with a plain scan
 * of the list after each edit, including edits made on the list itself. A fixture with two nodes
 * joined by two lines shows how line ends and node links follow such edits.
 */
#include "chart/chart.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "chart/chart_exceptions.h"
#include "chart/symbol_kinds.h"
#include "chart/symbol_lookup.h"
#include "chart/tests/recording_visitor.h"
#include "foundation/list_exceptions.h"

namespace {

// GetPath drops the extension while GetFileName keeps the text as given. Only a dot after the last
// backslash starts an extension, so "C:\My.Dir\plant" stays whole instead of being cut to "C:\My".
// With a single constructor argument GetName answers the same as GetPath.
TEST(Chart, FileNamesFromThePath) {
    const struct {
        const char* given;
        const char* path;
        const char* fileName;
    } cases[] = {
        {"C:\\Charts\\plant.flo", "C:\\Charts\\plant", "C:\\Charts\\plant.flo"},
        {"C:\\Charts\\plant", "C:\\Charts\\plant", "C:\\Charts\\plant"},
        {"C:\\My.Dir\\plant", "C:\\My.Dir\\plant", "C:\\My.Dir\\plant"},
        {"plant.abc", "plant", "plant.abc"},
    };
    for (const auto& c : cases) {
        CHART chart(c.given);
        EXPECT_STREQ(chart.GetPath(), c.path) << c.given;
        EXPECT_STREQ(chart.GetFileName(), c.fileName) << c.given;
        EXPECT_STREQ(chart.GetName(), c.path) << c.given;
    }
    DBChart open("C:\\Charts\\plant.flo", 7);
    EXPECT_EQ(open.GetId(), 7);
    EXPECT_STREQ(open.GetPath(), "C:\\Charts\\plant");
}

// MakeAbsolutePath puts the name behind the parent's folder, then resolves the dot parts. Climbing
// stops at the root: three ".." from C:\Charts still end at "C:\sub.flo". Doubled backslashes
// inside a name collapse to one. A name that brings its own drive or starts with a backslash is
// left alone, so "\Lib\sub.flo" does not gain the parent's drive.
TEST(Chart, SubChartPathsResolveAgainstTheParent) {
    const struct {
        const char* name;
        const char* base;
        const char* result;
    } cases[] = {
        {"sub.flo", "C:\\Charts\\main.flo", "C:\\Charts\\sub.flo"},
        {".\\sub.flo", "C:\\Charts\\main.flo", "C:\\Charts\\sub.flo"},
        {"Parts\\sub.flo", "C:\\Charts\\main.flo", "C:\\Charts\\Parts\\sub.flo"},
        {"..\\Other\\sub.flo", "C:\\Charts\\main.flo", "C:\\Other\\sub.flo"},
        {"..\\..\\..\\sub.flo", "C:\\Charts\\main.flo", "C:\\sub.flo"},
        {"D:\\Lib\\sub.flo", "C:\\Charts\\main.flo", "D:\\Lib\\sub.flo"},
        {"\\Lib\\sub.flo", "C:\\Charts\\main.flo", "\\Lib\\sub.flo"},
        {"\\\\server\\share\\sub.flo", "C:\\Charts\\main.flo", "\\\\server\\share\\sub.flo"},
        {"A\\\\B\\sub.flo", "C:\\Charts\\main.flo", "C:\\Charts\\A\\B\\sub.flo"},
        {":x\\y:z.flo", "C:\\Charts\\main.flo", ":x\\y:z.flo"},
        // A parent without a folder keeps the name relative rather than rooting it.
        {"sub.flo", "main.flo", "sub.flo"},
        {"Parts\\sub.flo", "main.flo", "Parts\\sub.flo"},
        {"..\\sub.flo", "main.flo", "sub.flo"},
        {"sub.flo", "", "sub.flo"},
        {"sub.flo", "C:\\main.flo", "C:\\sub.flo"},
    };
    for (const auto& c : cases) {
        CString result;
        CHART::MakeAbsolutePath(result, c.name, c.base);
        EXPECT_STREQ(result, c.result) << c.name;
    }
    // The constructor with a parent keeps the name as it was written, extension included, and
    // resolves only the path and file name. GetName therefore differs from GetPath here, unlike
    // for a chart built from one argument.
    CHART sub("Parts\\sub.flo", "C:\\Charts\\main.flo");
    EXPECT_STREQ(sub.GetName(), "Parts\\sub.flo");
    EXPECT_STREQ(sub.GetPath(), "C:\\Charts\\Parts\\sub");
    EXPECT_STREQ(sub.GetFileName(), "C:\\Charts\\Parts\\sub.flo");
}

TEST(Chart, FindThrowsSymbolNotFoundWithTheId) {
    CHART chart("C:\\a.flo");
    // The second id has its top bit set, which shows that the message prints ids as signed
    // numbers: 0xFFFFFFFE appears as -2.
    for (std::uint32_t id : {7u, 0xFFFFFFFEu}) {
        try {
            chart.Find(id);
            // Reached only when Find returns normally. ADD_FAILURE records the failure without
            // leaving the loop, so the next id is still tried.
            ADD_FAILURE() << id;
        } catch (const xChartInternal& x) {
            CString expected;
            // The cast goes through a signed 32-bit value first. Where long has 64 bits, casting
            // 0xFFFFFFFE straight to long would give 4294967294 instead of -2.
            expected.Format("CHART::Find(id = %ld)\n\nSymbol not found.", static_cast<long>(static_cast<std::int32_t>(id)));
            EXPECT_STREQ(x.GetMessage(), expected);
            EXPECT_STREQ(x.GetCaption(), "Chart Inconsistency Detected");
            EXPECT_EQ(x.GetSymbol(), nullptr);
        }
    }
    // Both calls report a missing id by the same exception as Find rather than by returning null.
    // For ReplaceSymbol the exception comes even though the replacement is null.
    EXPECT_THROW(chart.FindSymbol(1), xChartInternal);
    EXPECT_THROW(chart.ReplaceSymbol(1, nullptr), xChartInternal);
}

// FindByName compares case, so "drill" and "Drill" are two different symbols and "DRILL" matches
// neither, giving null instead of an exception.
TEST(Chart, FindsByIdAndByExactName) {
    CHART chart("C:\\a.flo");
    auto* drill = new ACTIVITY_NODE(4);
    drill->name = "drill";
    chart.AddSymbol(drill);
    auto* other = new ACTIVITY_NODE(5);
    other->name = "Drill";
    chart.AddSymbol(other);
    EXPECT_EQ(drill->GetChart(), &chart);
    // Find answers a position in the list, not an id or a pointer: id 5 was added second and so
    // sits at 1.
    EXPECT_EQ(chart.Find(5), 1u);
    EXPECT_EQ(chart.FindSymbol(4), drill);
    EXPECT_EQ(chart.FindByName("Drill"), other);
    EXPECT_EQ(chart.FindByName("DRILL"), nullptr);
    EXPECT_EQ(chart.GetSymbolCount(), 2u);
    EXPECT_EQ(chart.GetSymbol(0), drill);
    // A position past the count is the list's out-of-bounds error, not a stray read.
    X_LIST_OUTOFBOUNDS* outOfBounds = nullptr;
    // The list throws a pointer to an exception made on the heap, so the handler must catch by
    // pointer and someone must delete it. The pointer is carried out of the handler to be checked
    // and then freed; if nothing was thrown, deleting null does nothing.
    try {
        chart.GetSymbol(2);
    } catch (X_LIST_OUTOFBOUNDS* x) {
        outOfBounds = x;
    }
    EXPECT_NE(outOfBounds, nullptr);
    delete outOfBounds;
}

// The first symbol of the id in list order, found the slow way.
SYMBOL* FirstById(const CHART& chart, std::uint32_t id) {
    // Uses only positions and GetId, so the expected answer does not depend on Find or Lookup, the
    // calls it is compared with.
    for (std::uint32_t i = 0; i < chart.GetSymbolCount(); ++i) {
        if (chart.GetSymbol(i)->GetId() == id) return chart.GetSymbol(i);
    }
    return nullptr;
}

// Every lookup by id answers what a scan of the list in order answers.
void ExpectLookupsMatchTheList(const CHART& chart, const std::string& after) {
    // Highest first, so that the ids just given are asked before the ones they replaced.
    for (std::uint32_t id = 40; id-- > 0;) {
        // The condition decrements after comparing, so the body sees 39 down to 0. That covers the
        // ids used by the steps, the highest being 32, along with unused ones.
        SYMBOL* expected = FirstById(chart, id);
        EXPECT_EQ(chart.Lookup(id), expected) << after << ", id " << id;
        EXPECT_EQ(FindSymbolInChart(&chart, id), expected) << after << ", id " << id;
        // An absent id is null for Lookup and FindSymbolInChart but an exception for FindSymbol.
        // The loop moves on here because Find, called further down, would throw too.
        if (expected == nullptr) {
            EXPECT_THROW(chart.FindSymbol(id), xChartInternal) << after << ", id " << id;
            continue;
        }
        EXPECT_EQ(chart.FindSymbol(id), expected) << after << ", id " << id;
        EXPECT_EQ(chart.GetSymbol(chart.Find(id)), expected) << after << ", id " << id;
    }
}

// The steps run in order on one chart, each starting from the list the previous one left, so
// moving or dropping a step changes what later ones find. Where two symbols share an id, the
// earlier in the list must win. For example, once symbol 1 takes id 4, the list begins with it
// while the resource node of id 4 stands further back, and looking up 4 must switch to the front
// one.
TEST(Chart, LookupsByIdStayRightThroughEveryChangeOfTheList) {
    CHART chart("C:\\Charts\\index.flo");
    std::vector<SYMBOL*> kept;  // symbols taken out of the chart, deleted at the end
    const struct {
        const char* what;
        std::function<void()> change;
    } steps[] = {
        {"adding nodes and lines",
         [&] {
             for (std::uint32_t id = 1; id <= 6; ++id) chart.AddSymbol(new ACTIVITY_NODE(id));
             auto* line = new PERCENT_RTG(20);
             // The line joins the chart before its ends are set: SetSource and SetDest receive
             // only an id, and AddSymbol is what gives the line the chart in which that id can be
             // found.
             chart.AddSymbol(line);
             line->SetSource(1);
             line->SetDest(2);
             auto* other = new ELSE_RTG(21);
             chart.AddSymbol(other);
             other->SetSource(2);
             other->SetDest(3);
         }},
        {"adding a second symbol of an id already there", [&] { chart.AddSymbol(new STORAGE_NODE(3)); }},
        {"deleting a node with lines", [&] { chart.DeleteSymbol(chart.FindSymbol(2)); }},
        {"deleting the first of two symbols of an id, which takes both", [&] { chart.DeleteSymbol(chart.FindSymbol(3)); }},
        {"removing a symbol for the caller",
         [&] {
             // The pointer has to be fetched before the removal, since afterwards the chart no
             // longer finds id 4. Symbols in kept stay alive to the end, so no later symbol can
             // reuse their address and make a stale lookup look right.
             SYMBOL* gone = chart.FindSymbol(4);
             chart.RemoveSymbol(gone);
             kept.push_back(gone);
         }},
        {"adding back an id that was removed", [&] { chart.AddSymbol(new RESOURCE_NODE(4)); }},
        {"replacing a symbol by one of the same id",
         [&] {
             auto* replacement = new CONDITIONAL_RTG(20);
             // CopyFrom carries over the old line's values, including its ends, before the old
             // line leaves the chart.
             replacement->CopyFrom(*chart.FindSymbol(20));
             kept.push_back(chart.ReplaceSymbol(20, replacement));
         }},
        {"replacing a symbol by one of another id",
         [&] {
             chart.AddSymbol(new ENTITY_NODE(5));  // a later symbol of id 5, found once the first goes
             kept.push_back(chart.ReplaceSymbol(5, new ENTITY_NODE(30)));
         }},
        {"a symbol of the chart taking a new id", [&] { chart.FindSymbol(6)->SetId(31); }},
        {"a symbol taking the id of a later one", [&] { chart.FindSymbol(1)->SetId(4); }},
        {"a later symbol taking the id of an earlier one", [&] { chart.FindSymbol(31)->SetId(30); }},
        {"a symbol of the chart taking over another's values and id",
         [&] {
             // This symbol is given the chart but never added to its list, and it dies with the
             // lambda. After the copy, id 32 must lead to the listed symbol, and id 4 to the
             // resource node further back.
             ENTITY_NODE source(32);
             source.SetChart(&chart);
             chart.FindSymbol(4)->CopyFrom(source);
         }},
        {"moving a symbol to the front of the list directly",
         [&] {
             // Edits the list without going through any method of the chart, so lookups cannot
             // rely on AddSymbol or RemoveSymbol to learn of a change.
             SYMBOL* moved = chart.symbols.RemoveAt(chart.GetSymbolCount() - 1);
             chart.symbols.InsertAt(moved, 0);
         }},
        {"emptying the list directly", [&] { chart.symbols.DeleteAll(); }},
        {"adding to the emptied chart", [&] { chart.AddSymbol(new ACTIVITY_NODE(1)); }},
    };
    // Before any step each id must already be answered as missing.
    ExpectLookupsMatchTheList(chart, "a new chart");
    for (const auto& step : steps) {
        step.change();
        ExpectLookupsMatchTheList(chart, step.what);
    }
    for (SYMBOL* symbol : kept) delete symbol;
}

// A node 1 with lines 10 (1->2) and 11 (2->1) to node 2.
class ChartWithLines : public ::testing::Test {
protected:
    void SetUp() override {
        chart.AddSymbol(new ACTIVITY_NODE(1));
        chart.AddSymbol(new STORAGE_NODE(2));
        auto* a = new PERCENT_RTG(10);
        chart.AddSymbol(a);
        a->SetSource(1);
        a->SetDest(2);
        auto* b = new ELSE_RTG(11);
        chart.AddSymbol(b);
        b->SetSource(2);
        b->SetDest(1);
    }
    // Looks the line up again on each call, and throws instead of returning null when the id has
    // gone from the chart.
    CONN* Line(std::uint32_t id) { return chart.FindSymbol(id)->ToConn(); }
    CHART chart{"C:\\Charts\\lines.flo"};
};

TEST_F(ChartWithLines, DeletingANodeLeavesItsLinesWithAFreeEnd) {
    chart.DeleteSymbol(chart.FindSymbol(1));
    EXPECT_EQ(chart.GetSymbolCount(), 3u);
    EXPECT_EQ(Line(10)->sourceId, NOT_CONNECTED);
    EXPECT_EQ(Line(10)->destId, 2);
    EXPECT_EQ(Line(11)->destId, NOT_CONNECTED);
    EXPECT_EQ(chart.FindSymbol(2)->links.GetCount(), 2u);
}

TEST_F(ChartWithLines, DeletingALineTakesItOutOfBothNodes) {
    chart.DeleteSymbol(Line(10));
    EXPECT_EQ(chart.GetSymbolCount(), 3u);
    EXPECT_FALSE(chart.FindSymbol(1)->links.Contains(10));
    EXPECT_FALSE(chart.FindSymbol(2)->links.Contains(10));
}

TEST_F(ChartWithLines, RemovingHandsTheSymbolBackUnlinked) {
    SYMBOL* node = chart.FindSymbol(2);
    chart.RemoveSymbol(node);
    EXPECT_EQ(chart.GetSymbolCount(), 3u);
    EXPECT_EQ(node->links.GetCount(), 0u);
    EXPECT_EQ(Line(10)->destId, NOT_CONNECTED);
    delete node;
}

TEST_F(ChartWithLines, ReplacingKeepsThePositionAndHandsTheOldSymbolBack) {
    SYMBOL* old = chart.FindSymbol(10);
    auto* conditional = new CONDITIONAL_RTG(10);
    // The copy must come before the replacement, as it gives the new line the source checked
    // below. ReplaceSymbol then only swaps the entry at position 2 and returns the old symbol,
    // which the test deletes.
    conditional->CopyFrom(*old);
    SYMBOL* returned = chart.ReplaceSymbol(10, conditional);
    EXPECT_EQ(returned, old);
    EXPECT_EQ(chart.Find(10), 2u);
    EXPECT_EQ(chart.GetSymbol(2), conditional);
    EXPECT_EQ(conditional->GetChart(), &chart);
    EXPECT_EQ(conditional->sourceId, 1);
    // The ends' links still hold the same id, now naming the new symbol.
    EXPECT_TRUE(chart.FindSymbol(1)->links.Contains(10));
    delete returned;
}

// IsModified is true when either the chart or its options carry a change, and ClearModified resets
// both. Clearing only the chart's own flag would leave it reporting changes made in the options.
TEST(Chart, ModifiedFlagsOfChartAndOptions) {
    CHART chart("C:\\a.flo");
    EXPECT_FALSE(chart.IsModified());
    chart.options.SetModified();
    EXPECT_TRUE(chart.IsModified());
    chart.ClearModified();
    EXPECT_FALSE(chart.IsModified());
    chart.SetModified();
    EXPECT_TRUE(chart.IsModified());
    chart.ClearModified();
    EXPECT_EQ(chart.options.modified, 0);
}

// Counts destructions in an integer owned by the test, which must be declared before the chart and
// outlive it, since the destructor writes through the reference.
class CountedHost : public HostChartRef {
public:
    explicit CountedHost(int& count) : deletions(count) {}
    ~CountedHost() override { ++deletions; }
    CString GetFullName() const override { return "C:\\Charts\\a.abc"; }
    tv::WindowHandle GetWindowHandle() const override { return 0x1234; }
    int& deletions;
};

TEST(Chart, OwnsItsHostChartAndGeometry) {
    int deletions = 0;
    {
        CHART chart("C:\\a.flo");
        EXPECT_EQ(chart.GetOrigin().x, 0);
        chart.SetOrigin(LPOINT(0, 130));
        EXPECT_EQ(chart.GetOrigin().y, 130);
        chart.SetExtent(LRECT(-5, -6, 70, 80));
        EXPECT_EQ(chart.GetExtent().first.x, -5);
        EXPECT_EQ(chart.GetExtent().second.y, 80);
        chart.SetHostChart(new CountedHost(deletions));
        EXPECT_STREQ(chart.GetHostChart()->GetFullName(), "C:\\Charts\\a.abc");
        // Setting a second host deletes the first at once, giving a count of 1. The second goes
        // with the chart at the end of the block, giving 2, so a host must not be deleted by
        // whoever passed it in.
        chart.SetHostChart(new CountedHost(deletions));
        EXPECT_EQ(deletions, 1);
        EXPECT_EQ(chart.model, nullptr);
        EXPECT_EQ(chart.names.GetBucketCount(), 20);
        EXPECT_EQ(chart.names.GetParent(), nullptr);
    }
    EXPECT_EQ(deletions, 2);
}

TEST(Chart, AcceptReachesVisitChart) {
    DBChart chart("C:\\a.flo", 1);
    RecordingVisitor visitor;
    EXPECT_EQ(chart.Accept(visitor), 3);
    // An assertion rather than an expectation, as the next line would index an empty vector if no
    // call was recorded.
    ASSERT_EQ(visitor.calls.size(), 1u);
    EXPECT_EQ(visitor.calls[0], "VisitChart");
}

}  // namespace
