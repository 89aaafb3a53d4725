// CPropertySheet: a property sheet over the system's: modeless, optionally a child window, or run
// modally over its parent (DoModal). Either way it hides the standard buttons (OK, Cancel, Apply,
// Help) and shrinks to its pages, whose own buttons end a modal run (EndDialog).
#pragma once

#include <vector>

#include "platform/win32/winui/property_page.h"
#include "platform/win32/winui/tab_ctrl.h"

class CPropertySheet : public CWnd {
public:
    explicit CPropertySheet(const char* caption = "", CWnd* parent = nullptr, UINT selectPage = 0);
    ~CPropertySheet() override;

    // Pages are not owned. Before Create they are collected; after it they are added to the window.
    void AddPage(CPropertyPage* page);
    void RemovePage(CPropertyPage* page);
    void RemovePage(int index);
    int GetPageCount() const { return static_cast<int>(m_pages.size()); }
    CPropertyPage* GetPage(int index) const;
    int GetPageIndex(const CPropertyPage* page) const;
    int GetActiveIndex() const;
    CPropertyPage* GetActivePage() const;
    BOOL SetActivePage(int index);
    BOOL SetActivePage(CPropertyPage* page) { return SetActivePage(GetPageIndex(page)); }
    CTabCtrl* GetTabControl();

    // style (DWORD)-1: a popup with caption and system menu. parent null: the main window.
    virtual BOOL Create(CWnd* parent = nullptr, DWORD style = static_cast<DWORD>(-1), DWORD exStyle = 0);
    // Runs once the sheet window exists, after the standard buttons are gone.
    virtual BOOL OnInitDialog() { return TRUE; }

    BOOL PreTranslateMessage(MSG* msg) override;

    // Runs the sheet as a popup over its parent, which is disabled meanwhile. The run ends when a
    // page ends it (EndDialog), by Esc or the close box (after the active page's OnQueryCancel,
    // every page's OnReset), or when the window goes. IDOK when the pages applied, IDCANCEL
    // otherwise, -1 when the sheet could not be created. Enter clicks the active page's default
    // button unless the focused control takes Enter itself.
    virtual INT_PTR DoModal();
    // Ends a modal run. IDOK: the active page is asked to let go (OnKillActive), then every page
    // applies (OnApply); any other result cancels (OnQueryCancel, then OnReset). A page that
    // refuses keeps the sheet open. True when the run ends; false outside a modal run.
    BOOL EndDialog(int result);
    bool IsModal() const { return m_modal; }

    PROPSHEETHEADERA m_psh;

private:
    static int CALLBACK SheetCallback(HWND hwnd, UINT message, LPARAM lParam);
    void HideStandardButtons();
    bool ModalRunEnded() const;
    // Enter in a page: the page's default button, unless the focused control wants the key.
    bool PressPageDefault(const MSG* msg);
    friend class CPropertyPage;

    std::vector<CPropertyPage*> m_pages;
    CWnd* m_pParentWnd;
    CString m_caption;
    DWORD m_style = 0;
    DWORD m_exStyle = 0;
    CTabCtrl m_tab;
    bool m_modal = false;
    bool m_ended = false;
    INT_PTR m_modalResult = IDCANCEL;
};
