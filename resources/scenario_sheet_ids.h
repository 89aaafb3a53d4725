// Scenario editor: the templates of its two pages and their control ids, shared by
// scenario_sheet.rc and the code.
#pragma once

#define IDD_SCENPAGE 160
#define IDD_PARAMPAGE 161

#define IDC_SCEN_NEW 1145
#define IDC_SCEN_DELETE 1146
#define IDC_SCEN_LIST 1160
#define IDC_SCEN_VALUES 1163
#define IDC_SCEN_NAME 1001
#define IDC_SCEN_VALUE_LABEL 1152
#define IDC_SCEN_VALUE 1162
#define IDC_SCEN_DISABLED 1161
#define IDC_SCEN_SET_DEFAULT 8

#define IDC_PARAM_NEW 1145
#define IDC_PARAM_DELETE 1146
#define IDC_PARAM_LIST 1149
#define IDC_PARAM_NAME 1001
#define IDC_PARAM_DEFAULT_LABEL 1152
#define IDC_PARAM_DEFAULT 1162
#define IDC_PARAM_MOVE_UP 1153
#define IDC_PARAM_MOVE_DOWN 1154
