// The attributes and variables editor run modally: the two pages, names checked as they are
// left and when the sheet closes, the name table kept in step, the logic builder refreshed
// however the sheet ends, and the chart data file holding the edits after a save.
#include "pages/win32/attr_var_sheet.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chart/chart.h"
#include "pages/win32/definition_sheets.h"
#include "pages/win32/tests/sheet_test_support.h"
#include "platform/testing/temp_folder.h"
#include "resources/attr_var_sheet_ids.h"
#include "session/reserved_words.h"

using namespace tv::win::testing;

namespace {

// Fixture with a chart that has one variable of its own, Rate = 3, already in the name table. The
// tests run the sheet with DoModal, which blocks, so the typing and clicking is given to
// ModalSteps beforehand and the results are checked once the sheet has closed.
class AttrVarSheetTest : public pagetest::SheetTest {
protected:
    void SetUp() override {
        SheetTest::SetUp();
        // The tests type "Queue", "queue" and "Random" and expect them to be recognised as
        // reserved, so the words have to be loaded first.
        LoadReservedWords();
        auto* rate = new VARIABLE_ITEM;
        rate->name = "Rate";
        rate->value = "3";
        chart.options.variables.Add(rate);
        // Comes after Add, so that Rate is among the names entered in the table and a second
        // "rate" can be refused. The logic builder is not refreshed here, and one test relies on
        // finding it empty.
        chart.options.RegisterNames(chart);
    }
    // The names the logic builder offers in a category.
    std::vector<std::string> BuilderNames(int category) {
        std::vector<std::string> names;
        // Read from the builder and not from the variables themselves, so a builder that was not
        // refreshed shows up as a difference.
        LBLIST<BUILDER_ITEM>& items = chart.options.builder.GetCategory(category);
        for (std::uint32_t i = 0; i < items.GetCount(); ++i) names.push_back(items.GetAt(i)->name.str());
        return names;
    }
    // A name typed and the focus moved on, as a person does it.
    static void TypeName(VARTAB& page, const char* name, int nextControl) {
        // A name is checked when its edit loses the focus, so the edit must have the focus before
        // the text is set. With "Queue" typed, the move to the next control is what turns it into
        // "Queue_".
        Focus(page.m_hWnd, IDC_VAR_NAME);
        SetText(page.m_hWnd, IDC_VAR_NAME, name);
        Focus(page.m_hWnd, nextControl);
    }

