// Data exchange between a window's controls and the fields bound to them (CWnd::DoDataExchange).
// A bad number entered by the user shows a message, puts the focus back on the control with its
// text selected and makes UpdateData return FALSE, leaving the field unchanged.
#pragma once

#include <windows.h>

#include "platform/cstring.h"

class CWnd;

class CDataExchange {
public:
    struct Failure {};

    CDataExchange(CWnd* dialog, BOOL saveAndValidate) : m_bSaveAndValidate(saveAndValidate), m_pDlgWnd(dialog) {}

    BOOL m_bSaveAndValidate;
    CWnd* m_pDlgWnd;

    // The control's window; a missing control is a programming error and fails the exchange.
    HWND PrepareCtrl(int id);
    HWND PrepareEditCtrl(int id);
    // Puts the focus back on the last prepared control and ends the exchange.
    [[noreturn]] void Fail();

private:
    HWND m_lastControl = nullptr;
    bool m_lastIsEdit = false;
};

void DDX_Text(CDataExchange* dx, int id, CString& value);
void DDX_Text(CDataExchange* dx, int id, int& value);
void DDX_Text(CDataExchange* dx, int id, long& value);
void DDX_Text(CDataExchange* dx, int id, double& value);
// Selected index of a combo box; -1 for none.
void DDX_CBIndex(CDataExchange* dx, int id, int& index);
// Text of a combo box: the edit text, or the selected item's text for a drop-down list. Loading
// selects the first item that begins with the text, or puts the text in the edit part.
void DDX_CBString(CDataExchange* dx, int id, CString& value);
// Check state of a button: 0, 1, or 2 for indeterminate.
void DDX_Check(CDataExchange* dx, int id, int& value);
// A group of radio buttons, id its first: the position of the checked one among the group's
// radio buttons (up to the next control that starts a group), -1 when none is checked. Loading
// checks the button at that position and clears the others; a position without a button clears
// them all.
void DDX_Radio(CDataExchange* dx, int id, int& value);
