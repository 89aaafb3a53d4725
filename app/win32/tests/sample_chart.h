// Test helpers around the sample chart and the stand-in simulator: a copy of the clinic chart in a
// folder of the test's own, the chart data file read back, the simulator's log and the end of the
// simulators a test started.
#pragma once

#include <windows.h>

#include <fstream>
#include <sstream>
#include <string>

#include "app/win32/tests/program_runner.h"
#include "chart/chart.h"
#include "platform/testing/temp_folder.h"

namespace apptest {

inline std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline bool Exists(const std::string& path) { return ::GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// The clinic chart with its data file and shift file copied into folder; the chart file's path.
inline std::string CopySample(const TempFolder& folder, const char* name = "clinic") {
    std::string samples = std::string("Z:") + TV_TEST_SOURCE_DIR + "/../samples/clinic/";
    for (char& c : samples)
        if (c == '/') c = '\\';
    ::CopyFileA((samples + "clinic.flo").c_str(), folder.Path(std::string(name) + ".flo").c_str(), FALSE);
    ::CopyFileA((samples + "clinic.qvd").c_str(), folder.Path(std::string(name) + ".qvd").c_str(), FALSE);
    ::CopyFileA((samples + "nurses.sft").c_str(), folder.Path("nurses.sft").c_str(), FALSE);
    return folder.Path(std::string(name) + ".flo");
}

// The names of the symbols a chart data file holds, by id ("1 Patient,2 Registration,...").
inline std::string DataFileSymbols(const std::string& chartPath) {
    CHART chart(chartPath.c_str());
    chart.LoadData();
    std::string out;
    for (std::uint32_t i = 0; i < chart.GetSymbolCount(); ++i) {
        const SYMBOL* s = chart.GetSymbol(i);
        out += (out.empty() ? "" : ",") + std::to_string(s->GetId()) + " " + s->name.c_str();
    }
    return out;
}

// The stand-in simulator's log beside the program.
inline std::string SimulatorLogPath() { return FolderOf(ProgramPath()) + "redovo.log"; }
inline std::string SimulatorLog() { return ReadText(SimulatorLogPath()); }

// Ends every stand-in simulator still running: the ones with their window by closing it, a
// windowless one by ending its process.
inline void EndSimulators() {
    for (const char* cls : {"qvWClass", "qvWClassHidden"}) {
        while (HWND window = ::FindWindowA(cls, nullptr)) {
            DWORD pid = 0;
            ::GetWindowThreadProcessId(window, &pid);
            HANDLE process = ::OpenProcess(SYNCHRONIZE | PROCESS_TERMINATE, FALSE, pid);
            ::PostMessageA(window, WM_CLOSE, 0, 0);
            if (process) {
                if (::WaitForSingleObject(process, 5000) != WAIT_OBJECT_0) ::TerminateProcess(process, 1);
                ::WaitForSingleObject(process, 5000);
                ::CloseHandle(process);
            }
            WaitUntil(2000, [&] { return !::IsWindow(window); });
        }
    }
}

}  // namespace apptest
