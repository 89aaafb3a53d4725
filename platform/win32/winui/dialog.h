// CDialog: a dialog from a template in the resources, modal (DoModal) or modeless (Create).
#pragma once

#include "platform/win32/winui/wnd.h"

class CDialog : public CWnd {
public:
    explicit CDialog(UINT templateId, CWnd* parent = nullptr);
    ~CDialog() override;

    // IDOK, IDCANCEL or what EndDialog was given; -1 when the template cannot be loaded.
    virtual INT_PTR DoModal();
    // Modeless; parent null means the main window.
    virtual BOOL Create(UINT templateId, CWnd* parent = nullptr);
    // Ends a modal dialog with result; hides a modeless one.
    void EndDialog(int result);

    // Copies fields into the controls (UpdateData FALSE); TRUE lets the dialog manager set the focus.
    virtual BOOL OnInitDialog();
    // Copies the controls into their fields; ends the dialog with IDOK when that succeeded.
    virtual void OnOK();
    virtual void OnCancel();

    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    // Keyboard navigation of a modeless dialog inside the application's message loop.
    BOOL PreTranslateMessage(MSG* msg) override;

    UINT GetTemplateId() const { return m_templateId; }
    bool IsModal() const { return m_modal; }

    static INT_PTR CALLBACK DialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

protected:
    // Message routing of a dialog: what no handler takes goes back to the dialog manager.
    INT_PTR DialogMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    HWND ParentHandle() const;

    UINT m_templateId;
    CWnd* m_pParentWnd;
    bool m_modal = false;

    friend class CPropertyPage;
};
