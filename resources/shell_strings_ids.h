// Strings of the Simulation menu, its commands and the host-event handlers, shared by
// shell_strings.rc and the code.
#pragma once

#define IDS_CD_PROMPT 2117
#define IDS_WINDOW_MENU 10000
#define IDS_HELP_MENU 10001
#define IDS_NO_WINDOW_MENU 20000
#define IDS_NO_QVD_FILE 20001
#define IDS_NO_ACROBAT 20005
#define IDS_TUTORIAL_FAILED 20006
#define IDS_NOT_INSTALLED 20007
