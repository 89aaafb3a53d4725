// The property window under Wine: the frame and its place, the page set and caption of every
// kind, pages reused for a second symbol of a kind, and a frame the host destroyed.
#include "pages/win32/property_window.h"

#include "chart/node_symbols.h"
#include "pages/page_sets.h"
#include "pages/win32/page_visitor.h"
#include "pages/win32/tests/page_fixture.h"
#include "resources/page_ids.h"

namespace {

using pagetest::PageTest;

// Checks the window around the pages: its frame, its place on the screen, the page set it builds
// for a symbol, and how it recovers when its frame is destroyed. The tests show symbols through
// the fixture's window and then read the tabs, the caption and the held symbol. Showing a symbol
// of the same kind keeps the page objects and rebinds them, while another kind replaces them. The
// place passes through an ini entry, written when the window object is destroyed and read when a
// new one is built; this helper returns that entry, or an empty text when there is none.
std::string IniEntry() {
    char entry[128] = {};
    ::GetPrivateProfileStringA("WindowLocations", "Properties", "", entry, sizeof entry, "tallyvr3.ini");
    return entry;
}

class PropertyWindowTest : public PageTest {};

TEST_F(PropertyWindowTest, StartsHiddenOwnedByTheHostWithTheNoSelectionPageAndAnEmptyCaption) {
    PFrame* frame = window->GetFrame();
    EXPECT_EQ(::GetWindow(frame->m_hWnd, GW_OWNER), session.hostWnd.m_hWnd);
    const DWORD style = frame->GetStyle();
    EXPECT_TRUE(style & WS_CAPTION);
    EXPECT_TRUE(style & WS_SYSMENU);
    EXPECT_EQ(Sheet().GetPageCount(), 1);
    EXPECT_EQ(Sheet().current, nullptr);
    EXPECT_EQ(Caption(), "");
    EXPECT_EQ(Sheet().GetParent()->m_hWnd, frame->m_hWnd);
    EXPECT_TRUE(Sheet().GetStyle() & WS_CHILD);
    // The frame is the sheet's size.
    RECT sheet, client;
    Sheet().GetWindowRect(&sheet);
    frame->GetClientRect(&client);
    // The client rectangle starts at 0,0, so its right and bottom are its width and height; the
    // frame's caption and borders are not part of it.
    EXPECT_EQ(client.right, sheet.right - sheet.left);
    EXPECT_EQ(client.bottom, sheet.bottom - sheet.top);
    // Nothing selected at start leaves it so.
    window->ShowNoSelection();
    // A caption of "No Selection" would show that the call had acted; the empty one shows that it
    // returned early because nothing was selected before.
    EXPECT_EQ(Caption(), "");
    EXPECT_EQ(Sheet().GetPageCount(), 1);
    Shot("NOSELECT");
}

TEST_F(PropertyWindowTest, TheCloseBoxHidesAndShowBringsItBackAsItWas) {
    auto* activity = Shape<ACTIVITY_NODE>("Inspect");
    Show(activity);
    PFrame* frame = window->GetFrame();
    ::SendMessageA(frame->m_hWnd, WM_CLOSE, 0, 0);
    // The close box only hides: the frame, its pages and the symbol have to survive for the next
    // Show.
    EXPECT_TRUE(window->FrameWindowExists());
    EXPECT_FALSE(frame->IsWindowVisible());
    EXPECT_EQ(frame->hidden, 1);
    // Hiding a hidden frame must change nothing, and a single Show afterwards is enough to bring
    // it back.
    window->Hide();
    window->Show();
    EXPECT_TRUE(frame->IsWindowVisible());
    EXPECT_EQ(Caption(), "Activity: Inspect");
    EXPECT_EQ(window->GetSymbol(), activity);
    EXPECT_EQ(Sheet().GetPageCount(), 6);
}

TEST_F(PropertyWindowTest, EveryKindShowsItsTabsAndCaption) {
    auto* entity = Shape<ENTITY_NODE>("Parts");
    auto* activity = Shape<ACTIVITY_NODE>("Inspect", 3, 1);
    auto* resource = Shape<RESOURCE_NODE>("Clerk", 5, 1);
    auto* storage = Shape<STORAGE_NODE>("Shelf", 1, 3);
    auto* link = Shape<LINK_NODE>("Sub1", 3, 3);
    struct Row {
        SYMBOL* symbol;
        std::vector<std::string> tabs;
        std::string caption;
    };
    // Tab lists shared by many rows: the routings have four tabs and the arrivals three.
    const std::vector<std::string> routing = {"General", "Cost", "Action", "Name"};
    const std::vector<std::string> arrival = {"General", "Action", "Name"};
    // Names a connection and returns it as a plain SYMBOL*, so that a row can be written in one
    // line.
    auto conn = [&](SYMBOL* made, const char* name) {
        made->name = name;
        return made;
    };
    // The connections have no host object, as the window needs only the symbol to choose pages and
    // caption. Each has an id of its own, 100 to 121.
    std::vector<Row> rows = {
        {entity, {"General", "Cost"}, "Entity: Parts"},
        {activity, {"General", "Batching", "Action", "Cost", "Shift", "Submodel"}, "Activity: Inspect"},
        {resource, {"General", "Availability", "Cost", "Shift"}, "Resource: Clerk"},
        {storage, {"General", "Action"}, "Storage: Shelf"},
        {link, {"General"}, "Link: Sub1"},
        {conn(Loose<UNKNOWN_CONN>(100), "u"), {"General", "Name"}, "Unknown Connection: u"},
        {conn(Loose<CONT_ARV>(101), "in"), arrival, "Continuous Arrival: in"},
        {conn(Loose<PERIODIC_ARV>(102), "p"), arrival, "Periodic Arrival: p"},
        {conn(Loose<ORDERED_ARV>(103), "o"), arrival, "Ordered Arrival: o"},
        {conn(Loose<SCHED_ARV>(104), "s"), arrival, "Scheduled Arrival: s"},
        {conn(Loose<DAILY_ARV>(105), "d"), arrival, "Daily Pattern Arrival: d"},
        {conn(Loose<PERCENT_RTG>(106), "r"), routing, "Percentage Routing: r"},
        {conn(Loose<CREATE_RTG>(107), "r"), routing, "Create Routing: r"},
        {conn(Loose<ATTACH_RTG>(108), "r"), routing, "Attach Routing: r"},
        {conn(Loose<DETACH_RTG>(109), "r"), routing, "Detach Routing: r"},
        {conn(Loose<MERGE_RTG>(110), "r"), routing, "Merge Routing: r"},
        {conn(Loose<CONDITIONAL_RTG>(111), "r"), routing, "Conditional Routing: r"},
        {conn(Loose<PICKUP_RTG>(112), "r"), routing, "Pickup Routing: r"},
        {conn(Loose<ORDERED_RTG>(113), "r"), routing, "Ordered Routing: r"},
        {conn(Loose<ALTERNATE_RTG>(114), "r"), routing, "Alternate Routing: r"},
        {conn(Loose<RENEGE_RTG>(115), "r"), routing, "Renege Routing: r"},
        {conn(Loose<ELSE_RTG>(116), "r"), routing, "Else Routing: r"},
        {conn(Loose<GET_FREE_RES>(117), "g"), {"General"}, "Get and Free Resource: g"},
        {conn(Loose<GET_KEEP_RES>(118), "g"), {"General"}, "Get Resource: g"},
        {conn(Loose<FREE_RES>(119), "g"), {"General"}, "Free Resource: g"},
        {conn(Loose<ALTERNATE_RES>(120), "g"), {"General"}, "Alternate Resource: g"},
        {conn(Loose<ORDER_SIG>(121), "sig"), {"General"}, "Order Signal: sig"},
    };
    // One window shows all rows in turn, so each row also tests the change from the pages of the
    // row before.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.caption);
        Show(row.symbol);
        EXPECT_EQ(Tabs(), row.tabs);
        EXPECT_EQ(Caption(), row.caption);
        EXPECT_EQ(window->GetSymbol(), row.symbol);
        EXPECT_EQ(Sheet().GetActiveIndex(), 0);
        // Each page is of the class its set names.
        const PageSet* set = PageSetOfKind(row.symbol->GetType());
        for (int i = 0; i < Sheet().GetPageCount(); ++i) {
            // The tab texts cannot show this, since every kind has a tab named General; the dialog
            // template tells the pages apart.
            EXPECT_EQ(static_cast<int>(Sheet().GetPage(i)->GetTemplateId()), PageTemplateId(set->pages[i])) << i;
        }
    }
    window->ShowNoSelection();
    // Unlike at the start, a symbol was shown before, so the caption now says that nothing is
    // selected.
    EXPECT_EQ(Caption(), "No Selection");
    EXPECT_EQ(Tabs(), (std::vector<std::string>{"General"}));
    EXPECT_EQ(window->GetSymbol(), nullptr);
    EXPECT_EQ(Sheet().GetPage(0)->GetTemplateId(), static_cast<UINT>(IDD_NOSELECT));
}

