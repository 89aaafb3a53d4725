/*
 * Runs each sheet modally on page 0 with a guard object on the property frame window; the sheets
 * work on the caller's options by reference, and DoModal's result is not used.
 */
#include "pages/win32/definition_sheets.h"

#include "pages/win32/attr_var_sheet.h"
#include "pages/win32/options_sheet.h"
#include "pages/win32/scenario_sheet.h"
#include "pages/win32/scoped_window_disable.h"

void RunOptionsDialog(GENERAL_OPTIONS& options, const char* caption, CWnd* parent) {
    // Declared before the sheet, so its destructor runs after the sheet's.
    ScopedWindowDisable disabled(PropertyFrameWindow());
    OPTIONSDLG sheet(options, caption, parent, 0);
    sheet.DoModal();
}

void RunAttributesVariablesDialog(GENERAL_OPTIONS& options, NAME_TABLE& names, const char* caption, CWnd* parent) {
    ScopedWindowDisable disabled(PropertyFrameWindow());
    LOGICSHEET sheet(options, names, caption, parent, 0);
    sheet.DoModal();
}

void RunScenariosDialog(GENERAL_OPTIONS& options, const char* caption, CWnd* parent) {
    ScopedWindowDisable disabled(PropertyFrameWindow());
    SCENPARAM sheet(options, caption, parent, 0);
    sheet.DoModal();
}
