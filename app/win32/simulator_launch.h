// Starting the outside programs: the simulator with the model hand-off (a 512-byte shared block
// holding the model's path, its handle placed into the simulator's process and announced by a
// WM_COMMAND to the simulator's window), the shift editor, the fitting tool and the document viewer.
// The last simulator window found and the last simulator process are kept for the whole process.
#pragma once

#include <windows.h>

#include <cstddef>

// The WM_COMMAND ids the simulator window takes; lParam is the block's handle in its process.
enum SimulatorCommand : UINT { kSimulatorSimulate = 4202, kSimulatorRunScenarios = 4203 };
constexpr std::size_t kModelBlockSize = 512;

// The top-level window of class "qvWClass" titled "Tallyvorence", or null; remembered.
HWND FindSimulatorWindow();
// Starts "redovo.exe" from the simulator folder and waits (30 s at most) until it takes input.
// Refused, with the host's message box, while a simulator window exists.
BOOL LaunchSimulator();
// Hands the model's path to the simulator last launched: mode 0 simulates, any other runs the
// scenarios. FALSE, with nothing handed over, when the path does not fit the block (the person is
// told), when the simulator's window does not appear within a few seconds, or when the block
// cannot be made or given to the simulator.
BOOL SendModelToSimulator(const char* modelPath, int mode);
// The simulation's hand-off as the person sees it: launches the simulator and hands it the model,
// with one message when that fails: a simulator already running is refused with its own, a path
// too long for the block with its own (no simulator is started for it), anything else that keeps
// the model from the simulator is "Cannot find simulator". TRUE when the model was handed over.
BOOL RunModelInSimulator(const char* modelPath, int mode);
// Starts a program by its command line (a bare name is looked for by the rules of process
// creation) and gives it two seconds to take input; TRUE when the process was created.
BOOL RunProgram(const char* commandLine);
// The first top-level window whose title contains "Rered Oreduv", or null.
HWND FindShiftEditorWindow();
// Brings a running shift editor to the front (FALSE), else starts "dizoviro.exe".
BOOL RunShiftEditor();

// The folder "redovo.exe" is started from, ending in "\": the executable's folder unless set.
void SetSimulatorFolder(const char* folder);
// The process handle of the simulator last launched (owned here), or null.
HANDLE GetSimulatorProcess();
