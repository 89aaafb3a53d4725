// Export dialog and its six section pages: template, control and string ids shared by
// export_dlg.rc and the code.
#pragma once

#define IDD_EXPORT 183
#define IDD_EXPORT_ACTIVITY 185
#define IDD_EXPORT_ENTITY 186
#define IDD_EXPORT_RESOURCE 187
#define IDD_EXPORT_STORAGE 188
#define IDD_EXPORT_ARRIVALS 189
#define IDD_EXPORT_ROUTING 190

#define IDC_EXPORT_HELP 9
#define IDC_EXPORT_FILE 1023
#define IDC_EXPORT_BROWSE 1004
#define IDC_EXPORT_TYPE 1010
#define IDC_EXPORT_ALL 1041
#define IDC_EXPORT_UPDATE 1078
#define IDC_EXPORT_TABS 1185
#define IDC_EXPORT_FILE_LABEL 1200
#define IDC_EXPORT_TYPE_LABEL 1201

// The boxes of the section pages; 1078 is each page's "All" box.
#define IDC_SECTION_ALL 1078
#define IDC_SECTION_GENERAL 1041
#define IDC_SECTION_BATCHING 1042
#define IDC_SECTION_ACTION_LOGIC 1043
#define IDC_SECTION_COST 1044
#define IDC_SECTION_SHIFT 1045
#define IDC_SECTION_SUBMODEL 1046
#define IDC_SECTION_AVAILABILITY 1187
#define IDC_SECTION_NAME 1189

// Texts of the export (2100 to 2103) and the import (2110 to 2113): title, the all-information
// box, the file and the type labels; the captions of the six tabs (2104 to 2109).
#define IDS_EXPORT_TITLE 2100
#define IDS_EXPORT_ALL 2101
#define IDS_EXPORT_FILE_LABEL 2102
#define IDS_EXPORT_TYPE_LABEL 2103
#define IDS_EXPORT_TAB_ACTIVITY 2104
#define IDS_EXPORT_TAB_ENTITY 2105
#define IDS_EXPORT_TAB_RESOURCE 2106
#define IDS_EXPORT_TAB_STORAGE 2107
#define IDS_EXPORT_TAB_ARRIVAL 2108
#define IDS_EXPORT_TAB_ROUTING 2109
#define IDS_IMPORT_TITLE 2110
#define IDS_IMPORT_ALL 2111
#define IDS_IMPORT_FILE_LABEL 2112
#define IDS_IMPORT_TYPE_LABEL 2113