TEST_F(PropertyWindowTest, ASecondSymbolOfTheKindReusesThePagesAndTheOldOneKeepsWhatWasTyped) {
    auto* first = Shape<ACTIVITY_NODE>("Inspect");
    auto* second = Shape<ACTIVITY_NODE>("Pack", 3, 1);
    Show(first);
    PPage& cost = Activate(3);
    std::vector<CPropertyPage*> pages;
    // Remembers the page objects themselves; comparing pointers later tells reused pages from
    // rebuilt ones that look the same.
    for (int i = 0; i < Sheet().GetPageCount(); ++i) pages.push_back(Sheet().GetPage(i));
    ::SetWindowTextA(Item(cost, IDC_ACT_COST), "12");  // typed, not yet left

    // The focus has not left the cost edit, so the change of symbol must itself commit "12" to the
    // first activity before the pages are bound to the second.
    Show(second);
    EXPECT_EQ(first->activityCost, "12");
    EXPECT_EQ(Caption(), "Activity: Pack");
    // The tab chosen by the user stays active for a symbol of the same kind.
    EXPECT_EQ(Sheet().GetActiveIndex(), 3);
    for (int i = 0; i < Sheet().GetPageCount(); ++i) EXPECT_EQ(Sheet().GetPage(i), pages[static_cast<size_t>(i)]);
    // The second activity's own cost, which shows that the typed "12" did not move along with the
    // page.
    EXPECT_EQ(Text(cost, IDC_ACT_COST), "0");
    EXPECT_EQ(cost.symbol, second);

    // Another kind replaces them all and opens on the first tab.
    auto* storage = Shape<STORAGE_NODE>("Shelf", 5, 1);
    Show(storage);
    EXPECT_EQ(Tabs(), (std::vector<std::string>{"General", "Action"}));
    EXPECT_EQ(Sheet().GetActiveIndex(), 0);
    EXPECT_EQ(Caption(), "Storage: Shelf");
    // Nothing selected twice: the second time changes nothing.
    window->ShowNoSelection();
    CPropertyPage* empty = Sheet().GetPage(0);
    window->ShowNoSelection();
    EXPECT_EQ(Sheet().GetPage(0), empty);
}

