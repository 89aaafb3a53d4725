// The resource and resource-connection pages under Wine: the name check, the availability radios
// with their enable rule and undo, the shift file, and the kind of a connection changed with its
// host line restyled.
#include "pages/win32/resource_pages.h"

#include "chart/node_symbols.h"
#include "chart/route_symbols.h"
#include "pages/win32/tests/page_fixture.h"
#include "platform/testing/temp_folder.h"
#include "platform/win32/winui/testing/dialog_controls.h"
#include "resources/page_ids.h"
#include "resources/resource_pages_ids.h"

namespace {

using pagetest::PageTest;
using tv::win::testing::ComboItems;
using tv::win::testing::FileDialogAnswerer;
namespace ui = tv::win::testing;

// Fixture for tests that begin with one resource, Clerk, already shown in the property sheet. A
// test drives the page controls and then reads the shape's fields directly, so a passing check
// means the edit reached the chart and not just the window.
class ResourcePagesTest : public PageTest {
protected:
    // The base set-up comes first because Shape, Show and chart belong to the fixture underneath.
    // The modified mark is cleared last: adding the shape may set it, and a later IsModified check
    // must speak for the test's own edits.
    void SetUp() override {
        PageTest::SetUp();
        resource = Shape<RESOURCE_NODE>("Clerk");
        Show(resource);
        chart->ClearModified();
    }
    RESOURCE_NODE* resource = nullptr;
};

// Two kinds of name correction are told apart by counting message boxes. Queue gains an underscore
// and raises a box, while the space in "front desk" is replaced without one, so the count stays at
// 1.
TEST_F(ResourcePagesTest, TheNameIsCheckedAndTheQuantityCommitted) {
    PPage& general = Page(0);
    EXPECT_EQ(Tabs(), (std::vector<std::string>{"General", "Availability", "Cost", "Shift"}));
    EXPECT_EQ(Selection(general, IDC_OBJECT_TYPE), 2);
    Type(general, IDC_OBJECT_NAME, "Queue");
    EXPECT_EQ(resource->name, "Queue_");
    // An assert rather than an expect, because the next line reads boxes[0] and an empty vector
    // has no such element.
    ASSERT_EQ(services.boxes.size(), 1u);
    EXPECT_EQ(services.boxes[0].caption, "Object Name Check");
    // The caption follows the corrected name that was stored, not the text that was typed.
    EXPECT_EQ(Caption(), "Resource: Queue_");
    Type(general, IDC_OBJECT_NAME, "front desk");
    EXPECT_EQ(resource->name, "front_desk");
    EXPECT_EQ(services.boxes.size(), 1u);
    Type(general, IDC_RES_QUANTITY, "3");
    EXPECT_EQ(resource->quantity, "3");
    EXPECT_TRUE(chart->IsModified());
    Shot("RESGEN");
}

TEST_F(ResourcePagesTest, TheRadiosChooseWhichControlsAreEnabledAndUndoPutsTheChoiceBack) {
    // Pages are numbered in tab order from 0: General, Availability, Cost, Shift.
    PPage& availability = Activate(1);
    EXPECT_TRUE(Enabled(availability, IDC_RES_PERCENT));
    EXPECT_FALSE(Enabled(availability, IDC_RES_BETWEEN));
    EXPECT_TRUE(ui::Checked(availability.m_hWnd, IDC_RES_BY_PERCENT));
    // From here the undo steps are counted: this click, the time between, its unit and the
    // interruption make four, which is the number of Undo clicks further down.
    Click(availability, IDC_RES_BY_TIME);
    EXPECT_EQ(resource->availType, 1);
    EXPECT_FALSE(Enabled(availability, IDC_RES_PERCENT));
    EXPECT_FALSE(Enabled(availability, IDC_RES_PERCENT_SIGN));
    for (int id : {IDC_RES_BETWEEN, IDC_RES_BETWEEN_UNIT, IDC_RES_INTERRUPTION, IDC_RES_INTERRUPTION_UNIT,
                   IDC_RES_BETWEEN_LABEL, IDC_RES_INTERRUPTION_LABEL}) {
        EXPECT_TRUE(Enabled(availability, id)) << id;
    }
    Type(availability, IDC_RES_BETWEEN, "E(60)");
    Choose(availability, IDC_RES_BETWEEN_UNIT, 2);
    Type(availability, IDC_RES_INTERRUPTION, "10");
    EXPECT_EQ(resource->timeBetween.value, "E(60)");
    EXPECT_EQ(resource->timeBetween.unit, 2);
    EXPECT_EQ(resource->interruptionTime.value, "10");
    Shot("RESAVAIL");
    // Four steps undone: the radio choice comes back last; the enable rule waits for the next click.
    for (int i = 0; i < 4; ++i) Click(availability, IDC_PAGE_UNDO);
    EXPECT_EQ(resource->availType, 0);
    EXPECT_TRUE(ui::Checked(availability.m_hWnd, IDC_RES_BY_PERCENT));
    EXPECT_FALSE(ui::Checked(availability.m_hWnd, IDC_RES_BY_TIME));
    // Undo also moves the focus to the control whose value it restored, here the percent radio.
    EXPECT_EQ(::GetFocus(), Item(availability, IDC_RES_BY_PERCENT));
    // Still disabled from the click on the time radio, although the percent radio is checked
    // again. Undo restores the value without running the enable rule.
    EXPECT_FALSE(Enabled(availability, IDC_RES_PERCENT));
    // Another resource brings its own rule.
    auto* other = Shape<RESOURCE_NODE>("Porter", 3, 1);
    // The same page object is used for Porter as for Clerk, so the enabled states left over from
    // Clerk have to be worked out afresh when another resource is shown.
    Show(other);
    EXPECT_TRUE(Enabled(availability, IDC_RES_PERCENT));
    EXPECT_FALSE(Enabled(availability, IDC_RES_BETWEEN));
}

TEST_F(ResourcePagesTest, CostsAndTheShiftFileWithBrowseMarkingTheChart) {
    PPage& cost = Activate(2);
    Type(cost, IDC_RES_HOURLY_COST, "12.5");
    Type(cost, IDC_RES_COST_PER_USE, "2");
    EXPECT_EQ(resource->hourlyCost, "12.5");
    EXPECT_EQ(resource->costPerUse, "2");
    Shot("RESCOST");

    PPage& shift = Activate(3);
    EXPECT_FALSE(Enabled(shift, IDC_SHIFT_INTERRUPT));
    // The field needs the focus now so that moving to Browse later makes it lose the focus and
    // commit.
    Focus(Item(shift, IDC_SHIFT_FILE));
    ::SetWindowTextA(Item(shift, IDC_SHIFT_FILE), "w");
    // The focus has not moved since the text was set, so the rule follows the text change itself
    // and does not wait for the commit.
    EXPECT_TRUE(Enabled(shift, IDC_SHIFT_INTERRUPT));  // at once, as the text changes
    ::SetWindowTextA(Item(shift, IDC_SHIFT_FILE), "");
    EXPECT_FALSE(Enabled(shift, IDC_SHIFT_INTERRUPT));
    // The file name lets go (its commit marks the chart) before the mark is cleared; the
    // interrupt box is disabled now and cannot take the focus.
    Focus(Item(shift, IDC_BROWSE));
    chart->ClearModified();
    TempFolder folder;
    // The space in the name checks that the path comes back whole, from the dialog through to the
    // saved chart.
    const std::string chosen = folder.Path("clerk week.sft");
    ::CloseHandle(::CreateFileA(chosen.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
    {
        // The answerer has to exist before the click, since the file dialog is modal and Click
        // would not return until something answered it. The inner block ends its life before the
        // file is deleted.
        FileDialogAnswerer answerer(chosen);
        Click(shift, IDC_BROWSE);
        EXPECT_TRUE(answerer.Answered());
    }
    ::DeleteFileA(chosen.c_str());
    // The file has been deleted by now, so these checks compare the stored path as plain text. The
    // full path is kept, folder included.
    EXPECT_EQ(resource->shiftFile, chosen);
    EXPECT_EQ(Text(shift, IDC_SHIFT_FILE), chosen);
    EXPECT_TRUE(Enabled(shift, IDC_SHIFT_INTERRUPT));
    EXPECT_TRUE(chart->IsModified());  // Browse stored a value
    Click(shift, IDC_SHIFT_INTERRUPT);
    EXPECT_EQ(resource->interruptActivity, 1);
    Click(shift, IDC_SHIFT_CREATE);
    EXPECT_EQ(session.shiftEditors, 1);
    Shot("RESSHIFT");

    // The values are read back from a second chart, so the symbol is looked up by id; the resource
    // pointer belongs to the first chart.
    std::unique_ptr<CHART> saved = Saved();
    RESOURCE_NODE* read = saved->FindSymbol(resource->GetId())->AsResourceNode();
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->shiftFile, chosen);
    EXPECT_EQ(read->hourlyCost, "12.5");
}

// Changing the type puts a new object in the chart under the old id. The test therefore holds on
// to the id and looks the symbol up again after a change.
TEST_F(ResourcePagesTest, AGetAndFreeTurnedFreeIsReplacedAndItsHostLineRestyled) {
    auto* activity = Shape<ACTIVITY_NODE>("Desk", 3, 1);
    auto* connection = Line<GET_FREE_RES>(resource, activity);
    const std::uint32_t id = connection->GetId();
    Show(connection);
    PPage& general = Page(0);
    EXPECT_EQ(ComboItems(general.m_hWnd, IDC_RCONN_TYPE), (std::vector<std::string>{"Get and Free", "Get", "Free"}));
    EXPECT_FALSE(Visible(general, IDC_RCONN_ALTERNATE));
    Type(general, IDC_RCONN_QUANTITY, "2");
    Type(general, IDC_RCONN_PRIORITY, "150");  // the range is a label only
    Click(general, IDC_RCONN_RESPOND);
    EXPECT_EQ(connection->quantity, "2");
    EXPECT_EQ(connection->priority, "150");
    EXPECT_EQ(connection->respondImmediately, 1);
    Shot("GETFREE");
    // Index 2 in the list checked above. After this call the connection pointer must not be used,
    // as the symbol it named has been replaced.
    Choose(general, IDC_RCONN_TYPE, 2);  // "Free"
    SYMBOL* fresh = chart->FindSymbol(id);
    ASSERT_EQ(fresh->GetType(), SYMBOL::ST_FREE_RES);
    // The quantity typed on the old object has been carried over to its replacement.
    EXPECT_EQ(fresh->AsResourceConn()->quantity, "2");
    // A free connection out of a resource is drawn from the resource's side.
    EXPECT_EQ(control->Str("LineInfo", {static_cast<long>(id)}).substr(0, 6), "3|0|9|");
    // The caption and page are looked at after an idle pass, which gives the sheet its chance to
    // catch up with the replaced symbol.
    IdlePass();
    EXPECT_EQ(Caption(), "Free Resource: ");
    Shot("FREE");
    // The page is fetched again instead of reusing general, which was obtained for the replaced
    // connection.
    Choose(Page(0), IDC_RCONN_TYPE, 1);  // "Get"
    IdlePass();
    EXPECT_EQ(chart->FindSymbol(id)->GetType(), SYMBOL::ST_GET_KEEP_RES);
    Shot("GETKEEP");
}

// An alternate has one entry in its type list and the combo is disabled, so its kind cannot be
// changed here; the quantity still can.
TEST_F(ResourcePagesTest, AnAlternateResourceOffersOnlyItsOwnKind) {
    auto* activity = Shape<ACTIVITY_NODE>("Desk", 3, 1);
    auto* first = Line<GET_FREE_RES>(resource, activity);
    auto* alternate = Loose<ALTERNATE_RES>(first->GetId() + 1000);
    Show(alternate);
    PPage& general = Page(0);
    EXPECT_EQ(ComboItems(general.m_hWnd, IDC_RCONN_TYPE), std::vector<std::string>{"Alternate"});
    EXPECT_EQ(Selection(general, IDC_RCONN_TYPE), 0);
    EXPECT_FALSE(Enabled(general, IDC_RCONN_TYPE));
    Type(general, IDC_RCONN_QUANTITY, "4");
    EXPECT_EQ(alternate->quantity, "4");
    Click(general, IDC_PAGE_HELP);
    // Comparing the whole vector also proves that one click asked for help once.
    EXPECT_EQ(session.helpIds, std::vector<int>{106});
    Shot("ALTRES");
}

}  // namespace
