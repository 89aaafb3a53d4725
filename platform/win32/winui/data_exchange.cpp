/*
 * Moves values between dialog controls and variables, in the direction m_bSaveAndValidate gives:
 * TRUE reads the controls, FALSE fills them. A DDX_ function prepares its control, which records
 * it as the last one used, then reads or writes it. Numbers go through ExchangeNumber and
 * ParseNumber, and a rejected one ends in Fail, which uses that record to place the focus. Failure
 * is thrown, so exchanges after a failing one don't run, while variables already read keep their
 * new values.
 */
#include "platform/win32/winui/data_exchange.h"

#include <cerrno>
#include <cmath>
#include <climits>
#include <limits>
#include <type_traits>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/win32/winui/combo_box.h"
#include "platform/win32/winui/message_box.h"
#include "platform/win32/winui/wnd.h"

namespace {

const char kNotAnInteger[] = "Please enter an integer.";
const char kNotANumber[] = "Please enter a number.";

CString ControlText(HWND control) { return tv::win::WindowText(control); }

// A whole number or a real number; leading and trailing blanks are allowed, anything else is not.
template <class T>
bool ParseNumber(const char* text, T& value) {
    // strtol and strtod report overflow through errno but don't clear it, so an old ERANGE would
    // reject a good number.
    errno = 0;
    char* end = nullptr;
    T parsed;
    if constexpr (std::is_floating_point_v<T>) {
        parsed = std::strtod(text, &end);
    } else {
        parsed = std::strtol(text, &end, 10);
    }
    if (end == text || errno == ERANGE) return false;
    if constexpr (std::is_floating_point_v<T>) {
        // strtod also reads words such as "inf" and "nan"; a nan would pass both range checks in
        // ExchangeNumber, as comparisons with it are false.
        if (!std::isfinite(parsed)) return false;
    }
    while (*end == ' ' || *end == '\t') ++end;
    // "12 " passes; "12 3" and "12x" stop at a leftover character and fail.
    if (*end) return false;
    value = parsed;
    return true;
}

// Exchanges a number with an edit control; a text that is no number in [low, high] fails the exchange.
template <class T>
void ExchangeNumber(CDataExchange* dx, int id, T& value, const char* format, const char* notANumber, T low, T high) {
    HWND control = dx->PrepareEditCtrl(id);
    if (dx->m_bSaveAndValidate) {
        T parsed = 0;
        if (!ParseNumber(ControlText(control), parsed) || parsed < low || parsed > high) {
            // The box comes before Fail, since Fail throws and the focus has to be set after the
            // box has closed.
            AfxMessageBox(notANumber);
            dx->Fail();
        }
        value = parsed;
    } else {
        char text[64];
        std::snprintf(text, sizeof text, format, value);
        ::SetWindowTextA(control, text);
    }
}

}  // namespace

HWND CDataExchange::PrepareCtrl(int id) {
    HWND control = ::GetDlgItem(m_pDlgWnd->m_hWnd, id);
    if (!control) throw Failure{};
    m_lastControl = control;
    m_lastIsEdit = false;
    return control;
}

HWND CDataExchange::PrepareEditCtrl(int id) {
    HWND control = PrepareCtrl(id);
    // PrepareCtrl clears the edit mark, so it has to be set after that call.
    m_lastIsEdit = true;
    return control;
}

void CDataExchange::Fail() {
    if (m_bSaveAndValidate && m_lastControl) {
        ::SetFocus(m_lastControl);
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
    ExchangeNumber(dx, id, value, "%ld", kNotAnInteger, std::numeric_limits<long>::min(), std::numeric_limits<long>::max());
}

void DDX_Text(CDataExchange* dx, int id, int& value) {
    // Goes through long to share the parser; when the exchange throws, the assignment at the end
    // is skipped and value stays.
    long wide = value;
    ExchangeNumber(dx, id, wide, "%ld", kNotAnInteger, long(INT_MIN), long(INT_MAX));
    value = static_cast<int>(wide);
}

void DDX_Text(CDataExchange* dx, int id, double& value) {
    ExchangeNumber(dx, id, value, "%.15g", kNotANumber, -std::numeric_limits<double>::max(),
                   std::numeric_limits<double>::max());
}

void DDX_CBIndex(CDataExchange* dx, int id, int& index) {
    HWND control = dx->PrepareCtrl(id);
    if (dx->m_bSaveAndValidate) {
        index = static_cast<int>(::SendMessageA(control, CB_GETCURSEL, 0, 0));
    } else {
        ::SendMessageA(control, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    }
}

void DDX_CBString(CDataExchange* dx, int id, CString& value) {
    HWND control = dx->PrepareCtrl(id);
    if (dx->m_bSaveAndValidate) {
        // The low two style bits form one number, 1 simple, 2 drop-down, 3 drop-down list, so they
        // are compared as a whole: a plain bit test would match the other kinds too.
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
        value = static_cast<int>(::SendMessageA(control, BM_GETCHECK, 0, 0));
    } else {
        ::SendMessageA(control, BM_SETCHECK, static_cast<WPARAM>(value), 0);
    }
}

void DDX_Radio(CDataExchange* dx, int id, int& value) {
    HWND control = dx->PrepareCtrl(id);
    // Starting from none lets the value < 0 test below keep the first checked button.
    if (dx->m_bSaveAndValidate) value = -1;
    int position = 0;
    for (HWND button = control; button; button = ::GetWindow(button, GW_HWNDNEXT)) {
        // The first button is exempt, as it normally carries WS_GROUP itself and would end the
        // loop at once.
        if (button != control && (::GetWindowLongA(button, GWL_STYLE) & WS_GROUP)) break;
        // Other controls are passed over without taking a position: in radio, radio, label, radio
        // the last one is position 2.
        if (!(::SendMessageA(button, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON)) continue;
        if (dx->m_bSaveAndValidate) {
            if (value < 0 && ::SendMessageA(button, BM_GETCHECK, 0, 0) == BST_CHECKED) value = position;
        } else {
            ::SendMessageA(button, BM_SETCHECK, position == value ? BST_CHECKED : BST_UNCHECKED, 0);
        }
        ++position;
    }
}
