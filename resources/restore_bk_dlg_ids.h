// Restore-backup dialog: template, control and string ids shared by restore_bk_dlg.rc and the code.
#pragma once

#define IDD_RESTORE_BACKUP 198
#define IDC_BK_DELETE 3
#define IDC_BK_LIST 1063
#define IDC_BK_CHART_NAME 1203
// Column headings: date, data-file size, chart-file size (consecutive).
#define IDS_BK_COLUMN_DATE 2114
#define IDS_BK_COLUMN_DATA_SIZE 2115
#define IDS_BK_COLUMN_CHART_SIZE 2116
