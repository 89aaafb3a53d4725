// Strings of the application's start-up, shared by app_strings.rc and the code.
#pragma once

#define IDS_OLE_INIT_FAILED 101
#define IDS_NO_HOST 201
