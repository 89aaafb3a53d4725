// About box: template, bitmap and control ids shared by about_dlg.rc and the code.
#pragma once

#define IDD_ABOUTBOX 100
#define IDB_ABOUT 172
#define IDC_ABOUT_VERSION 1193
#define IDC_ABOUT_HEADING 1197