    // Declared before the chart on purpose: members are built in this order and destroyed in
    // reverse, so the folder exists when the chart takes its path and is still there when the
    // chart goes.
    TempFolder folder;
    CHART chart{folder.Path("plant").c_str()};
};

TEST_F(AttrVarSheetTest, OpensOnTheAttributesWhoseBuiltInsMoveButKeepTheirNames) {
    // The last argument is the page to open on, 0 for the attributes and 1 for the variables.
    LOGICSHEET sheet(chart.options, chart.names, "Attributes & Variables", &owner, 0);
    std::vector<std::string> tabs, lines, types;
    // Each flag starts at the opposite of what is expected, so a step that does not run cannot
    // pass unnoticed.
    bool nameEnabled = true, deleteEnabled = true, typeEnabled = true, valueShown = true, upEnabled = true,
         downEnabled = false, descriptorsShown = true, shots = false;
    ModalSteps steps({[&] {
        HWND page = sheet.attributes.m_hWnd;
        tabs = Tabs(sheet);
        lines = ListLines(page, IDC_VAR_LIST);
        types = ComboItems(page, IDC_VAR_TYPE);
        // The first line is selected, which is why moving up must be off and moving down on.
        SelectListLine(page, IDC_VAR_LIST, 0);  // "Name", built in
        nameEnabled = Enabled(page, IDC_VAR_NAME);
        deleteEnabled = Enabled(page, IDC_VAR_DELETE);
        typeEnabled = Enabled(page, IDC_VAR_TYPE);
        // Joined with "or" because the expectation is false: neither the value nor its label may
        // be visible.
        valueShown = Visible(page, IDC_VAR_VALUE) || Visible(page, IDC_VAR_VALUE_LABEL);
        descriptorsShown = Visible(page, IDC_VAR_DESCRIPTORS);
        upEnabled = Enabled(page, IDC_VAR_MOVE_UP);
        downEnabled = Enabled(page, IDC_VAR_MOVE_DOWN);
        shots = Shot(sheet, "attributes_page.png");
        Click(page, IDC_VAR_MOVE_DOWN);
        sheet.SetActivePage(1);
        // The call stands before "&& shots" so that the second picture is taken even if the first
        // one failed, while the first failure is still remembered.
        shots = Shot(sheet, "variables_page.png") && shots;
        PostKey(VK_ESCAPE);
    }});
    // Esc ends the sheet with IDCANCEL but rolls nothing back: the move made before it is still
    // there in the check of the attribute at index 1.
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
    EXPECT_FALSE(steps.WatchdogFired());
    EXPECT_EQ(tabs, (std::vector<std::string>{"Entity Attributes", "Global Variables"}));
    // Copied before the move, so this is the order the attributes start in, with "Name" first.
    EXPECT_EQ(lines, (std::vector<std::string>{"Name", "Cost", "VATime", "ID", "CycleStart"}));
    EXPECT_EQ(types, (std::vector<std::string>{"Integer", "Real", "Descriptive"}));
    EXPECT_FALSE(nameEnabled);
    EXPECT_FALSE(deleteEnabled);
    EXPECT_FALSE(typeEnabled);
    EXPECT_FALSE(valueShown);
    EXPECT_FALSE(descriptorsShown);
    EXPECT_FALSE(upEnabled);
    EXPECT_TRUE(downEnabled);
    EXPECT_TRUE(shots) << "screenshots not written";
    EXPECT_STREQ(chart.options.attributes.GetAt(1)->name, "Name");
    // The lists belong to the chart and outlive the sheet, so they must have let go of its list
    // boxes.
    EXPECT_EQ(chart.options.attributes.listBox, nullptr);
    EXPECT_EQ(chart.options.variables.listBox, nullptr);
}

// New, rename, a reserved word, a name that is taken, Descriptive, move and delete, with the
// chart data file read back after a save.
TEST_F(AttrVarSheetTest, TheVariablesAreEditedInPlaceAndTheDataFileHoldsThem) {
    LOGICSHEET sheet(chart.options, chart.names, "Attributes & Variables", &owner, 0);
    std::vector<std::string> linesAfterNew, linesAfterMove, lines;
    std::string valueOfNew;
    bool descriptorsShown = false, descriptorsHiddenAgain = false;
    ModalSteps steps({[&] {
                          // A property sheet creates a page's window when the page is first shown,
                          // so the switch has to come before the page's handle is read.
                          sheet.SetActivePage(1);
                          HWND page = sheet.variables.m_hWnd;
                          Click(page, IDC_VAR_NEW);
                          Click(page, IDC_VAR_NEW);
                          linesAfterNew = ListLines(page, IDC_VAR_LIST);
                          valueOfNew = Text(page, IDC_VAR_VALUE);
                          TypeName(sheet.variables, "Queue", IDC_VAR_VALUE);  // reserved
                          SetText(page, IDC_VAR_VALUE, "7");
                          // Moves the focus out of the value edit before another line is selected,
                          // so that the 7 belongs to the item it was typed for.
                          Focus(page, IDC_VAR_LIST);
                          SelectListLine(page, IDC_VAR_LIST, 1);
                          TypeName(sheet.variables, "rate", IDC_VAR_LIST);  // Rate's, in other letters
                          // A space is not refused but replaced: the item becomes "batch_size",
                          // with no message.
                          TypeName(sheet.variables, "batch size", IDC_VAR_TYPE);
                          // Type 2 is Descriptive, which brings up the descriptors edit; type 1,
                          // Real, hides it again.
                          SelectComboItem(page, IDC_VAR_TYPE, 2);
                          descriptorsShown = Visible(page, IDC_VAR_DESCRIPTORS);
                          SetText(page, IDC_VAR_DESCRIPTORS, "SMALL\r\nLARGE");
                          SelectComboItem(page, IDC_VAR_TYPE, 1);
                          descriptorsHiddenAgain = !Visible(page, IDC_VAR_DESCRIPTORS);
                          Click(page, IDC_VAR_MOVE_UP);
                          linesAfterMove = ListLines(page, IDC_VAR_LIST);
                          SelectListLine(page, IDC_VAR_LIST, 0);  // batch_size
                          Click(page, IDC_VAR_DELETE);
                          lines = ListLines(page, IDC_VAR_LIST);
                          // Typed, then Enter: the name is checked before the sheet closes.
                          SelectListLine(page, IDC_VAR_LIST, 1);
                          // The selected item is Queue_ by now, as batch_size has been deleted.
                          // The focus stays in the edit, so the check of "RATE" can only come from
                          // the Enter in the next step.
                          Focus(page, IDC_VAR_NAME);
                          SetText(page, IDC_VAR_NAME, "RATE");
                      },
                      [&] { PostKey(VK_RETURN); }});
    // The refused "RATE" does not keep the sheet open: the item gets its old name back, and with
    // no two names alike the sheet ends with IDOK.
    EXPECT_EQ(sheet.DoModal(), IDOK);
    EXPECT_FALSE(steps.WatchdogFired());
    EXPECT_EQ(linesAfterNew, (std::vector<std::string>{"Rate = 3", "UnNamed = 0", "UnNamed = 0"}));
    EXPECT_EQ(valueOfNew, "0");
    EXPECT_TRUE(descriptorsShown);
    EXPECT_TRUE(descriptorsHiddenAgain);
    EXPECT_EQ(linesAfterMove, (std::vector<std::string>{"batch_size = 0", "Rate = 3", "Queue_ = 7"}));
    EXPECT_EQ(lines, (std::vector<std::string>{"Rate = 3", "Queue_ = 7"}));
    // The messages quote each name as it was typed, in the order of typing. The third belongs to
    // the Enter.
    EXPECT_EQ(HostMessages(),
              (std::vector<std::string>{"'Queue' is a Tallyvorence reserved word.  An underscore been added to avoid conflicts.",
                                        "'rate' is the name of another Tallyvorence element.  Please use a different name.",
                                        "'RATE' is the name of another Tallyvorence element.  Please use a different name."}));
    EXPECT_EQ(services.boxes.size(), 0u);
    // The builder lists the variables as they stand, however the sheet ended.
    EXPECT_EQ(BuilderNames(LOGIC_BUILDER::VARIABLES), (std::vector<std::string>{"Rate", "Queue_"}));
    EXPECT_TRUE(chart.options.modified);
    // The table follows the list: a deleted variable's name is gone, and the refused attempts at
    // "rate" and "RATE" have not entered Rate a second time.
    EXPECT_EQ(chart.names.Count("batch_size"), 0);
    EXPECT_EQ(chart.names.Count("Queue_"), 1);
    EXPECT_EQ(chart.names.Count("Rate"), 1);

    chart.SaveData();
    // A second chart on the same path, filled only by LoadData, so what it holds must have come
    // from the file.
    CHART loaded(folder.Path("plant").c_str());
    loaded.LoadData();
    ASSERT_EQ(loaded.options.variables.GetCount(), 2u);
    EXPECT_STREQ(loaded.options.variables.GetAt(0)->name, "Rate");
    EXPECT_STREQ(loaded.options.variables.GetAt(1)->name, "Queue_");
    EXPECT_STREQ(loaded.options.variables.GetAt(1)->value, "7");
    EXPECT_EQ(loaded.options.variables.GetAt(1)->userDefined, 1);
}

// A name of a fresh item, an empty one: given back with their messages. Two items sharing a name
// keep "&Close" from ending the sheet, which says the name; once renamed, it closes.
TEST_F(AttrVarSheetTest, DuplicateAndEmptyNamesAreRefusedAndCloseWaitsForOwnNames) {
    LOGICSHEET sheet(chart.options, chart.names, "Attributes & Variables", &owner, 1);
    std::vector<std::string> namesAfterRefusals, refusals, messagesAtClose;
    bool openAfterClose = false;
    ModalSteps steps({[&] {
                          HWND page = sheet.variables.m_hWnd;
                          Click(page, IDC_VAR_NEW);
                          SelectListLine(page, IDC_VAR_LIST, 0);  // Rate
                          TypeName(sheet.variables, "unnamed", IDC_VAR_VALUE);
                          TypeName(sheet.variables, "", IDC_VAR_VALUE);
                          namesAfterRefusals = ListLines(page, IDC_VAR_LIST);
                          // Reading the messages also clears them, so the next call returns only
                          // what came after this point. The check of the closing message depends
                          // on that.
                          refusals = HostMessages();
                          SelectListLine(page, IDC_VAR_LIST, 1);
                          // Now two items are called "UnNamed", the state in which the sheet must
                          // not close.
                          Click(page, IDC_VAR_NEW);
                          Click(page, IDOK);
                          // Taken right after the click, while the step still runs: the sheet must
                          // be visible and must still have a current page.
                          openAfterClose = ::IsWindowVisible(sheet.m_hWnd) && PropSheet_GetCurrentPageHwnd(sheet.m_hWnd);
                          messagesAtClose = HostMessages();
                          TypeName(sheet.variables, "Total", IDC_VAR_VALUE);
                      },
                      [&] { Click(sheet.variables.m_hWnd, IDOK); }});
    EXPECT_EQ(sheet.DoModal(), IDOK);
    EXPECT_FALSE(steps.WatchdogFired());
    EXPECT_EQ(namesAfterRefusals, (std::vector<std::string>{"Rate = 3", "UnNamed = 0"}));
    EXPECT_EQ(refusals, (std::vector<std::string>{
                            "'unnamed' is the name of another Tallyvorence element.  Please use a different name.",
                            "A Tallyvorence element needs a name.  Please enter a name."}));
    EXPECT_TRUE(openAfterClose);
    EXPECT_EQ(messagesAtClose, std::vector<std::string>{
                                   "'UnNamed' is the name of more than one Tallyvorence element.  Please give each a different name."});
    EXPECT_TRUE(HostMessages().empty());
    ASSERT_EQ(chart.options.variables.GetCount(), 3u);
    EXPECT_STREQ(chart.options.variables.GetAt(0)->name, "Rate");
    EXPECT_STREQ(chart.options.variables.GetAt(2)->name, "Total");
    EXPECT_EQ(chart.names.Count("Rate"), 1);
    EXPECT_EQ(chart.names.Count("unnamed"), 0);
    EXPECT_EQ(chart.options.variables.listBox, nullptr);
}

// Whichever way the sheet ends, the names are checked and the builder shows them.
TEST_F(AttrVarSheetTest, TheCloseBoxAndTheApplicationsRunRefreshTheBuilderToo) {
    EXPECT_EQ(BuilderNames(LOGIC_BUILDER::VARIABLES), std::vector<std::string>{});  // not refreshed since
    ModalSteps steps({[&] {
                          for (HWND dialog : ThreadDialogs()) {
                              // RunAttributesVariablesDialog makes its own sheet, so the test has
                              // to find it. FromHandlePermanent gives only objects already
                              // attached to a window, never a temporary wrapper, and the cast
                              // yields null for anything that is not this sheet.
                              auto* sheet = dynamic_cast<LOGICSHEET*>(CWnd::FromHandlePermanent(dialog));
                              if (!sheet) continue;
                              sheet->SetActivePage(1);
                              Click(sheet->variables.m_hWnd, IDC_VAR_NEW);
                              Focus(sheet->variables.m_hWnd, IDC_VAR_NAME);
                              SetText(sheet->variables.m_hWnd, IDC_VAR_NAME, "Count");
                              // The command the close box sends. The focus is still in the name
                              // edit, so "Count" has not been stored by moving on.
                              sheet->SendMessage(WM_SYSCOMMAND, SC_CLOSE, 0);
                          }
                      }});
    RunAttributesVariablesDialog(chart.options, chart.names, "Attributes & Variables", &owner);
    EXPECT_FALSE(steps.WatchdogFired());
    // The builder was empty before the run, so both names prove that it was refreshed, Rate
    // included.
    EXPECT_EQ(BuilderNames(LOGIC_BUILDER::VARIABLES), (std::vector<std::string>{"Rate", "Count"}));
    EXPECT_EQ(chart.names.Count("Count"), 1);
    EXPECT_TRUE(HostMessages().empty());
}

// Esc with a name still typed in its edit: what reaches the item is checked like any name.
TEST_F(AttrVarSheetTest, EscWithANameStillInItsEditStoresItChecked) {
    LOGICSHEET sheet(chart.options, chart.names, "Attributes & Variables", &owner, 1);
    ModalSteps steps({[&] {
                          Click(sheet.variables.m_hWnd, IDC_VAR_NEW);
                          Focus(sheet.variables.m_hWnd, IDC_VAR_NAME);
                          // The focus is left in the edit, so the Esc in the next step arrives
                          // before anything has checked the name.
                          SetText(sheet.variables.m_hWnd, IDC_VAR_NAME, "queue");
                      },
                      [&] { PostKey(VK_ESCAPE); }});
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
    EXPECT_FALSE(steps.WatchdogFired());
    // Cancelling keeps the new item; only its name is still to be settled.
    ASSERT_EQ(chart.options.variables.GetCount(), 2u);
    // The edit lets go of the focus as the sheet goes: the name is stored and checked then.
    EXPECT_STREQ(chart.options.variables.GetAt(1)->name, "queue_");
    EXPECT_EQ(HostMessages(), std::vector<std::string>{
                                  "'queue' is a Tallyvorence reserved word.  An underscore been added to avoid conflicts."});
    // Only the corrected name may be in the table, not the text as it was typed.
    EXPECT_EQ(chart.names.Count("queue_"), 1);
    EXPECT_EQ(chart.names.Count("queue"), 0);
    EXPECT_EQ(chart.options.variables.listBox, nullptr);
    EXPECT_TRUE(chart.options.modified);
}

// "&Close" as a command and a page left while the focus is still in the name edit: no kill-focus
// comes first, and still the name is checked before it is stored.
TEST_F(AttrVarSheetTest, CloseOrLeavingThePageWithTheFocusInTheNameChecksIt) {
    for (const bool close : {true, false}) {
        SCOPED_TRACE(close ? "close" : "leave");
        // Both turns work on the same chart, so each needs a reserved word of its own: the first
        // leaves "Queue_" behind, and typing "Queue" again would run into it.
        const std::string typed = close ? "Queue" : "Random";
        // Empties the messages, so that the check at the end of the turn sees only its own.
        HostMessages();
        LOGICSHEET sheet(chart.options, chart.names, "Attributes & Variables", &owner, 1);
        ModalSteps steps({[&] {
            HWND page = sheet.variables.m_hWnd;
            Click(page, IDC_VAR_NEW);
            Focus(page, IDC_VAR_NAME);
            SetText(page, IDC_VAR_NAME, typed.c_str());
            // The command is sent straight to the page because a real click would first move the
            // focus to the button, and the name would be checked by that route instead.
            if (close) {
                ::SendMessageA(page, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(::GetDlgItem(page, IDOK)));
            } else {
                sheet.SetActivePage(0);
                PostKey(VK_ESCAPE);
            }
        }});
        EXPECT_EQ(sheet.DoModal(), close ? IDOK : IDCANCEL);
        EXPECT_FALSE(steps.WatchdogFired());
        // New items go to the end of the list, so the last one is this turn's, also in the second
        // turn, where "Queue_" stands before it.
        EXPECT_EQ(chart.options.variables.GetAt(chart.options.variables.GetCount() - 1)->name.str(), typed + "_");
        EXPECT_EQ(HostMessages(), std::vector<std::string>{"'" + typed +
                                                           "' is a Tallyvorence reserved word.  An underscore been added to avoid conflicts."});
        EXPECT_EQ(chart.names.Count(typed.c_str()), 0);
        EXPECT_EQ(chart.names.Count((typed + "_").c_str()), 1);
    }
}

}  // namespace
