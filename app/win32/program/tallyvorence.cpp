// tallyvorence.exe: the one application object and the process entry.
#include <windows.h>

#include "app/win32/corbelin_app.h"
#include "app/win32/process_entry.h"

namespace {
CCorbelinApp theApp;
}

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) { return RunProcess(theApp, instance); }
