/*
 * Drives the real dialog through window messages and checks what it shows and what it leaves in
 * the ExportFilter. Each test builds a TExportDlg on the fixture's settings and a ModalScript
 * whose lambda acts while DoModal runs. The lambda clicks, types and copies control states into
 * local variables, which are checked once DoModal has returned and the windows are gone. The
 * script must end the dialog itself, with OK or Cancel, because DoModal waits for that. File
 * dialogs and message boxes opened on the way are answered by helper objects, which must exist
 * before the click that opens them.
 */
#include "exchange/win32/export_dlg.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "chart/chart.h"
#include "exchange/export_filter.h"
#include "chart/active_chart.h"
#include "platform/testing/recording_services.h"
#include "platform/testing/temp_folder.h"
#include "platform/win32/winui/testing/modal_driver.h"
#include "platform/win32/winui/testing/screenshot.h"
#include "resources/export_dlg_ids.h"
#include "session/session.h"

using tv::win::testing::MessageBoxAnswerer;
using tv::win::testing::ModalScript;

namespace {

// Records the help topic numbers in the order asked for, so a test can compare them after the
// dialog has closed.
class HelpSession : public Session {
public:
    void ShowContextHelp(std::int32_t helpId) override { helpIds.push_back(helpId); }
    std::vector<std::int32_t> helpIds;
};

// While alive, answers the file dialog with a path typed into its name box.
class FileDialogAnswerer {
public:
    // The timer belongs to the thread, not to a window, so the file dialog's own message loop runs
    // OnTimer while the test is still waiting inside the click that opened it.
    explicit FileDialogAnswerer(std::string chosen) : path(std::move(chosen)) {
        timer = ::SetTimer(nullptr, 0, 50, OnTimer);
        Answerers()[timer] = this;
    }
    ~FileDialogAnswerer() {
        ::KillTimer(nullptr, timer);
        Answerers().erase(timer);
    }
    bool answered = false;

private:
    // The timer callback receives just the timer's id, so this map leads from the id back to the
    // object.
    static std::map<UINT_PTR, FileDialogAnswerer*>& Answerers() {
        static std::map<UINT_PTR, FileDialogAnswerer*> map;
        return map;
    }
    static void CALLBACK OnTimer(HWND, UINT, UINT_PTR id, DWORD) {
        auto found = Answerers().find(id);
        // A timer message already queued can still arrive after KillTimer; by then the destructor
        // has removed the entry, and the message is ignored.
        if (found == Answerers().end()) return;
        // The export dialog is open on the same thread as well. It is passed over when it has no
        // control with the file name box's id.
        for (HWND dialog : tv::win::testing::ThreadDialogs()) {
            HWND name = ::GetDlgItem(dialog, 0x47c);  // the explorer-style dialog's file name box
            if (!name) continue;
            ::SetWindowTextA(name, found->second->path.c_str());
            // The OK click that follows is posted, not sent, so this callback returns before the
            // file dialog acts on it.
            found->second->answered = true;
            ::PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        }
    }
    std::string path;
    UINT_PTR timer = 0;
};

class ExportDlgTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The seam is held in an optional so that it can be installed here and taken out in
        // TearDown, while session still exists.
        sessionInstalled.emplace(session);
        active.chart = &chart;
        // The dialog prefers a path in the settings to its own proposal, so each test starts from
        // the chart's path with the extension of the selected type.
        settings.SetPath(chart.GetPath());
    }
    void TearDown() override { sessionInstalled.reset(); }

    static void Click(HWND window, int id) { ::SendMessageA(::GetDlgItem(window, id), BM_CLICK, 0, 0); }
    static bool Checked(HWND window, int id) { return ::IsDlgButtonChecked(window, id) == BST_CHECKED; }
    // Tells a window's own state only: a box in a disabled page can still count as enabled. Where
    // both matter, the page is asked separately.
    static bool Enabled(HWND window, int id) { return ::IsWindowEnabled(::GetDlgItem(window, id)); }
    // True only if the parents are visible too, so it is of use just while the dialog is on
    // screen.
    static bool Visible(HWND window, int id) { return ::IsWindowVisible(::GetDlgItem(window, id)); }
    static std::string Text(HWND window, int id) { return tv::win::WindowText(::GetDlgItem(window, id)).str(); }
    static void Type(HWND window, const std::string& text) { ::SetDlgItemTextA(window, IDC_EXPORT_FILE, text.c_str()); }
    // CB_SETCURSEL sends no CBN_SELCHANGE, so the notice a user's choice would cause is sent by
    // hand; without it OnFileType would not run.
    static void SelectType(TExportDlg& dlg, int type) {
        ::SendDlgItemMessageA(dlg.m_hWnd, IDC_EXPORT_TYPE, CB_SETCURSEL, static_cast<WPARAM>(type), 0);
        ::SendMessageA(dlg.m_hWnd, WM_COMMAND, MAKEWPARAM(IDC_EXPORT_TYPE, CBN_SELCHANGE),
                       reinterpret_cast<LPARAM>(::GetDlgItem(dlg.m_hWnd, IDC_EXPORT_TYPE)));
    }
    // As with the type list, setting the tab from code gives no notice, so TCN_SELCHANGE is sent
    // to the dialog to make OnTabChange swap the pages.
    static void SelectTab(TExportDlg& dlg, int tab) {
        HWND tabs = ::GetDlgItem(dlg.m_hWnd, IDC_EXPORT_TABS);
        ::SendMessageA(tabs, TCM_SETCURSEL, static_cast<WPARAM>(tab), 0);
        NMHDR change = {tabs, static_cast<UINT_PTR>(IDC_EXPORT_TABS), static_cast<UINT>(TCN_SELCHANGE)};
        ::SendMessageA(dlg.m_hWnd, WM_NOTIFY, IDC_EXPORT_TABS, reinterpret_cast<LPARAM>(&change));
    }
    // A failed screenshot is reported with its reason but does not stop the script, which still
    // has to close the dialog.
    static bool Shot(const char* name, HWND window) {
        std::string why;
        const bool taken = tv::win::testing::ShotOf(window, TV_SHOT_DIR, name, TV_DISPLAY_FILE, &why);
        EXPECT_TRUE(taken) << why;
        return taken;
    }
    std::string Path(const char* name) const { return folder.Path(name); }

    // Members are built in this order and destroyed in reverse: the folder comes before the chart
    // that takes its path from it, and the services and the session come before the seams that
    // install them.
    TempFolder folder;
    RecordingServices services;
    ScopedActiveChart active;
    tv::ScopedSeam<AppServices> installed{services};
    HelpSession session;
    CHART chart{folder.Path("plant.flo").c_str()};
    ExportFilter settings{1};
    std::optional<tv::ScopedSeam<Session>> sessionInstalled;
};

