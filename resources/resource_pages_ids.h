// Resource and resource-connection pages (their templates are in page_ids.h; the shift page's
// controls are the activity shift page's, IDC_SHIFT_*): control ids shared by
// resource_pages.rc and the code.
#pragma once

// RESGEN ("&Name:" and "&Object type:" are IDC_OBJECT_NAME and IDC_OBJECT_TYPE).
#define IDC_RES_QUANTITY 1032

// RESAVAIL.
#define IDC_RES_BY_PERCENT 1052
#define IDC_RES_BY_TIME 1057
#define IDC_RES_BETWEEN_LABEL 1096
#define IDC_RES_INTERRUPTION_LABEL 1097
#define IDC_RES_PERCENT 1098
#define IDC_RES_BETWEEN 1099
#define IDC_RES_BETWEEN_UNIT 1100
#define IDC_RES_INTERRUPTION 1101
#define IDC_RES_INTERRUPTION_UNIT 1102
#define IDC_RES_PERCENT_SIGN 1103

// RESCOST.
#define IDC_RES_HOURLY_COST 1064
#define IDC_RES_COST_PER_USE 1104

// GETFREE, GETKEEP, FREE, ALTRES.
#define IDC_RCONN_QUANTITY 1113
#define IDC_RCONN_TYPE 1114
#define IDC_RCONN_PRIORITY 1115
#define IDC_RCONN_ALTERNATE 1116
#define IDC_RCONN_RESPOND 1117
