// Test helpers: tallyvorence.exe started as its own process in the test's Wine prefix, the
// stand-in host's test control reached through the running object table, and the registry read
// key by key.
#pragma once

#include <windows.h>
#include <objbase.h>
#include <oleauto.h>

#include <memory>
#include <string>

#include "platform/testing/registry_keys.h"
#include "platform/win32/winui/testing/wait_until.h"
#include "standins/host/tests/test_control_client.h"

namespace apptest {

// The program's Windows path (the build gives a Linux path; Wine maps the root to Z:).
inline std::string ProgramPath() {
    std::string path = std::string("Z:") + TV_PROGRAM;
    for (char& c : path)
        if (c == '/') c = '\\';
    return path;
}

inline std::string FolderOf(const std::string& path) { return path.substr(0, path.rfind('\\') + 1); }

class Program {
public:
    Program() = default;
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;
    ~Program() {
        if (info_.hProcess) {
            if (::WaitForSingleObject(info_.hProcess, 0) == WAIT_TIMEOUT) ::TerminateProcess(info_.hProcess, 99);
            ::CloseHandle(info_.hProcess);
            ::CloseHandle(info_.hThread);
        }
    }

    // Starts the program with the arguments after its path.
    bool Start(const std::string& arguments) {
        std::string line = "\"" + ProgramPath() + "\"" + (arguments.empty() ? "" : " " + arguments);
        STARTUPINFOA startup = {};
        startup.cb = sizeof startup;
        return ::CreateProcessA(nullptr, &line[0], nullptr, nullptr, FALSE, 0, nullptr,
                                FolderOf(ProgramPath()).c_str(), &startup, &info_) != FALSE;
    }
    // The exit code once the program ended within the time, else -1.
    long WaitForExit(DWORD milliseconds) {
        if (!info_.hProcess || ::WaitForSingleObject(info_.hProcess, milliseconds) != WAIT_OBJECT_0) return -1;
        DWORD code = 0;
        ::GetExitCodeProcess(info_.hProcess, &code);
        return static_cast<long>(code);
    }
    bool Running() const { return info_.hProcess && ::WaitForSingleObject(info_.hProcess, 0) == WAIT_TIMEOUT; }

private:
    PROCESS_INFORMATION info_ = {};
};

using standin_test::kTestControlClass;
using standin_test::WaitForHost;
using tv::win::testing::WaitUntil;

}  // namespace apptest