// Every flag set: the all-information box ticked, the tabs and the first page disabled; clearing
// it shows the pages, each with its "All" box ticked. Cancel keeps the settings but the update.
TEST_F(ExportDlgTest, AnExportStartsFromTheSettingsWithEverySectionTaken) {
    TExportDlg dlg(&settings);
    std::map<std::string, std::string> texts;
    // Each starting value is the opposite of what is expected, or out of range, so a script that
    // never ran cannot pass.
    bool allTicked = false, tabsEnabled = true, pageEnabled = true, updateVisible = false, updateTicked = true;
    int settingsUpdate = -1, types = 0, type = -1;
    std::vector<bool> pageAllTicked, pageAllEnabled, pageBoxEnabled, pageVisible;
    std::vector<bool> shots;
    ModalScript script([&] {
        HWND d = dlg.m_hWnd;
        texts["title"] = dlg.GetWindowText().str();
        texts["all"] = Text(d, IDC_EXPORT_ALL);
        texts["file label"] = Text(d, IDC_EXPORT_FILE_LABEL);
        texts["type label"] = Text(d, IDC_EXPORT_TYPE_LABEL);
        texts["file"] = Text(d, IDC_EXPORT_FILE);
        types = static_cast<int>(::SendDlgItemMessageA(d, IDC_EXPORT_TYPE, CB_GETCOUNT, 0, 0));
        type = static_cast<int>(::SendDlgItemMessageA(d, IDC_EXPORT_TYPE, CB_GETCURSEL, 0, 0));
        allTicked = Checked(d, IDC_EXPORT_ALL);
        tabsEnabled = Enabled(d, IDC_EXPORT_TABS);
        // The page window and its "All" box are disabled separately by the dialog, so either one
        // left enabled makes this true.
        pageEnabled = dlg.GetPage(0)->IsWindowEnabled() && Enabled(dlg.GetPage(0)->m_hWnd, IDC_SECTION_ALL);
        updateVisible = Visible(d, IDC_EXPORT_UPDATE);
        updateTicked = Checked(d, IDC_EXPORT_UPDATE);
        settingsUpdate = settings.GetUpdate();
        shots.push_back(Shot("export_dialog.png", d));
        // Clears the box, which enables the tab control and the first page again; the other pages
        // were never disabled by it.
        Click(d, IDC_EXPORT_ALL);
        for (int tab = 0; tab < 6; ++tab) {
            SelectTab(dlg, tab);
            HWND page = dlg.GetPage(tab)->m_hWnd;
            // A page counts only if its window is visible and the dialog's own index agrees, so a
            // page shown without shown being updated would fail.
            pageVisible.push_back(::IsWindowVisible(page) && dlg.GetShownPage() == tab);
            pageAllTicked.push_back(Checked(page, IDC_SECTION_ALL));
            pageAllEnabled.push_back(Enabled(page, IDC_SECTION_ALL));
            pageBoxEnabled.push_back(Enabled(page, IDC_SECTION_GENERAL));
            shots.push_back(Shot(("export_tab_" + std::to_string(tab) + ".png").c_str(), d));
        }
        Click(d, IDCANCEL);
    }, 40000);  // seven screenshots, each a program of the system's side, take long on a busy machine
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_FALSE(script.WatchdogFired());
    EXPECT_EQ(texts["title"], "Export Chart Data");
    EXPECT_EQ(texts["all"], "Export &all Information");
    EXPECT_EQ(texts["file label"], "Export &filename:");
    EXPECT_EQ(texts["type label"], "Export file &type:");
    EXPECT_EQ(texts["file"], Path("plant.xls"));
    EXPECT_EQ(types, 2);
    EXPECT_EQ(type, 0);
    EXPECT_TRUE(allTicked);
    EXPECT_FALSE(tabsEnabled);
    EXPECT_FALSE(pageEnabled);
    EXPECT_TRUE(updateVisible);
    EXPECT_FALSE(updateTicked);
    EXPECT_EQ(settingsUpdate, 0);
    EXPECT_EQ(pageVisible, std::vector<bool>(6, true));
    EXPECT_EQ(pageAllTicked, std::vector<bool>(6, true));
    EXPECT_EQ(pageAllEnabled, std::vector<bool>(6, true));
    EXPECT_EQ(pageBoxEnabled, std::vector<bool>(6, false));  // the "All" box rules its section
    // One shot of the dialog as it opened and one for each of the six tabs make seven.
    EXPECT_EQ(shots, std::vector<bool>(7, true)) << "screenshots not written";
    // Clearing the all-information box changed only controls; after Cancel the flags must be as
    // before.
    EXPECT_TRUE(settings.AllSet());
    EXPECT_STREQ(settings.GetPath(), chart.GetPath());
}

