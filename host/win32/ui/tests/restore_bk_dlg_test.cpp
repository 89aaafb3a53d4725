/*
 * Runs the restore dialog modally over real backup files in a temporary folder and checks its
 * rows, its result and the files left. MakeBackups creates the backups under a clock that the
 * fixture moves on, and a new TBkInfo then finds them. DoModal blocks, so each test hands a
 * ModalScript the clicks and readings to perform while the dialog is open. What the script reads
 * is kept in locals and checked after DoModal returns, when the controls no longer exist.
 */
#include "host/win32/ui/restore_bk_dlg.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "chart/backups.h"
#include "chart/chart.h"
#include "platform/cstring.h"
#include "platform/os/system.h"
#include "platform/testing/following_clock.h"
#include "platform/testing/recording_services.h"
#include "platform/testing/temp_folder.h"
#include "platform/win32/winui/message_box.h"
#include "platform/win32/winui/testing/modal_driver.h"
#include "platform/win32/winui/testing/screenshot.h"
#include "resources/restore_bk_dlg_ids.h"

using tv::win::testing::ModalScript;

namespace {

struct Row {
    std::string date, dataSize, chartSize;
};

class RestoreBkDlgTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder.Write("plant.qvd", std::string(5000, 'd'));
        // The chart file keeps this size throughout, so its backups show 2.0k. The data file is
        // rewritten by MakeBackups before each backup.
        folder.Write("plant.flo", std::string(2048, 'c'));
        chart = std::make_unique<CHART>(folder.Path("plant.flo").c_str());
    }

    // Backups a minute apart, oldest first, so the newest is zBk1234 + 60 * (count - 1).
    void MakeBackups(int count) {
        // Three rounds back up data files of 1024, 2048 and 3072 bytes at 0x5F001234, 0x5F001270
        // and 0x5F0012AC. The differing sizes let a test tell the backups apart by their rows.
        for (int i = 0; i < count; ++i, now += 60) {
            folder.Write("plant.qvd", std::string(1024 * (i + 1), 'd'));
            TBkInfo info(*chart, 1, 5);
            info.Backup();
        }
    }

    // The list view's rows, read from the control.
    std::vector<Row> Rows(CRestoreBkDlg& dlg) const {
        HWND list = ::GetDlgItem(dlg.m_hWnd, IDC_BK_LIST);
        std::vector<Row> rows;
        int count = static_cast<int>(::SendMessageA(list, LVM_GETITEMCOUNT, 0, 0));
        CListCtrl view;
        // The wrapper only borrows the dialog's list for reading. Its handle is cleared again
        // below, so that its destructor has no window to act on.
        view.m_hWnd = list;
        for (int i = 0; i < count; ++i) rows.push_back({view.GetItemText(i, 0).str(), view.GetItemText(i, 1).str(), view.GetItemText(i, 2).str()});
        view.m_hWnd = nullptr;
        return rows;
    }
    static int SelectedRow(CRestoreBkDlg& dlg) {
        return static_cast<int>(::SendDlgItemMessageA(dlg.m_hWnd, IDC_BK_LIST, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
    }
    static void SelectRow(CRestoreBkDlg& dlg, int row) {
        // The state is left at zero under a mask of LVIS_SELECTED, and item -1 stands for all
        // items: the first message clears the whole selection. A negative row stops there, leaving
        // nothing selected.
        LVITEMA state = {};
        state.stateMask = LVIS_SELECTED;
        ::SendDlgItemMessageA(dlg.m_hWnd, IDC_BK_LIST, LVM_SETITEMSTATE, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&state));
        if (row < 0) return;
        state.state = LVIS_SELECTED;
        ::SendDlgItemMessageA(dlg.m_hWnd, IDC_BK_LIST, LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&state));
    }
    // BM_CLICK is sent, not posted, so the button's handler has finished on return and its effects
    // can be read at once.
    static void Click(CRestoreBkDlg& dlg, int id) { ::SendMessageA(::GetDlgItem(dlg.m_hWnd, id), BM_CLICK, 0, 0); }

    TempFolder folder;
    // Declared before installed, which refers to it, so it is destroyed later. The same holds for
    // now and clock.
    RecordingServices services;
    tv::ScopedSeam<AppServices> installed{services};
    // MakeBackups moves the time by changing this variable, which clock follows.
    std::int64_t now = 0x5F001234;
    FollowingClock clock{now};
    std::unique_ptr<CHART> chart;
};