TEST_F(PropertyWindowTest, RefreshReloadsTheShownSymbolsControls) {
    auto* activity = Shape<ACTIVITY_NODE>("Inspect");
    Show(activity);
    PPage& general = Page(0);
    // Writing the field directly tells the page nothing; the edit shows the old text until
    // RefreshSymbol loads it again.
    activity->capacity = "8";
    window->RefreshSymbol();
    EXPECT_EQ(Text(general, IDC_ACT_CAPACITY), "8");
    window->ShowNoSelection();
    window->RefreshSymbol();  // nothing selected: nothing to do
    EXPECT_EQ(window->GetSymbol(), nullptr);
}

TEST_F(PropertyWindowTest, ItsPlaceIsKeptInTheIniFileAndReadBackOnTheScreen) {
    PFrame* frame = window->GetFrame();
    RECT host, own;
    ::GetWindowRect(session.hostWnd.m_hWnd, &host);
    frame->GetWindowRect(&own);
    // The fixture deleted the ini entry before it built the window, so the place measured here is
    // the one for a first start.
    const int width = own.right - own.left, height = own.bottom - own.top;
    const int screenWidth = ::GetSystemMetrics(SM_CXSCREEN), screenHeight = ::GetSystemMetrics(SM_CYSCREEN);
    // First start: the right edge on the host's, the top on the host's bottom, kept on the screen.
    EXPECT_EQ(own.left, std::min<int>(host.right - width, screenWidth - width));
    EXPECT_EQ(own.top, std::min<int>(host.bottom, screenHeight - height));

    frame->MoveWindow(30, 40, width, height, FALSE);
    // Destroying the window writes its place. The session's pointer is cleared right after, or it
    // would still hand out the deleted window.
    window.reset();
    session.window = nullptr;
    // The left and top of the frame, followed by a fixed note; the entry written next has no such
    // note and is read all the same.
    EXPECT_EQ(IniEntry(), "30,40  (x,y)");

    ::WritePrivateProfileStringA("WindowLocations", "Properties", "-20,50", "tallyvr3.ini");
    window = std::make_unique<PropertyWindow>(session.GetHostHwnd());
    session.window = window.get();
    window->GetFrame()->GetWindowRect(&own);
    // A left of -20 lies off the screen and is moved to 0, while the top of 50 is kept.
    EXPECT_EQ(own.left, 0);
    EXPECT_EQ(own.top, 50);
    // The fixture's Show applied to the old window; a new one starts hidden even when it has a
    // stored place.
    EXPECT_EQ(window->GetFrame()->hidden, 1);
    EXPECT_FALSE(window->GetFrame()->IsWindowVisible());
}

