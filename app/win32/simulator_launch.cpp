/*
 * Starts the outside programs and hands a model's path to the simulator through a shared memory
 * block. StartSimulator refuses while a simulator window exists, else creates the process and
 * waits for it to go idle. SendModelToSimulator then finds the window, puts the path into the
 * block and announces it by message. The window and the process handle stay in file-wide variables
 * between these steps, so the hand-off works only after a launch by this process.
 */
#include "app/win32/simulator_launch.h"

#include "app/win32/corbelin_app.h"
#include "app/command_guards.h"

#include <cstring>
#include <string>

#include "platform/services/app_services.h"
#include "platform/cstring.h"

namespace {

constexpr const char* kSimulatorClass = "qvWClass";
constexpr const char* kSimulatorTitle = "Tallyvorence";
constexpr const char* kShiftEditorTitle = "Rered Oreduv";
constexpr DWORD kSimulatorIdleWait = 30000;
constexpr DWORD kProgramIdleWait = 2000;
// The simulator's window follows its first idle moment closely; a few seconds cover a slow start.
constexpr DWORD kWindowWait = 5000;
constexpr DWORD kWindowPoll = 100;
// The simulator takes the model while it handles the hand-off; one that does not return from it
// has the block through its own handle, and the program goes on without waiting for it.
constexpr DWORD kHandOffWait = 5000;
constexpr DWORD kCreateFlags = CREATE_DEFAULT_ERROR_MODE | CREATE_NEW_PROCESS_GROUP | NORMAL_PRIORITY_CLASS;

HWND g_simulatorWindow = nullptr;
HANDLE g_simulatorProcess = nullptr;
std::string g_simulatorFolder;

// Keeps the last backslash: "C:\sim\a.exe" gives "C:\sim\". A path without a backslash gives an
// empty folder, since npos + 1 is 0.
std::string ExecutableFolder() {
    char path[MAX_PATH + 1] = "";
    const DWORD n = ::GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string folder(path, n);
    return folder.substr(0, folder.find_last_of('\\') + 1);
}

// Takes ownership of the handle and closes the one before it, so at most one is held. Closing a
// handle does not end its process.
void KeepSimulatorProcess(HANDLE process) {
    if (g_simulatorProcess) ::CloseHandle(g_simulatorProcess);
    g_simulatorProcess = process;
}

bool CreateProgram(const std::string& commandLine, STARTUPINFOA& startup, PROCESS_INFORMATION& info) {
    std::string line = commandLine;  // CreateProcess may write into the command line
    return ::CreateProcessA(nullptr, &line[0], nullptr, nullptr, FALSE, kCreateFlags, nullptr, nullptr, &startup,
                            &info) != FALSE;
}

BOOL CALLBACK FindShiftEditor(HWND window, LPARAM found) {
    // Titles are cut to 55 characters here, so the name is found only when it lies whole within
    // them.
    char title[56] = "";
    if (::IsWindow(window) && ::GetWindowTextA(window, title, sizeof title) > 0 &&
        std::strstr(title, kShiftEditorTitle)) {
        *reinterpret_cast<HWND*>(found) = window;
        return FALSE;
    }
    return TRUE;
}

void TellSimulatorRunning() {
    tv::Services().HostMessageBox("Cannot launch simulation.  Simulator is already running", 0, "Tallyvorence");
}

}  // namespace

void SetSimulatorFolder(const char* folder) { g_simulatorFolder = folder ? folder : ""; }

HANDLE GetSimulatorProcess() { return g_simulatorProcess; }

HWND FindSimulatorWindow() {
    // Overwritten by every search, with null too when no window is found, so the variable tells
    // the outcome of the last search.
    g_simulatorWindow = ::FindWindowA(kSimulatorClass, kSimulatorTitle);
    return g_simulatorWindow;
}

namespace {

enum class SimulatorStart { kStarted, kAlreadyRunning, kFailed };

SimulatorStart StartSimulator() {
    if (FindSimulatorWindow()) return SimulatorStart::kAlreadyRunning;
    const std::string folder = g_simulatorFolder.empty() ? ExecutableFolder() : g_simulatorFolder;
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info = {};
    // The quotes keep a folder with spaces in one piece. The folder is joined as it is: "C:\sim"
    // without a last backslash would name "C:\simredovo.exe".
    if (!CreateProgram("\"" + folder + "redovo.exe\" {/s}", startup, info)) return SimulatorStart::kFailed;
    ::CloseHandle(info.hThread);
    // Kept before the wait, so the handle stays held even when the wait times out or fails and the
    // start counts as failed.
    KeepSimulatorProcess(info.hProcess);
    return ::WaitForInputIdle(info.hProcess, kSimulatorIdleWait) == 0 ? SimulatorStart::kStarted
                                                                       : SimulatorStart::kFailed;
}

}  // namespace

