/*
 * Shows the backups of a TBkInfo in a three-column list and turns the selected row into a deletion
 * or a result. Row numbers and TBkInfo positions are the same numbers, so the list is refilled
 * after each deletion. m_selection carries the row out of the dialog, since the list control is
 * gone once DoModal returns. Cancelling leaves m_selection as it was, so a caller must look at
 * DoModal's result first.
 */
#include "host/win32/ui/restore_bk_dlg.h"

#include "chart/backups.h"
#include "platform/win32/winui/message_box.h"
#include "resources/restore_bk_dlg_ids.h"

namespace {
// Room beside the text in a column, in pixels.
const int kColumnMargin = 15;
}  // namespace

CRestoreBkDlg::CRestoreBkDlg(TBkInfo& info, CWnd* parent) : CDialog(IDD_RESTORE_BACKUP, parent), m_info(info) {
    OnControlNotify(BN_CLICKED, IDC_BK_DELETE, [this] { OnDelete(); });
}

void CRestoreBkDlg::DoDataExchange(CDataExchange*) {}

BOOL CRestoreBkDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    SetDlgItemText(IDC_BK_CHART_NAME, m_info.GetChartFileName());
    m_list.SubclassDlgItem(IDC_BK_LIST, this);
    for (int column = 0; column < 3; ++column) {
        // The three heading strings need consecutive ids, starting with the date's.
        CString heading = AfxLoadString(IDS_BK_COLUMN_DATE + column);
        m_list.InsertColumn(column, heading, column == 0 ? LVCFMT_LEFT : LVCFMT_RIGHT,
                            m_list.GetStringWidth(heading) + kColumnMargin, column);
    }
    FillList();
    SelectFirstRow();
    m_selection = SelectedRow();
    return TRUE;
}

// Expects an empty list, as row i is inserted for backup i.
void CRestoreBkDlg::FillList() {
    std::uint32_t count = m_info.GetCount();
    for (std::uint32_t i = 0; i < count; ++i) {
        const TBkItem* item = m_info.GetItem(i);
        int row = static_cast<int>(i);
        CString date = item->GetDateText();
        // The first date replaces the heading as the measure of column 0; with no backups the
        // heading's width stays.
        if (i == 0) m_list.SetColumnWidth(0, m_list.GetStringWidth(date) + kColumnMargin);
        m_list.InsertItem(row, date);
        m_list.SetItemText(row, 1, item->GetDataSizeText());
        m_list.SetItemText(row, 2, item->GetChartSizeText());
    }
}

void CRestoreBkDlg::SelectFirstRow() {
    if (m_list.GetItemCount() > 0) m_list.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
}

int CRestoreBkDlg::SelectedRow() const { return m_list.GetNextItem(-1, LVNI_SELECTED); }

void CRestoreBkDlg::OnDelete() {
    int row = SelectedRow();
    // With no row selected, -1 must not reach the unsigned parameter, where it would become a huge
    // position.
    if (row >= 0) m_info.DeleteBackup(static_cast<std::uint32_t>(row));
    // Deleting backup 1 of three moves backup 2 to position 1, so the old rows no longer match.
    m_list.DeleteAllItems();
    FillList();
    SelectFirstRow();
    m_selection = SelectedRow();
}

void CRestoreBkDlg::OnOK() {
    // Read again here, because the user may have chosen another row since m_selection was last
    // set.
    m_selection = SelectedRow();
    if (m_selection < 0) {
        OnCancel();
        return;
    }
    EndDialog(IDOK);
}

void CRestoreBkDlg::OnCancel() { EndDialog(IDCANCEL); }
