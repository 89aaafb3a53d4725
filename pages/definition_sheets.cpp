/*
 * Each function runs one modal property sheet over the chart's options and returns when it closes,
 * ignoring how it ended. The WindowWaits object on the property frame is declared before the
 * sheet, so it outlives the sheet and is destroyed last.
 */
#include "pages/definition_sheets.h"

#include "pages/attr_var_sheet.h"
#include "pages/options_sheet.h"
#include "pages/scenario_sheet.h"
#include "pages/window_waits.h"

void RunOptionsDialog(GENERAL_OPTIONS& options, const char* caption, CWnd* parent) {
    WindowWaits waits(PropertyFrameWindow());
    OPTIONSDLG sheet(options, caption, parent, 0);
    sheet.DoModal();
}

void RunAttributesVariablesDialog(GENERAL_OPTIONS& options, NAME_TABLE& names, const char* caption, CWnd* parent) {
    WindowWaits waits(PropertyFrameWindow());
    LOGICSHEET sheet(options, names, caption, parent, 0);
    sheet.DoModal();
}

void RunScenariosDialog(GENERAL_OPTIONS& options, const char* caption, CWnd* parent) {
    WindowWaits waits(PropertyFrameWindow());
    SCENPARAM sheet(options, caption, parent, 0);
    sheet.DoModal();
}