BOOL LaunchSimulator() {
    const SimulatorStart start = StartSimulator();
    if (start == SimulatorStart::kAlreadyRunning) TellSimulatorRunning();
    return start == SimulatorStart::kStarted;
}

BOOL SendModelToSimulator(const char* modelPath, int mode) {
    const std::size_t length = std::strlen(modelPath);
    if (length >= kModelBlockSize) {
        CString text;
        text.Format("The model file's path is too long to hand to the simulator (%u characters, at most %u):\n%s",
                    static_cast<unsigned>(length), static_cast<unsigned>(kModelBlockSize - 1), modelPath);
        tv::Services().HostMessageBox(text, 0, "Tallyvorence");
        return FALSE;
    }
    // The window comes a moment after the simulator first waits for input, or never.
    for (DWORD waited = 0; !FindSimulatorWindow() && waited < kWindowWait; waited += kWindowPoll) ::Sleep(kWindowPoll);
    // The loop above sleeps at most 50 times (5000 / 100) and searches once more after the last
    // sleep. Without a process handle there is no process to duplicate the block into.
    if (!g_simulatorWindow || !g_simulatorProcess) return FALSE;

    HANDLE block = ::CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, kModelBlockSize, nullptr);
    if (!block) return FALSE;
    BOOL handedOver = FALSE;
    if (void* view = ::MapViewOfFile(block, FILE_MAP_WRITE, 0, 0, kModelBlockSize)) {
        // The zeroes also end the string: the path, at most 511 characters here, is copied without
        // its terminator.
        std::memset(view, 0, kModelBlockSize);
        std::memcpy(view, modelPath, length);
        HANDLE theirs = nullptr;
        // CreateProgram lets no handles be inherited, so the simulator gets its own here, for
        // reading only. Its value means something only in that process, and it keeps the block
        // alive after the view and this process's handle are closed.
        if (::DuplicateHandle(::GetCurrentProcess(), block, g_simulatorProcess, &theirs, FILE_MAP_READ, FALSE, 0)) {
            const WPARAM command = mode == 0 ? kSimulatorSimulate : kSimulatorRunScenarios;
            DWORD_PTR answer = 0;
            const LRESULT sent = ::SendMessageTimeoutA(g_simulatorWindow, WM_COMMAND, command,
                                                       reinterpret_cast<LPARAM>(theirs), SMTO_NORMAL, kHandOffWait,
                                                       &answer);
            // A time-out leaves the message with the simulator; only a window gone meanwhile got nothing.
            handedOver = sent != 0 || ::IsWindow(g_simulatorWindow) ? TRUE : FALSE;
        }
        ::UnmapViewOfFile(view);
    }
    ::CloseHandle(block);
    if (handedOver) ::SetForegroundWindow(g_simulatorWindow);
    return handedOver;
}

BOOL RunModelInSimulator(const char* modelPath, int mode) {
    // Each refusal is told once and is the whole story: no "Cannot find simulator" after it.
    if (std::strlen(modelPath) >= kModelBlockSize) return SendModelToSimulator(modelPath, mode);
    switch (StartSimulator()) {
        case SimulatorStart::kAlreadyRunning: TellSimulatorRunning(); return FALSE;
        case SimulatorStart::kStarted:
            if (SendModelToSimulator(modelPath, mode)) return TRUE;
            break;
        case SimulatorStart::kFailed: break;
    }
    tv::Services().HostMessageBox("Cannot find simulator", tv::mb::kOk, kHostCaption);
    return FALSE;
}

BOOL RunProgram(const char* commandLine) {
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_FORCEONFEEDBACK;
    PROCESS_INFORMATION info = {};
    if (!CreateProgram(commandLine, startup, info)) return FALSE;
    ::WaitForInputIdle(info.hProcess, kProgramIdleWait);
    ::CloseHandle(info.hThread);
    ::CloseHandle(info.hProcess);
    return TRUE;
}

HWND FindShiftEditorWindow() {
    HWND found = nullptr;
    ::EnumWindows(FindShiftEditor, reinterpret_cast<LPARAM>(&found));
    return found;
}

BOOL RunShiftEditor() {
    if (HWND editor = FindShiftEditorWindow()) {
        ::SetForegroundWindow(editor);
        // FALSE says that nothing was started; a failed start below gives the same answer.
        return FALSE;
    }
    return RunProgram("dizoviro.exe");
}

// The leading :: picks the free function; without it the member would call itself.
bool CCorbelinApp::RunProgram(const char* exeName) { return ::RunProgram(exeName) != FALSE; }

bool CCorbelinApp::RunShiftEditor() { return ::RunShiftEditor() != FALSE; }
