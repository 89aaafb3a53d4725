// The Options sheet run modally over its owner: its pages show and store the chart's options,
// letters in "Re&plications:" keep it open, leaving a page stores and marks what it holds.
#include "pages/win32/options_sheet.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chart/general_options.h"
#include "pages/win32/definition_sheets.h"
#include "pages/win32/tests/sheet_test_support.h"
#include "platform/testing/temp_folder.h"
#include "resources/options_sheet_ids.h"

using namespace tv::win::testing;

namespace {

// Drives the modal options sheet from inside its own message loop. A test fills the options, sets
// up a sheet or calls the function that makes one, and queues its actions as steps, because the
// modal call blocks until a step or a key ends the sheet. The steps work the page controls and
// copy what they see into locals, and the checks on those locals come after the modal call has
// returned. The options object is shared by the test and the pages, so what a page stored can be
// read there even when the sheet ended with Cancel.
class OptionsSheetTest : public pagetest::SheetTest {
protected:
    GENERAL_OPTIONS options;
};

TEST_F(OptionsSheetTest, TheRunPageShowsTheOptionsAndCloseStoresAndMarksThem) {
    options.runLength = RUN_TIME("40", RUN_TIME::HR);
    options.replications = 3;
    // The two unit lists number their entries differently: the report list starts with Sec, so 2
    // selects Hrs here, while the run list starts with min and has hr at 1.
    options.timeUnit = 2;
    options.showScoreboard = 0;
    OPTIONSDLG sheet(options, "Options", &owner, 0);
    std::vector<std::string> tabs, runUnits, reportUnits;
    std::string length, replications;
    int runUnit = -1, reportUnit = -1;
    // These start as the opposite of what is expected, so a step that never ran makes the checks
    // fail.
    bool animation = false, scoreboard = true, shots = false;
    ModalSteps steps({[&] {
        HWND run = sheet.run.m_hWnd;
        tabs = Tabs(sheet);
        runUnits = ComboItems(run, IDC_OPT_RUN_UNIT);
        reportUnits = ComboItems(run, IDC_OPT_REPORT_UNIT);
        length = Text(run, IDC_OPT_RUN_LENGTH);
        replications = Text(run, IDC_OPT_REPLICATIONS);
        runUnit = ComboSelection(run, IDC_OPT_RUN_UNIT);
        reportUnit = ComboSelection(run, IDC_OPT_REPORT_UNIT);
        animation = Checked(run, IDC_OPT_SHOW_ANIMATION);
        scoreboard = Checked(run, IDC_OPT_SHOW_SCOREBOARD);
        shots = Shot(sheet, "options_run.png");
        sheet.SetActivePage(1);
        // The new picture comes first in the expression, so it is still taken when an earlier one
        // failed, and one failure keeps the result false.
        shots = Shot(sheet, "options_files.png") && shots;
        sheet.SetActivePage(2);
        shots = Shot(sheet, "options_graphics.png") && shots;
        sheet.SetActivePage(0);
        // Cleared after the tour of the tabs, since leaving a page can store and mark; the 1
        // checked at the end then comes from what follows.
        options.modified = 0;
        // Nothing is stored yet. The unit is then set with CB_SETCURSEL, which sends the page no
        // CBN_SELCHANGE, so the new unit reaches the options only if the page reads its controls.
        SetText(run, IDC_OPT_RUN_LENGTH, "8");
        ::SendDlgItemMessageA(run, IDC_OPT_RUN_UNIT, CB_SETCURSEL, 2, 0);
        SetText(run, IDC_OPT_REPLICATIONS, "12");
        Click(run, IDC_OPT_DISABLE_SUBPROCESSES);
        Click(run, IDOK);
    }});
    EXPECT_EQ(sheet.DoModal(), IDOK);
    EXPECT_FALSE(steps.WatchdogFired());
    EXPECT_EQ(tabs, (std::vector<std::string>{"Run", "Files", "Graphics"}));
    EXPECT_EQ(runUnits, (std::vector<std::string>{"min", "hr", "day"}));
    EXPECT_EQ(reportUnits, (std::vector<std::string>{"Sec", "Min", "Hrs", "Days"}));
    EXPECT_EQ(length, "40");
    EXPECT_EQ(replications, "3");
    EXPECT_EQ(runUnit, 1);
    EXPECT_EQ(reportUnit, 2);
    EXPECT_TRUE(animation);
    EXPECT_FALSE(scoreboard);
    EXPECT_TRUE(shots) << "screenshots not written";
    EXPECT_STREQ(options.runLength.value, "8");
    // Entry 2 of the run list is day, and the stored unit code equals the list index.
    EXPECT_EQ(options.runLength.unit, 2);
    EXPECT_EQ(options.replications, 12);
    EXPECT_EQ(options.disableSubprocesses, 1);
    EXPECT_EQ(options.modified, 1);
    // A modal sheet disables its owner while it runs; an owner left disabled would no longer take
    // input.
    EXPECT_TRUE(owner.IsWindowEnabled());
}

// Both ways out of the page are tried with letters in the field, Close first and then a tab
// change. Each must bring up the message and leave the Run page active, until a number is typed
// and Close goes through.
TEST_F(OptionsSheetTest, LettersInReplicationsShowTheIntegerMessageAndKeepTheSheetAndThePage) {
    OPTIONSDLG sheet(options, "Options", &owner, 0);
    // Made before DoModal, because the message box opens in the middle of a step and holds up that
    // step until it is answered.
    MessageBoxAnswerer answerer;
    bool openAfterClose = false;
    int pageAfterTab = -1;
    ModalSteps steps({[&] {
                          SetText(sheet.run.m_hWnd, IDC_OPT_REPLICATIONS, "abc");
                          Click(sheet.run.m_hWnd, IDOK);
                      },
                      [&] {
                          openAfterClose = ::IsWindowVisible(sheet.m_hWnd) != FALSE;
                          // The field still holds "abc", so the Run page refuses to be left: this
                          // causes the second message, and the active index stays 0.
                          sheet.SetActivePage(1);
                      },
                      [&] {
                          pageAfterTab = sheet.GetActiveIndex();
                          SetText(sheet.run.m_hWnd, IDC_OPT_REPLICATIONS, "4");
                          Click(sheet.run.m_hWnd, IDOK);
                      }});
    EXPECT_EQ(sheet.DoModal(), IDOK);
    EXPECT_FALSE(steps.WatchdogFired());
    EXPECT_TRUE(openAfterClose);
    EXPECT_EQ(pageAfterTab, 0);
    // An ASSERT, because the next check indexes the list. One message belongs to Close and one to
    // the tab change.
    ASSERT_EQ(answerer.Seen().size(), 2u);
    EXPECT_EQ(answerer.Seen()[0].text, "Please enter an integer.");
    EXPECT_EQ(options.replications, 4);
}

// A refused Close has stored the fields exchanged before Replications: Esc then keeps them, and
// they count as a change of the options, or the next save would drop them.
TEST_F(OptionsSheetTest, WhatARefusedCloseStoredIsKeptAndMarkedAfterEsc) {
    // The value that must survive: "many" cannot be converted, so 2 is still there at the end.
    options.replications = 2;
    OPTIONSDLG sheet(options, "Options", &owner, 0);
    MessageBoxAnswerer answerer;
    int modifiedAfterRefusal = -1;
    ModalSteps steps({[&] {
                          // Cleared once the sheet is up, so the mark read in the next step can
                          // only come from the refused Close.
                          options.modified = 0;
                          SetText(sheet.run.m_hWnd, IDC_OPT_RUN_LENGTH, "9");
                          SetText(sheet.run.m_hWnd, IDC_OPT_REPLICATIONS, "many");
                          Click(sheet.run.m_hWnd, IDOK);
                      },
                      [&] {
                          // Read before Esc is posted, which shows that the refused Close set the
                          // mark and not the cancelling.
                          modifiedAfterRefusal = options.modified;
                          PostKey(VK_ESCAPE);
                      }});
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
    EXPECT_FALSE(steps.WatchdogFired());
    ASSERT_EQ(answerer.Seen().size(), 1u);
    EXPECT_EQ(answerer.Seen()[0].text, "Please enter an integer.");
    EXPECT_EQ(modifiedAfterRefusal, 1);
    EXPECT_STREQ(options.runLength.value, "9");
    EXPECT_EQ(options.replications, 2);
    EXPECT_EQ(options.modified, 1);
}

// Leaving the Run tab stores it; Esc then ends the sheet, and what the tab stored stays and
// counts as a change of the options.
TEST_F(OptionsSheetTest, EscAfterATabSwitchKeepsAndMarksWhatTheTabStored) {
    OPTIONSDLG sheet(options, "Options", &owner, 0);
    ModalSteps steps({[&] {
                          SetText(sheet.run.m_hWnd, IDC_OPT_RUN_LENGTH, "72");
                          sheet.SetActivePage(1);
                          // Not the file name, whose store on letting go would mark the options too.
                          Focus(sheet.files.m_hWnd, IDC_OPT_EXT_FILES);
                      },
                      [&] { PostKey(VK_ESCAPE); }});
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
    EXPECT_FALSE(steps.WatchdogFired());
    EXPECT_STREQ(options.runLength.value, "72");
    EXPECT_EQ(options.modified, 1);
    // The tab switch brought up the Files page, whose list box the options can point to. The
    // options outlive the sheet, so the pointer must be null again once the window is gone.
    EXPECT_EQ(options.extFiles.listBox, nullptr);
}

// Entries 0 and 1 are the default shift files and entry 2 is the arrival file added here. The
// steps edit entry 0 by hand, look at entry 2, and give entry 1 its name through Browse.
TEST_F(OptionsSheetTest, TheFilesPageEditsTheExternalFiles) {
    auto* arrivals = new EXT_FILE(EF_ARRIVAL_FILE);
    arrivals->fileName = "C:\\data\\orders.txt";
    options.extFiles.Add(arrivals);  // after the two default shift files
    // Entry 0 is the current one when the page opens, so the first name typed and the Interrupt
    // click go to it.
    options.extFiles.current = 0;
    TempFolder folder;
    // An empty file is created at this path before the sheet opens, so the name given to the file
    // dialog is that of an existing file.
    const std::string chosen = folder.Path("tv weekdays.sft");
    ::CloseHandle(::CreateFileA(chosen.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
    OPTIONSDLG sheet(options, "Options", &owner, 1);
    std::vector<std::string> lines, linesAfter;
    bool shiftShown = false, interruptShown = false, shiftHiddenForArrivals = true, interruptHiddenForArrivals = true;
    std::string arrivalName, focusedText;
    int modifiedAfterBrowse = -1;
    FileDialogAnswerer answerer(chosen);
    ModalSteps steps({[&] {
                          HWND files = sheet.files.m_hWnd;
                          lines = ListLines(files, IDC_OPT_EXT_FILES);
                          shiftShown = Visible(files, IDC_OPT_CREATE_SHIFT);
                          interruptShown = Visible(files, IDC_OPT_INTERRUPT);
                          // The edit stores its text when it loses the focus, so it must have the
                          // focus before the text is set and the next control clicked.
                          Focus(files, IDC_OPT_FILE_NAME);
                          SetText(files, IDC_OPT_FILE_NAME, "C:\\shifts\\day.sft");
                          Click(files, IDC_OPT_INTERRUPT);  // takes the focus: the name is stored first
                          Click(files, IDC_OPT_CREATE_SHIFT);
                          SelectListLine(files, IDC_OPT_EXT_FILES, 2);
                          shiftHiddenForArrivals = !Visible(files, IDC_OPT_CREATE_SHIFT);
                          interruptHiddenForArrivals = !Visible(files, IDC_OPT_INTERRUPT);
                          arrivalName = Text(files, IDC_OPT_FILE_NAME);
                          // Choosing a line moves the focus to the name edit, which is shown by
                          // the focused window holding the arrival file's name.
                          focusedText = tv::win::WindowText(::GetFocus()).str();
                          SelectListLine(files, IDC_OPT_EXT_FILES, 1);
                          // The name edit lets go (and stores) before the mark is cleared, so
                          // only Browse can mark the options again.
                          Focus(files, IDC_OPT_EXT_FILES);
                          // The click that follows is posted and not sent: Browse opens a modal
                          // dialog, and a sent click would hold this step until that dialog had
                          // closed.
                          options.modified = 0;
                          ::PostMessageA(::GetDlgItem(files, IDC_OPT_BROWSE), BM_CLICK, 0, 0);
                      },
                      [&] {},  // the file dialog answers
                      [&] {
                          modifiedAfterBrowse = options.modified;
                          linesAfter = ListLines(sheet.files.m_hWnd, IDC_OPT_EXT_FILES);
                          Click(sheet.files.m_hWnd, IDOK);
                      }},
                     20000);
    EXPECT_EQ(sheet.DoModal(), IDOK);
    ::DeleteFileA(chosen.c_str());
    EXPECT_FALSE(steps.WatchdogFired());
    // An entry without a file name shows its kind alone; one with a name adds it in parentheses.
    // These lines were read before any edit.
    EXPECT_EQ(lines, (std::vector<std::string>{"Default Activity Shift File", "Default Resource Shift File",
                                               "Arrival File (C:\\data\\orders.txt)"}));
    EXPECT_TRUE(shiftShown);
    EXPECT_TRUE(interruptShown);
    EXPECT_TRUE(shiftHiddenForArrivals);
    EXPECT_TRUE(interruptHiddenForArrivals);
    EXPECT_EQ(arrivalName, "C:\\data\\orders.txt");
    EXPECT_EQ(focusedText, "C:\\data\\orders.txt");
    // The single click on the shift button must start the editor exactly once.
    EXPECT_EQ(session.shiftEditorRuns, 1);
    EXPECT_TRUE(answerer.Answered());
    EXPECT_EQ(modifiedAfterBrowse, 1);  // Browse stores a value: the options count as changed
    // The typed name went to entry 0 although the selection moved on afterwards, and the browsed
    // name went to entry 1, selected at the time of the click.
    EXPECT_STREQ(options.extFiles.GetAt(0)->fileName, "C:\\shifts\\day.sft");
    EXPECT_EQ(options.extFiles.GetAt(0)->interrupt, 1);
    EXPECT_STREQ(options.extFiles.GetAt(1)->fileName, chosen.c_str());
    ASSERT_EQ(linesAfter.size(), 3u);
    // The list line is rewritten along with the stored name, so the list shows the chosen path
    // while the sheet is still open.
    EXPECT_EQ(linesAfter[1], "Default Resource Shift File (" + chosen + ")");
    EXPECT_EQ(options.extFiles.listBox, nullptr);
}

TEST_F(OptionsSheetTest, AFilesPageWithoutEntriesShowsNothingToEdit) {
    options.extFiles.DeleteAll();
    // With no entries there is no valid index, so the current entry is set to -1 to match.
    options.extFiles.current = -1;
    OPTIONSDLG sheet(options, "Options", &owner, 1);
    bool nameEnabled = true, shiftShown = true;
    ModalSteps steps({[&] {
        nameEnabled = Enabled(sheet.files.m_hWnd, IDC_OPT_FILE_NAME);
        shiftShown = Visible(sheet.files.m_hWnd, IDC_OPT_CREATE_SHIFT);
        // The name edit is disabled here, so the list takes the focus. The Interrupt click that
        // follows has no entry to act on and must neither fail nor add one.
        Focus(sheet.files.m_hWnd, IDC_OPT_EXT_FILES);
        Click(sheet.files.m_hWnd, IDC_OPT_INTERRUPT);
        Click(sheet.files.m_hWnd, IDOK);
    }});
    EXPECT_EQ(sheet.DoModal(), IDOK);
    EXPECT_FALSE(nameEnabled);
    EXPECT_FALSE(shiftShown);
    EXPECT_EQ(options.extFiles.GetCount(), 0u);
}

TEST_F(OptionsSheetTest, TheGraphicsPageTicksForOneToThreeAndStoresOneOrZero) {
    // 2 ticks the box like 1 and 3 do, but a check box can only give back on or off, so leaving
    // the page turns the 2 into 1.
    options.glib.useCustom = 2;
    OPTIONSDLG sheet(options, "Options", &owner, 2);
    bool ticked = false;
    int afterLeaving = -1, modifiedAfterLeaving = -1;
    ModalSteps steps({[&] {
                          ticked = Checked(sheet.glib.m_hWnd, IDC_OPT_USE_CUSTOM_GLIB);
                          Click(sheet.glib.m_hWnd, IDHELP);
                          sheet.SetActivePage(0);
                          Click(sheet.run.m_hWnd, IDHELP);
                          afterLeaving = options.glib.useCustom;
                          modifiedAfterLeaving = options.modified;
                          sheet.SetActivePage(2);
                          // This clears the box on the page, but the sheet is then closed by its
                          // close box without leaving the page, so the stored 1 stays.
                          Click(sheet.glib.m_hWnd, IDC_OPT_USE_CUSTOM_GLIB);
                      },
                      [&] { sheet.SendMessage(WM_SYSCOMMAND, SC_CLOSE, 0); }});
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
    EXPECT_TRUE(ticked);
    EXPECT_EQ(afterLeaving, 1);
    EXPECT_EQ(modifiedAfterLeaving, 1);
    // The close box stores nothing the page had not stored: the box was cleared after leaving.
    EXPECT_EQ(options.glib.useCustom, 1);
    // Help was clicked on the Graphics page first and on the Run page second: the former asks for
    // -1, the latter for 40.
    EXPECT_EQ(session.helpIds, (std::vector<std::int32_t>{-1, 40}));
    options.glib.useCustom = 0;
    // The edges of the range: 3 still counts as custom, while 0 and 4 do not.
    EXPECT_FALSE(UsesCustomGlib(0));
    EXPECT_TRUE(UsesCustomGlib(3));
    EXPECT_FALSE(UsesCustomGlib(4));
}

TEST_F(OptionsSheetTest, TheApplicationsRunOpensOnTheRunPage) {
    int page = -1;
    std::string caption;
    ModalSteps steps({[&] {
        // The sheet is made inside RunOptionsDialog, so the test has no object to ask and must
        // look for it among the thread's dialogs.
        for (HWND dialog : ThreadDialogs()) {
            // FromHandlePermanent gives null for a window without a permanent MFC object, and the
            // cast gives null for other classes, so dialogs that are not property sheets are
            // skipped.
            CPropertySheet* shown = dynamic_cast<CPropertySheet*>(CWnd::FromHandlePermanent(dialog));
            if (!shown) continue;
            page = shown->GetActiveIndex();
            caption = tv::win::WindowText(dialog).str();
            // Ends the modal loop; without it RunOptionsDialog would not return by itself.
            shown->EndDialog(IDCANCEL);
        }
    }});
    RunOptionsDialog(options, "Options", &owner);
    EXPECT_EQ(page, 0);
    EXPECT_EQ(caption, "Options");
}

}  // namespace
