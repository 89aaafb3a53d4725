/*
 * Moves values between a dialog's controls and the caller's variables, in the direction set by
 * m_bSaveAndValidate: true reads the controls, false fills them. Each exchange first fetches its
 * control through PrepareCtrl or PrepareEditCtrl, which also record it. When typed text is no
 * valid number, the numeric exchanges show a message and call Fail, which returns the user to the
 * recorded control and throws. The throw comes before the assignment, so the variable keeps its
 * old value.
 */
#include "platform/win/data_exchange.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/win/combo_box.h"
#include "platform/win/message_box.h"
#include "platform/win/wnd.h"

namespace {

const char kNotAnInteger[] = "Please enter an integer.";
const char kNotANumber[] = "Please enter a number.";

CString ControlText(HWND control) { return tv::win::WindowText(control); }

// Leading and trailing blanks are allowed, anything else after the number is not.
bool ParseLong(const char* text, long& value) {
    // strtol reports overflow through errno but never clears it, so an old ERANGE would refuse
    // good input.
    errno = 0;
    char* end = nullptr;
    long parsed = std::strtol(text, &end, 10);
    // No digits at all, as in an empty field, leaves end at the start. "12 " passes, while "12x"
    // stops at the x and is refused below.
    if (end == text || errno == ERANGE) return false;
    while (*end == ' ' || *end == '\t') ++end;
    if (*end) return false;
    value = parsed;
    return true;
}

bool ParseDouble(const char* text, double& value) {
    errno = 0;
    char* end = nullptr;
    double parsed = std::strtod(text, &end);
    if (end == text || errno == ERANGE) return false;
    while (*end == ' ' || *end == '\t') ++end;
    if (*end) return false;
    value = parsed;
    return true;
}

}  // namespace

HWND CDataExchange::PrepareCtrl(int id) {
    HWND control = ::GetDlgItem(m_pDlgWnd->m_hWnd, id);
    if (!control) throw Failure{};
    m_lastControl = control;
    // Clears the mark left by an earlier edit control, which is why PrepareEditCtrl sets it only
    // after this call.
    m_lastIsEdit = false;
    return control;
}

HWND CDataExchange::PrepareEditCtrl(int id) {
    HWND control = PrepareCtrl(id);
    m_lastIsEdit = true;
    return control;
}

void CDataExchange::Fail() {
    if (m_bSaveAndValidate && m_lastControl) {
        ::SetFocus(m_lastControl);
        // The range 0 to -1 selects the whole text, so typing replaces the refused entry.
        if (m_lastIsEdit) ::SendMessageA(m_lastControl, EM_SETSEL, 0, -1);
    }
    throw Failure{};
}

void DDX_Text(CDataExchange* dx, int id, CString& value) {
    HWND control = dx->PrepareEditCtrl(id);
    if (dx->m_bSaveAndValidate) {
        value = ControlText(control);
    } else {
        ::SetWindowTextA(control, value);
    }
}

void DDX_Text(CDataExchange* dx, int id, long& value) {
    HWND control = dx->PrepareEditCtrl(id);
    if (dx->m_bSaveAndValidate) {
        long parsed = 0;
        if (!ParseLong(ControlText(control), parsed)) {
            AfxMessageBox(kNotAnInteger);
            dx->Fail();
        }
        value = parsed;
    } else {
        char text[32];
        std::snprintf(text, sizeof text, "%ld", value);
        ::SetWindowTextA(control, text);
    }
}

void DDX_Text(CDataExchange* dx, int id, int& value) {
    long wide = value;
    HWND control = dx->PrepareEditCtrl(id);
    if (dx->m_bSaveAndValidate) {
        // Where long is wider than int, 3000000000 parses and is stopped by the limits; where both
        // have 32 bits, ParseLong already refuses it.
        if (!ParseLong(ControlText(control), wide) || wide < INT_MIN || wide > INT_MAX) {
            AfxMessageBox(kNotAnInteger);
            dx->Fail();
        }
        value = static_cast<int>(wide);
    } else {
        // The long overload prepares the same control again, which changes nothing.
        DDX_Text(dx, id, wide);
    }
}

void DDX_Text(CDataExchange* dx, int id, double& value) {
    HWND control = dx->PrepareEditCtrl(id);
    if (dx->m_bSaveAndValidate) {
        double parsed = 0;
        if (!ParseDouble(ControlText(control), parsed)) {
            AfxMessageBox(kNotANumber);
            dx->Fail();
        }
        value = parsed;
    } else {
        char text[64];
        // Fifteen significant digits show 0.1 as 0.1, without the digits of its binary rounding
        // error.
        std::snprintf(text, sizeof text, "%.15g", value);
        ::SetWindowTextA(control, text);
    }
}

void DDX_CBIndex(CDataExchange* dx, int id, int& index) {
    HWND control = dx->PrepareCtrl(id);
    if (dx->m_bSaveAndValidate) {
        // With nothing selected this is CB_ERR, which is -1; sending -1 back clears the selection.
        index = static_cast<int>(::SendMessageA(control, CB_GETCURSEL, 0, 0));
    } else {
        ::SendMessageA(control, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    }
}

void DDX_CBString(CDataExchange* dx, int id, CString& value) {
    HWND control = dx->PrepareCtrl(id);
    if (dx->m_bSaveAndValidate) {
        // The style's two low bits hold the combo box kind as a number, and CBS_DROPDOWNLIST is 3,
        // so both bits must be compared.
        bool dropList = (::GetWindowLongA(control, GWL_STYLE) & 0x3) == CBS_DROPDOWNLIST;
        if (!dropList) {
            value = ControlText(control);
            return;
        }
        LRESULT selected = ::SendMessageA(control, CB_GETCURSEL, 0, 0);
        if (selected == CB_ERR) {
            value.Empty();
            return;
        }
        CComboBox combo;
        combo.m_hWnd = control;
        value = combo.GetLBText(static_cast<int>(selected));
    } else {
        // A drop-down list ignores the text when no item matches.
        if (::SendMessageA(control, CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(value.c_str())) ==
            CB_ERR) {
            ::SetWindowTextA(control, value);
        }
    }
}

void DDX_Check(CDataExchange* dx, int id, int& value) {
    HWND control = dx->PrepareCtrl(id);
    if (dx->m_bSaveAndValidate) {
        // An int rather than a bool, because a three-state box can also answer 2 for
        // indeterminate.
        value = static_cast<int>(::SendMessageA(control, BM_GETCHECK, 0, 0));
    } else {
        ::SendMessageA(control, BM_SETCHECK, static_cast<WPARAM>(value), 0);
    }
}
