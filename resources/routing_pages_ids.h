// Routing pages "General" (their templates are in page_ids.h): control ids shared by
// routing_pages.rc and the code.
#pragma once

#define IDC_RTG_TYPE 1118
#define IDC_RTG_MOVE_TIME 1119
#define IDC_RTG_MOVE_UNIT 1120
#define IDC_RTG_PERCENT 1098
#define IDC_RTG_NEW_NAME 1171
#define IDC_RTG_BEFORE_AFTER 1142
#define IDC_RTG_REUNITE 1124
#define IDC_RTG_QUANTITY 1113
// The created or resultant entity's name (a combo box); on the renege page the time to renege
// after (an edit).
#define IDC_RTG_ENTITY_NAME 1121
#define IDC_RTG_RENEGE_AFTER 1121
// Attach to, pick up (lists); on the renege page the unit of the time.
#define IDC_RTG_WHICH_ENTITY 1122
#define IDC_RTG_RENEGE_UNIT 1122
#define IDC_RTG_CONDITION 1123
