// Progress dialog: template and control ids shared by progress_dlg.rc and the code.
#pragma once

#define IDD_PROGRESS 180
#define IDC_PROGRESS_ACTION 1190
#define IDC_PROGRESS_STATUS 1178
#define IDC_PROGRESS_BAR 1184
