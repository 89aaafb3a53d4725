// Arrival pages (their templates are in page_ids.h) and the two pattern dialogs they open:
// template and control ids shared by arrival_pages.rc, daily_pattern_dlg.rc,
// sched_pattern_dlg.rc and the code.
#pragma once

// The arrival pages.
#define IDC_ARV_TYPE 1105
#define IDC_ARV_DEFINE_PATTERN 1107
#define IDC_ARV_DEFINE_SCHEDULE 1108
#define IDC_ARV_LEAD_TIME 1109
#define IDC_ARV_LEAD_UNIT 1110
#define IDC_ARV_REPEAT 1111
#define IDC_ARV_REPEAT_UNIT 1112
#define IDC_ARV_QUANTITY 1113
#define IDC_ARV_FIRST_TIME 1114
#define IDC_ARV_FIRST_UNIT 1115

// "Daily Pattern".
#define IDD_DAILY_PATTERN 155
#define IDC_DAY_LIST 1130
#define IDC_INTERVAL_LIST 1131
#define IDC_COPY_DAY 1132
#define IDC_DELETE_INTERVAL 1133
#define IDC_PASTE_DAY 1134
#define IDC_START_TIME 1135
#define IDC_START_HALF 1136
#define IDC_END_TIME 1137
#define IDC_END_HALF 1138
#define IDC_NEW_INTERVAL 1012
#define IDC_INTERVAL_QUANTITY 1113

// "Scheduled Arrivals".
#define IDD_SCHED_PATTERN 156
#define IDC_SCHED_LIST 1156
#define IDC_SCHED_NEW 1145
#define IDC_SCHED_DELETE 1146
#define IDC_SCHED_WEEK 1033
#define IDC_SCHED_DAY 1155
#define IDC_SCHED_TIME 1006
#define IDC_SCHED_HALF 1050
#define IDC_SCHED_QUANTITY 1032
#define IDC_SCHED_LOGIC 1025
#define IDC_SCHED_FILTER 1039
#define IDC_SCHED_ITEMS 1045
#define IDC_SCHED_PASTE 1031
