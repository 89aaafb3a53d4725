// The process entry: COM and the automation module, the registration switches, and otherwise the
// class objects for the life of the process around the application's run.
#pragma once

#include <windows.h>

class CCorbelinApp;

// The process's exit code.
int RunProcess(CCorbelinApp& app, HINSTANCE instance);
