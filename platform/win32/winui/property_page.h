// CPropertyPage: one page of a CPropertySheet, built from a dialog template.
#pragma once

#include "platform/win32/winui/dialog.h"

#include <prsht.h>

class CPropertySheet;

class CPropertyPage : public CDialog {
public:
    // captionId 0: the tab shows the template's caption.
    explicit CPropertyPage(UINT templateId, UINT captionId = 0);

    // The page becomes the active tab. The first time its fields are already in the controls
    // (OnInitDialog); later times they are copied again. TRUE accepts the activation.
    virtual BOOL OnSetActive();
    // Another tab is chosen: copies the controls into the fields; FALSE keeps this page active.
    virtual BOOL OnKillActive();
    // Pages commit through their own handlers; the sheet's standard buttons do nothing here. A
    // page's own button with the OK id (a "Close") runs OnOK.
    void OnOK() override {}
    void OnCancel() override {}
    // How a modal sheet ends. OnApply: the sheet ends through EndDialog(IDOK); FALSE keeps it open
    // on this page. OnQueryCancel (active page only, once the focused control has let go and run
    // its own commit): FALSE keeps the sheet open. OnReset: the sheet ends any other way (Esc,
    // the close box, EndDialog with another result).
    virtual BOOL OnApply() { return TRUE; }
    virtual BOOL OnQueryCancel() { return TRUE; }
    virtual void OnReset() {}

    // Enables the sheet's Apply button.
    void SetModified(BOOL changed = TRUE);
    CPropertySheet* GetSheet() const { return m_sheet; }

    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    // Once its sheet has ended a page hears no control notifications (its controls lose the
    // focus while the windows go).
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    PROPSHEETPAGEA m_psp;

    static INT_PTR CALLBACK PageProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

private:
    friend class CPropertySheet;
    CPropertySheet* m_sheet = nullptr;
    CString m_caption;
    bool m_firstSetActive = true;
    bool m_sheetEnded = false;
};
