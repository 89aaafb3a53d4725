// CRestoreBkDlg: the modal dialog of "Restore Backup...". It lists a chart's backups newest first,
// deletes a backup at once when asked, and ends with the position of the backup to restore.
#pragma once

#include "platform/win32/winui/dialog.h"
#include "platform/win32/winui/list_ctrl.h"

class TBkInfo;

class CRestoreBkDlg : public CDialog {
public:
    // info is not owned and must outlive the dialog.
    CRestoreBkDlg(TBkInfo& info, CWnd* parent = nullptr);

    // The position of the chosen backup after DoModal returned IDOK; -1 for none.
    int GetSelection() const { return m_selection; }

    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    // Restore: ends with IDOK when a row is selected, else as Cancel.
    void OnOK() override;
    void OnCancel() override;
    // Deletes the selected backup's files and entry, then lists the rest.
    void OnDelete();

private:
    void FillList();
    void SelectFirstRow();
    int SelectedRow() const;

    TBkInfo& m_info;
    CListCtrl m_list;
    int m_selection = -1;
};