TEST_F(RestoreBkDlgTest, ShowsEveryBackupNewestFirstWithTheNewestSelectedAndRestoresIt) {
    MakeBackups(3);
    TBkInfo info(*chart, 1, 5);
    ASSERT_EQ(info.GetCount(), 3u);
    CRestoreBkDlg dlg(info);
    std::vector<Row> rows;
    // -2 is neither a row nor the -1 for none, so a script that never ran cannot pass for a
    // reading.
    int selected = -2;
    std::string caption, chartName;
    std::vector<int> widths;
    bool shot = false;
    std::string shotProblem;
    ModalScript script([&] {
        rows = Rows(dlg);
        selected = SelectedRow(dlg);
        caption = dlg.GetWindowText().str();
        chartName = dlg.GetDlgItemText(IDC_BK_CHART_NAME).str();
        HWND list = ::GetDlgItem(dlg.m_hWnd, IDC_BK_LIST);
        for (int c = 0; c < 3; ++c) widths.push_back(static_cast<int>(::SendMessageA(list, LVM_GETCOLUMNWIDTH, c, 0)));
        shot = tv::win::testing::TakeScreenshot(TV_SHOT_DIR "/restore_backup_dialog.png", TV_DISPLAY_FILE, dlg.m_hWnd,
                                                &shotProblem);
        Click(dlg, IDOK);
    });
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_FALSE(script.WatchdogFired());
    EXPECT_EQ(dlg.GetSelection(), 0);
    EXPECT_EQ(caption, "Restore Chart Backup");
    EXPECT_EQ(chartName, "plant.flo");
    ASSERT_EQ(rows.size(), 3u);
    for (std::uint32_t i = 0; i < 3; ++i) {
        const TBkItem* item = info.GetItem(i);
        EXPECT_EQ(rows[i].date, item->GetDateText().str()) << i;
        EXPECT_EQ(rows[i].dataSize, item->GetDataSizeText().str()) << i;
        EXPECT_EQ(rows[i].chartSize, item->GetChartSizeText().str()) << i;
    }
    // The newest backup was taken of the largest data file.
    EXPECT_EQ(rows[0].dataSize, "     3.0k");
    EXPECT_EQ(rows[2].dataSize, "     1.0k");
    EXPECT_EQ(rows[0].chartSize, "     2.0k");
    EXPECT_EQ(selected, 0);
    ASSERT_EQ(widths.size(), 3u);
    EXPECT_GT(widths[0], widths[1]);  // sized to the date, wider than its heading
    EXPECT_TRUE(shot) << shotProblem;
}

TEST_F(RestoreBkDlgTest, RestoreGivesTheRowTheUserChose) {
    MakeBackups(3);
    TBkInfo info(*chart, 1, 5);
    CRestoreBkDlg dlg(info);
    ModalScript script([&] {
        // The dialog opens with row 0 selected. SelectRow clears that first, or the search from
        // the top would find row 0 instead of row 2.
        SelectRow(dlg, 2);
        Click(dlg, IDOK);
    });
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.GetSelection(), 2);
}

