// Attributes and variables editor: the template of its page (shown twice, for the entity
// attributes and the global variables), the control ids and the page captions, shared by
// attr_var_sheet.rc and the code.
#pragma once

#define IDD_VARTAB 149

#define IDC_VAR_NEW 1145
#define IDC_VAR_DELETE 1146
#define IDC_VAR_LIST 1149
#define IDC_VAR_NAME 1001
#define IDC_VAR_TYPE 1148
#define IDC_VAR_VALUE_LABEL 1152
#define IDC_VAR_VALUE 1029
#define IDC_VAR_DESCRIPTORS_LABEL 1143
#define IDC_VAR_DESCRIPTORS 1151
#define IDC_VAR_MOVE_UP 1153
#define IDC_VAR_MOVE_DOWN 1154

#define IDS_VAR_ATTRIBUTES_CAPTION 102
#define IDS_VAR_VARIABLES_CAPTION 103
