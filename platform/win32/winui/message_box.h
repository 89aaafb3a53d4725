// The program's own message box and strings from the string table.
#pragma once

#include <windows.h>

#include "platform/cstring.h"

// Shows text with the application's name as caption, owned by the main window. When type names no
// icon, OK boxes get the exclamation icon and Yes/No boxes the question icon.
int AfxMessageBox(const char* text, UINT type = MB_OK, UINT helpId = 0);
// The text is string stringId of the string table.
int AfxMessageBox(UINT stringId, UINT type = MB_OK, UINT helpId = static_cast<UINT>(-1));

// String stringId of the string table; empty when there is none.
CString AfxLoadString(UINT stringId);

namespace tv::win {
// Caption of the program's message boxes: the application's name, "Tallyvorence" without one.
const char* AppName();
}  // namespace tv::win
