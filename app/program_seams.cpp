// The empty bodies of the seams: each owner replaces its own with the real one.
#include "app/program_seams.h"

#include "app/corbelin_app.h"
#include "app/event_window.h"

void RunOptionsSheet(GENERAL_OPTIONS&, const char*, CWnd*) {}
void RunAttributesVariablesSheet(GENERAL_OPTIONS&, const char*, CWnd*) {}
void RunScenarioSheet(GENERAL_OPTIONS&, const char*, CWnd*) {}