TEST_F(ExportDlgTest, AnImportHasItsOwnTextsNoUpdateBoxAndItsHelpTopic) {
    // The flag must be set before the dialog is built, since the constructor reads it once.
    settings.SetImport(1);
    TExportDlg dlg(&settings);
    std::string title, all, fileLabel;
    bool updateVisible = true;
    ModalScript script([&] {
        title = dlg.GetWindowText().str();
        all = Text(dlg.m_hWnd, IDC_EXPORT_ALL);
        fileLabel = Text(dlg.m_hWnd, IDC_EXPORT_FILE_LABEL);
        updateVisible = Visible(dlg.m_hWnd, IDC_EXPORT_UPDATE);
        Shot("import_dialog.png", dlg.m_hWnd);
        Click(dlg.m_hWnd, IDC_EXPORT_HELP);
        Click(dlg.m_hWnd, IDCANCEL);
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(title, "Import Chart Data");
    EXPECT_EQ(all, "Import &all Information");
    EXPECT_EQ(fileLabel, "Import &filename:");
    EXPECT_FALSE(updateVisible);
    EXPECT_EQ(session.helpIds, std::vector<std::int32_t>{113});

    // The first dialog keeps its import flag, so the export side needs a dialog of its own.
    settings.SetImport(0);
    TExportDlg exportDlg(&settings);
    ModalScript exportScript([&] {
        Click(exportDlg.m_hWnd, IDC_EXPORT_HELP);
        Click(exportDlg.m_hWnd, IDCANCEL);
    });
    exportDlg.DoModal();
    // The same session records both dialogs, so the import's topic 113 is still there ahead of the
    // export's 111.
    EXPECT_EQ(session.helpIds, (std::vector<std::int32_t>{113, 111}));
}

// A new file: the type's extension follows the type list, and the settings take path, type and
// an update flag cleared whatever the box shows.
TEST_F(ExportDlgTest, ANewFileOfTheChosenType) {
    TExportDlg dlg(&settings);
    std::string shown;
    ModalScript script([&] {
        SelectType(dlg, 1);
        shown = Text(dlg.m_hWnd, IDC_EXPORT_FILE);
        // The folder holds no plant.mdb, so OnOK asks nothing and drops this tick: the flag is
        // expected to be 0 below.
        Click(dlg.m_hWnd, IDC_EXPORT_UPDATE);
        Click(dlg.m_hWnd, IDOK);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(shown, Path("plant.mdb"));
    EXPECT_EQ(std::string(settings.GetPath()), Path("plant.mdb"));
    EXPECT_EQ(settings.GetFileType(), 1);
    EXPECT_EQ(settings.GetUpdate(), 0);
}

TEST_F(ExportDlgTest, BrowseTakesTheChosenFileAndTheTypeOfItsExtension) {
    folder.Write("chosen.mdb", "");
    folder.Write("upper.MDB", "");
    TExportDlg dlg(&settings);
    std::string afterFirst, afterSecond;
    int typeAfterFirst = -1, typeAfterSecond = -1;
    bool answeredBoth = false;
    ModalScript script([&] {
        {
            // The inner block ends this helper's timer before the next one starts; two alive
            // together would both type their path into the second file dialog.
            FileDialogAnswerer answer(Path("chosen.mdb"));
            // The click is sent, so it returns only after OnBrowse has finished and the file
            // dialog is closed. The answered flag is final by then.
            Click(dlg.m_hWnd, IDC_EXPORT_BROWSE);
            answeredBoth = answer.answered;
        }
        afterFirst = Text(dlg.m_hWnd, IDC_EXPORT_FILE);
        typeAfterFirst = static_cast<int>(::SendDlgItemMessageA(dlg.m_hWnd, IDC_EXPORT_TYPE, CB_GETCURSEL, 0, 0));
        // Goes back to type 0 so that the second choice can tell the cases apart: a match on .MDB
        // would select 1, while no match keeps 0.
        SelectType(dlg, 0);
        {
            FileDialogAnswerer answer(Path("upper.MDB"));
            Click(dlg.m_hWnd, IDC_EXPORT_BROWSE);
            answeredBoth = answeredBoth && answer.answered;
        }
        afterSecond = Text(dlg.m_hWnd, IDC_EXPORT_FILE);
        typeAfterSecond = static_cast<int>(::SendDlgItemMessageA(dlg.m_hWnd, IDC_EXPORT_TYPE, CB_GETCURSEL, 0, 0));
        Click(dlg.m_hWnd, IDCANCEL);
    });
    dlg.DoModal();
    EXPECT_TRUE(answeredBoth);
    EXPECT_EQ(afterFirst, Path("chosen.mdb"));
    EXPECT_EQ(typeAfterFirst, 1);
    EXPECT_EQ(afterSecond, Path("upper.MDB"));
    EXPECT_EQ(typeAfterSecond, 0);  // extensions are compared exactly
}

// A folder that does not exist, or a name too long: the box says so, the dialog stays open and
// the settings keep what they held.
TEST_F(ExportDlgTest, AFailedCheckKeepsTheDialogAndTheSettings) {
    TExportDlg dlg(&settings);
    std::vector<tv::win::testing::SeenMessageBox> seen;
    bool openAfterBadFolder = false, openAfterLongName = false;
    ModalScript script([&] {
        // One helper answers both message boxes and keeps their texts in order: the folder's
        // first, the length's second.
        MessageBoxAnswerer answer(IDOK);
        Type(dlg.m_hWnd, Path("missing folder") + "\\plant.xls");
        Click(dlg.m_hWnd, IDOK);
        openAfterBadFolder = dlg.IsWindowVisible();
        // 600 characters exceed the limit of 512. The edit box's own limit applies to typing by
        // hand, not to text set from code, so the long name reaches the check in OnOK.
        Type(dlg.m_hWnd, Path(std::string(600, 'x').c_str()));
        // Type and update box are changed as well, so that a check failing after part of the
        // settings were written would show up below.
        SelectType(dlg, 1);
        Click(dlg.m_hWnd, IDC_EXPORT_UPDATE);
        Click(dlg.m_hWnd, IDOK);
        openAfterLongName = dlg.IsWindowVisible();
        seen = answer.Seen();
        Click(dlg.m_hWnd, IDCANCEL);
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_TRUE(openAfterBadFolder);
    EXPECT_TRUE(openAfterLongName);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].text, "Invalid filename.");
    EXPECT_EQ(seen[1].text, "Enter no more than 512 characters.");
    EXPECT_STREQ(settings.GetPath(), chart.GetPath());
    EXPECT_EQ(settings.GetFileType(), 0);
}

// With Update clear an existing file is replaced only when the person agrees; with Update ticked
// it is kept and updated, without a question.
TEST_F(ExportDlgTest, AnExistingFileIsReplacedOnlyWhenThePersonAgrees) {
    folder.Write("plant.xls", "existing");
    for (int answerWith : {IDNO, IDYES}) {
        // Each round starts from the chart's path, so a path left alone after No differs from the
        // plant.xls written after Yes.
        settings.SetPath(chart.GetPath());
        TExportDlg dlg(&settings);
        std::vector<tv::win::testing::SeenMessageBox> seen;
        bool stillOpen = false;
        ModalScript script([&] {
            MessageBoxAnswerer answer(answerWith);
            Click(dlg.m_hWnd, IDOK);
            seen = answer.Seen();
            stillOpen = dlg.IsWindowVisible();
            // After Yes the dialog has already ended with IDOK; after No it is still open and
            // would keep DoModal waiting.
            if (stillOpen) Click(dlg.m_hWnd, IDCANCEL);
        });
        const INT_PTR result = dlg.DoModal();
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].text, Path("plant.xls") + " already exists.\nDo you want to replace it?");
        if (answerWith == IDNO) {
            EXPECT_EQ(result, IDCANCEL);
            EXPECT_STREQ(settings.GetPath(), chart.GetPath());
        } else {
            EXPECT_EQ(result, IDOK);
            EXPECT_EQ(std::string(settings.GetPath()), Path("plant.xls"));
            EXPECT_EQ(settings.GetUpdate(), 0);
        }
    }

    TExportDlg dlg(&settings);
    std::vector<tv::win::testing::SeenMessageBox> seen;
    ModalScript script([&] {
        // No question is expected here. If one came, it would be recorded in seen and answered
        // with No, so the file would not be accepted unnoticed.
        MessageBoxAnswerer answer(IDNO);
        Click(dlg.m_hWnd, IDC_EXPORT_UPDATE);
        Click(dlg.m_hWnd, IDOK);
        seen = answer.Seen();
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(settings.GetUpdate(), 1);
}

// Some sections cleared: the pages open enabled with their boxes as the flags say, and OK
// writes back every page's boxes, a ticked "All" setting its whole section.
TEST_F(ExportDlgTest, ThePagesShowAndWriteTheSectionFlags) {
    // One cleared flag is enough to make AllSet() false, so the dialog opens with the
    // all-information box clear and the tabs usable. The three lines give one section a single
    // gap, one section nothing, and one section a missing name.
    settings.SetActivityCost(0);
    settings.SetAllEntity(0);
    settings.SetArrivalName(0);
    TExportDlg dlg(&settings);
    bool allTicked = true, tabsEnabled = false;
    std::vector<bool> activityBoxes;
    bool activityAll = true, entityGeneral = true, entityEnabled = false;
    ModalScript script([&] {
        HWND d = dlg.m_hWnd;
        allTicked = Checked(d, IDC_EXPORT_ALL);
        tabsEnabled = Enabled(d, IDC_EXPORT_TABS);
        HWND activity = dlg.GetPage(0)->m_hWnd;
        activityAll = Checked(activity, IDC_SECTION_ALL);
        for (int id : {IDC_SECTION_GENERAL, IDC_SECTION_BATCHING, IDC_SECTION_ACTION_LOGIC, IDC_SECTION_COST,
                       IDC_SECTION_SHIFT, IDC_SECTION_SUBMODEL}) {
            // A box counts only if it is ticked and enabled. Cost, the fourth in the list, is the
            // one cleared above, so the expected row has its single false there.
            activityBoxes.push_back(Checked(activity, id) && Enabled(activity, id));
        }
        // General starts ticked, so this click clears it and OK must write 0. Cost on the entity
        // page starts clear and goes the other way, to 1.
        Click(activity, IDC_SECTION_GENERAL);
        HWND entity = dlg.GetPage(1)->m_hWnd;
        entityGeneral = Checked(entity, IDC_SECTION_GENERAL);
        entityEnabled = Enabled(entity, IDC_SECTION_GENERAL) && Enabled(entity, IDC_SECTION_COST);
        Click(entity, IDC_SECTION_COST);
        // The arrivals page is hidden, but its window exists, so it can be clicked without
        // selecting its tab. Its "All" starts clear because the name flag is 0; ticking it must
        // set the whole section, name included.
        Click(dlg.GetPage(4)->m_hWnd, IDC_SECTION_ALL);
        Click(d, IDOK);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_FALSE(allTicked);
    EXPECT_TRUE(tabsEnabled);
    EXPECT_FALSE(activityAll);
    EXPECT_EQ(activityBoxes, (std::vector<bool>{true, true, true, false, true, true}));
    EXPECT_FALSE(entityGeneral);
    EXPECT_TRUE(entityEnabled);
    EXPECT_EQ(settings.GetActivityGeneral(), 0);
    EXPECT_EQ(settings.GetActivityCost(), 0);
    EXPECT_EQ(settings.GetActivityBatching(), 1);
    EXPECT_EQ(settings.GetEntityGeneral(), 0);
    EXPECT_EQ(settings.GetEntityCost(), 1);
    EXPECT_TRUE(settings.AllSetArrival());
    // The routing page was never touched or shown, yet OK writes it too, so this checks that
    // loading and writing back loses nothing.
    EXPECT_TRUE(settings.AllSetRouting());
}

TEST_F(ExportDlgTest, TheAllInformationBoxSetsEverySection) {
    // With one section cleared the box starts clear, so the click ticks it. OK must then set every
    // flag and not read the resource page, whose boxes are still clear.
    settings.SetAllResource(0);
    TExportDlg dlg(&settings);
    ModalScript script([&] {
        Click(dlg.m_hWnd, IDC_EXPORT_ALL);
        Click(dlg.m_hWnd, IDOK);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_TRUE(settings.AllSet());
}

}  // namespace