TEST_F(RestoreBkDlgTest, DeleteRemovesTheSelectedBackupAtOnceEvenWhenThenCancelled) {
    MakeBackups(3);
    {
        TBkInfo info(*chart, 1, 5);
        // The names are taken before the dialog runs, because after the deletion position 1
        // belongs to another backup.
        CString middleData = info.GetItem(1)->GetDataBackupName();
        CString middleChart = info.GetItem(1)->GetChartBackupName();
        CString newest = info.GetItem(0)->GetDataBackupName();
        CRestoreBkDlg dlg(info);
        bool goneWhileOpen = false;
        std::vector<Row> rows;
        int selected = -2;
        ModalScript script([&] {
            SelectRow(dlg, 1);
            Click(dlg, IDC_BK_DELETE);
            // Checked between Delete and Cancel, which shows that the files go at the click and
            // not when the dialog ends.
            goneWhileOpen = !folder.Exists(middleData.str()) && !folder.Exists(middleChart.str());
            rows = Rows(dlg);
            selected = SelectedRow(dlg);
            Click(dlg, IDCANCEL);
        });
        EXPECT_EQ(dlg.DoModal(), IDCANCEL);
        EXPECT_TRUE(goneWhileOpen);
        ASSERT_EQ(rows.size(), 2u);
        // The refilled list selects its first row again, not the neighbour of the deleted one.
        EXPECT_EQ(selected, 0);
        EXPECT_EQ(info.GetCount(), 2u);
        EXPECT_EQ(info.GetItem(0)->GetDataBackupName(), newest);
    }
    // A second TBkInfo, made after the first is gone, shows that the deletion is in the folder and
    // not just in the object's list.
    TBkInfo reloaded(*chart, 1, 5);
    EXPECT_EQ(reloaded.GetCount(), 2u);
}

TEST_F(RestoreBkDlgTest, DeleteWithNothingSelectedOnlyRefillsTheList) {
    MakeBackups(2);
    TBkInfo info(*chart, 1, 5);
    CRestoreBkDlg dlg(info);
    std::vector<Row> rows;
    int selected = -2;
    ModalScript script([&] {
        // Takes away the selection made on opening, so OnDelete gets -1 and skips the deletion.
        // Its refill still selects row 0.
        SelectRow(dlg, -1);
        Click(dlg, IDC_BK_DELETE);
        rows = Rows(dlg);
        selected = SelectedRow(dlg);
        Click(dlg, IDCANCEL);
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(rows.size(), 2u);
    EXPECT_EQ(selected, 0);
    EXPECT_EQ(info.GetCount(), 2u);
    // The count alone would not show a lost file, so the data file of each remaining entry is
    // looked up as well.
    for (std::uint32_t i = 0; i < 2; ++i) EXPECT_TRUE(folder.Exists(info.GetItem(i)->GetDataBackupName().str()));
}

TEST_F(RestoreBkDlgTest, WithoutBackupsTheListIsEmptyAndRestoreEndsAsCancel) {
    TBkInfo info(*chart, 1, 5);
    CRestoreBkDlg dlg(info);
    // Starts with a made-up row, so an empty result proves that the script read the list.
    std::vector<Row> rows{{"x", "y", "z"}};
    int selection = -2;
    ModalScript script([&] {
        rows = Rows(dlg);
        selection = dlg.GetSelection();
        // Delete on an empty list must leave the dialog open, for the click on Restore that
        // follows. OnOK then finds no row and ends as Cancel.
        Click(dlg, IDC_BK_DELETE);
        Click(dlg, IDOK);
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_TRUE(rows.empty());
    EXPECT_EQ(selection, -1);
    EXPECT_EQ(dlg.GetSelection(), -1);
}

TEST_F(RestoreBkDlgTest, ColumnHeadingsComeFromTheStringTable) {
    // The dialog reaches the second and third headings by adding 1 and 2 to the first id, so the
    // texts are checked in column order.
    EXPECT_STREQ(AfxLoadString(IDS_BK_COLUMN_DATE), "Date & Time");
    EXPECT_STREQ(AfxLoadString(IDS_BK_COLUMN_DATA_SIZE), "Qvd Size");
    EXPECT_STREQ(AfxLoadString(IDS_BK_COLUMN_CHART_SIZE), "Flo Size");
}

}  // namespace
