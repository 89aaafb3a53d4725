// The tests' own dialog: one control of each kind, bound to fields.
#pragma once

#include "platform/win32/winui/data_exchange.h"
#include "platform/win32/winui/dialog.h"
#include "platform/win32/winui/tests/fixtures/test_dialog_ids.h"

// Fields start with values that differ from an empty control, so a test can tell a loaded control
// from an untouched one.
class ProbeDialog : public CDialog {
public:
    ProbeDialog() : CDialog(IDD_PROBE) {}

    CString text = "start";
    int number = 7;
    double real = 2.5;
    CString comboEdit = "typed";
    CString comboList = "beta";
    int check = 1;
    int listIndex = 1;
    bool initialised = false;

    BOOL OnInitDialog() override {
        initialised = true;
        // The lists are filled before the base call loads the fields, since "beta" cannot be
        // selected in an empty list.
        for (const char* item : {"alpha", "beta", "gamma"}) {
            SendDlgItemMessageA(m_hWnd, IDC_COMBO_EDIT, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
            SendDlgItemMessageA(m_hWnd, IDC_COMBO_LIST, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
        }
        return CDialog::OnInitDialog();
    }

    void DoDataExchange(CDataExchange* dx) override {
        DDX_Text(dx, IDC_TEXT, text);
        DDX_Text(dx, IDC_NUMBER, number);
        DDX_Text(dx, IDC_REAL, real);
        DDX_CBString(dx, IDC_COMBO_EDIT, comboEdit);
        DDX_CBString(dx, IDC_COMBO_LIST, comboList);
        DDX_Check(dx, IDC_CHECK, check);
        // Bound to the same control as comboList and exchanged after it, so on loading the index
        // has the last word. The defaults agree: "beta" is item 1.
        DDX_CBIndex(dx, IDC_COMBO_LIST, listIndex);
    }
};