TEST_F(PropertyWindowTest, AFrameTheHostDestroyedIsBuiltAgainAndItsPagesLetGoOfTheBuilder) {
    auto* storage = Shape<STORAGE_NODE>("Shelf");
    Show(storage);
    Activate(1);  // the Action page borrows the chart's logic builder
    EXPECT_TRUE(chart->options.builder.IsShown());
    ::DestroyWindow(window->GetFrame()->m_hWnd);
    Pump();
    // Only the frame is gone: the window object lives on and can be asked for its symbol or told
    // to build a new frame.
    EXPECT_FALSE(window->FrameWindowExists());
    // Until the frame is built again, the shown symbol stays held.
    EXPECT_EQ(window->GetSymbol(), storage);

    window->Create(session.GetHostHwnd());
    ASSERT_TRUE(window->FrameWindowExists());
    // Building the new frame drops the old pages, and with them the hold on the builder and on the
    // symbol.
    EXPECT_FALSE(chart->options.builder.IsShown());
    EXPECT_EQ(window->GetSymbol(), nullptr);
    window->Show();
    // The new frame starts without a selection, so the symbol has to be shown again.
    Show(storage);
    EXPECT_EQ(Caption(), "Storage: Shelf");
    EXPECT_EQ(Sheet().GetPageCount(), 2);
}

TEST_F(PropertyWindowTest, ADestroyedFrameLetsGoOfItsSymbolWhenTheSelectionGoes) {
    auto* storage = Shape<STORAGE_NODE>("Shelf");
    Show(storage);
    Activate(1);
    ::DestroyWindow(window->GetFrame()->m_hWnd);
    Pump();
    // A chart being closed clears the selection before it deletes its symbols.
    window->ShowNoSelection();
    EXPECT_EQ(window->GetSymbol(), nullptr);
    EXPECT_FALSE(chart->options.builder.IsShown());
    // The selection was already cleared, so this Create has no symbol to let go of and must still
    // give a working window.
    window->Create(session.GetHostHwnd());
    ASSERT_TRUE(window->FrameWindowExists());
    window->Show();
    Show(storage);
    EXPECT_EQ(Caption(), "Storage: Shelf");
}

TEST_F(PropertyWindowTest, APictureOfEveryPage) {
    auto* activity = Shape<ACTIVITY_NODE>("Inspect");
    auto* entity = Shape<ENTITY_NODE>("Parts", 3, 1);
    auto* storage = Shape<STORAGE_NODE>("Shelf", 5, 1);
    auto* link = Shape<LINK_NODE>("Sub1", 1, 3);
    // A routing drawn between two host shapes with both ends attached, unlike the loose
    // connections below.
    auto* routing = Line<PERCENT_RTG>(activity, storage);
    auto* unknown = Loose<UNKNOWN_CONN>(200, "loose");
    auto* signal = Loose<ORDER_SIG>(201, "reorder");
    struct Set {
        SYMBOL* symbol;
        // The position in the list is the page index, so an empty name also keeps the later names
        // in step: CONNLINK is the routing's page 3.
        std::vector<std::string> names;  // a picture per page, empty for pages of other sets
    } sets[] = {
        {activity, {"ACTGEN", "ACTBATCH", "ACTION", "ACTCOST", "ACTSHIFT", "ACTLINK"}},
        {entity, {"ENTGEN", "ENTCOST"}},
        {storage, {"STOGEN", ""}},
        {link, {"LNKGEN"}},
        {routing, {"", "RTGCOST", "", "CONNLINK"}},
        {unknown, {"UNKNOWN", ""}},
        {signal, {"SIGNAL"}},
    };
    for (const Set& set : sets) {
        Show(set.symbol);
        for (size_t i = 0; i < set.names.size(); ++i) {
            if (set.names[i].empty()) continue;
            // A page gets its window only when it becomes the active tab, so it is activated
            // before the picture is taken.
            Activate(static_cast<int>(i));
            Shot(set.names[i]);
        }
    }
}

}  // namespace
