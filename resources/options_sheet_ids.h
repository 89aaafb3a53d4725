// Options sheet: the templates of its three pages and their control ids, shared by
// options_sheet.rc and the code. Each page has its own "&Close" (IDOK) and "&Help" (IDHELP).
#pragma once

#define IDD_OPT_RUN 162
#define IDD_OPT_FILES 163
#define IDD_OPT_GLIB 181

#define IDC_OPT_RUN_LENGTH 1028
#define IDC_OPT_RUN_UNIT 1014
#define IDC_OPT_WARMUP_LENGTH 1047
#define IDC_OPT_WARMUP_UNIT 1042
#define IDC_OPT_REPLICATIONS 1062
#define IDC_OPT_REPORT_UNIT 1010
#define IDC_OPT_SHOW_ANIMATION 1081
#define IDC_OPT_SHOW_SCOREBOARD 1083
#define IDC_OPT_SCOREBOARD_UNIT 1015
#define IDC_OPT_DISABLE_SUBPROCESSES 1078

#define IDC_OPT_EXT_FILES 1149
#define IDC_OPT_FILE_NAME 1001
#define IDC_OPT_BROWSE 1092
#define IDC_OPT_CREATE_SHIFT 1163
#define IDC_OPT_INTERRUPT 1090

#define IDC_OPT_USE_CUSTOM_GLIB 1041
