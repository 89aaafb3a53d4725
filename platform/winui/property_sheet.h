// CPropertySheet: a modeless property sheet over the system's, optionally a child window.
// A modeless sheet hides the standard buttons (OK, Cancel, Apply, Help) and shrinks to its pages.
#pragma once

#include <vector>

#include "platform/winui/property_page.h"
#include "platform/winui/tab_ctrl.h"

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

    PROPSHEETHEADERA m_psh;

private:
    static int CALLBACK SheetCallback(HWND hwnd, UINT message, LPARAM lParam);
    void HideStandardButtons();

    std::vector<CPropertyPage*> m_pages;
    CWnd* m_pParentWnd;
    CString m_caption;
    DWORD m_style = 0;
    DWORD m_exStyle = 0;
    CTabCtrl m_tab;
};
