/*
 * Takes a page from its creation to the end of its sheet. OnInitDialog lets the derived class
 * prepare its controls and then raises the flag that the pages' exchanges test, OnOK stores before
 * it ends the sheet, and OnApply and OnReset both pass through LetGoOfLists. The helpers that take
 * a control id do nothing when the page has no such control.
 */
#include "pages/win32/definition_page.h"

#include "platform/win32/winui/data_exchange.h"
#include "platform/win32/winui/property_sheet.h"
#include "session/session.h"

DefinitionPage::DefinitionPage(UINT templateId, int topic, UINT captionId)
    : CPropertyPage(templateId, captionId), helpId(topic) {
    OnControlNotify(BN_CLICKED, IDHELP, [this] { ShowContextHelp(helpId); });
}

BOOL DefinitionPage::OnInitDialog() {
    Prepare();
    // Raised before the base call, so that an exchange run from there is not skipped by pages that
    // test IsInitialised.
    initialised = true;
    return CPropertyPage::OnInitDialog();
}

void DefinitionPage::OnOK() {
    if (!StoreForClose()) return;
    if (CPropertySheet* sheet = GetSheet()) sheet->EndDialog(IDOK);
}

BOOL DefinitionPage::OnApply() {
    LetGoOfLists();
    return TRUE;
}

void DefinitionPage::OnReset() { LetGoOfLists(); }

void DefinitionPage::EnableItem(int id, bool enable) {
    if (HWND item = ::GetDlgItem(m_hWnd, id)) ::EnableWindow(item, enable ? TRUE : FALSE);
}

void DefinitionPage::ShowItem(int id, bool show) {
    if (HWND item = ::GetDlgItem(m_hWnd, id)) ::ShowWindow(item, show ? SW_SHOW : SW_HIDE);
}

void DefinitionPage::FocusItem(int id, bool selectAll) {
    HWND item = ::GetDlgItem(m_hWnd, id);
    if (!item) return;
    ::SetFocus(item);
    if (selectAll) ::SendMessageA(item, EM_SETSEL, 0, -1);
}

void DefinitionPage::FillCombo(int id, std::initializer_list<const char*> items) {
    HWND combo = ::GetDlgItem(m_hWnd, id);
    if (!combo) return;
    ::SendMessageA(combo, CB_RESETCONTENT, 0, 0);
    for (const char* item : items) ::SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
}

void DDX_ListIndex(CDataExchange* dx, int id, std::int32_t& field) {
    if (dx->m_bSaveAndValidate) {
        int selected = field;
        DDX_CBIndex(dx, id, selected);
        // CB_ERR is -1: a stored 7 in a list of three selects nothing and stays 7, while picking
        // the second item stores 1.
        if (selected >= 0) field = selected;
    } else {
        int shown = field;
        DDX_CBIndex(dx, id, shown);
    }
}
