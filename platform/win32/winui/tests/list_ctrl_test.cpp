/*
 * Runs a list control of the probe dialog through columns, rows, cell texts, selection and
 * clearing, reading each change back through the wrapper.
 */
#include "platform/win32/winui/list_ctrl.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/win32/winui/tests/probe_dialog.h"

namespace {

TEST(ListCtrlTest, ColumnsRowsAndSelection) {
    ProbeDialog dlg;
    ASSERT_TRUE(dlg.Create(IDD_PROBE));
    CListCtrl list;
    // Attaches to the control the dialog already created, so the dialog must exist first.
    ASSERT_TRUE(list.SubclassDlgItem(IDC_LISTVIEW, &dlg));
    EXPECT_EQ(list.InsertColumn(0, "Name", LVCFMT_LEFT, list.GetStringWidth("Name") + 15), 0);
    EXPECT_EQ(list.InsertColumn(1, "Size", LVCFMT_RIGHT, 40), 1);
    // The column must keep the exact width asked for, the measured text plus 15.
    EXPECT_EQ(list.GetColumnWidth(0), list.GetStringWidth("Name") + 15);
    EXPECT_GT(list.GetStringWidth("a longer text"), list.GetStringWidth("short"));
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(list.InsertItem(i, ("row " + std::to_string(i)).c_str()), i);
        EXPECT_TRUE(list.SetItemText(i, 1, std::to_string(i * 10).c_str()));
    }
    // Long enough to show that GetItemText does not cut a text at a small fixed buffer.
    std::string longText(1000, 'w');
    list.SetItemText(2, 0, longText.c_str());
    EXPECT_EQ(list.GetItemCount(), 3);
    EXPECT_STREQ(list.GetItemText(1, 0), "row 1");
    EXPECT_STREQ(list.GetItemText(1, 1), "10");
    EXPECT_EQ(list.GetItemText(2, 0).GetLength(), 1000);
    // The first -1 starts the search before row 0; the returned -1 means no row is selected.
    EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), -1);
    list.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
    EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), 1);
    list.SetItemState(2, LVIS_SELECTED, LVIS_SELECTED);  // single selection: moves
    EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), 2);
    list.DeleteAllItems();
    EXPECT_EQ(list.GetItemCount(), 0);
    EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), -1);
}

}  // namespace
