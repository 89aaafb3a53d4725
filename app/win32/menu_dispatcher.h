// The menu command dispatcher (RunSimulationMenuCommand, declared with the event window) and the
// work it does at once: the save of a chart through the host, the simulation of a chart, help, the
// online documents, the tutorial and the fitting tool.
#pragma once

#include <windows.h>

#include "host/win32/abcflow_chart.h"
#include "platform/cfile.h"
#include "platform/cstring.h"

class CWnd;

// How long a save waits, handling messages, for the host's saved event once SaveAs has returned.
constexpr DWORD kSavedEventWait = 5000;

// Saves the host chart (asking for a path when it has none). FALSE only when the person
// cancelled the Save As dialog; a failed save is reported and TRUE is returned, and the chart is
// then not taken as saved.
BOOL SaveChart(const ABCFlowChart& hostChart);
// Whether a chart whose file is `current` may be saved as `target`: true when that names the same
// file, when no file is there, or when the person agrees to replace it (asked in the host's
// message box).
bool MayReplaceWithChart(const CString& target, const CString& current);
// The Save As dialog; false when the person cancelled it.
bool PromptSaveAsPath(CString& target, CWnd* parent, const char* defaultExtension, const char* defaultName);
// Generates the active chart's model and hands it to the simulator: mode 0 simulates, 1 runs the
// scenarios. The host's saved flag and the chart data's modified flags are what they were before.
void SimulateChart(const ABCFlowChart& hostChart, int mode);
// "File I/O ERROR: <cause>\nFile name: '<name>'" in the program's message box.
void ReportFileException(const CFileException& error);
// The command registered for opening files of that extension (".pdf"), or empty.
CString GetOpenCommandForExtension(const char* extension);
