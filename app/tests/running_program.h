// Test helper: tallyvorence.exe started as a person starts it, with the stand-in host's test control
// once start-up has ended; at the end the host is quit as a person quits it (the program ends
// with it) and a program that does not end is ended.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/tests/program_runner.h"

namespace apptest {

class RunningProgram {
public:
    RunningProgram() = default;
    RunningProgram(const RunningProgram&) = delete;
    RunningProgram& operator=(const RunningProgram&) = delete;
    ~RunningProgram() { Stop(); }

    // True once the program runs beside the host and its start-up has ended.
    bool Start(const std::string& arguments = "") {
        if (!program_.Start(arguments)) return false;
        host_ = WaitForHost(30000);
        return host_ && WaitUntil(30000, [&] { return host_->Bool("StartupFlag"); });
    }
    standin_test::TestControlClient& Host() { return *host_; }
    Program& Process() { return program_; }

    // The program's exit code once it ended with the host's quit; -1 when it did not end.
    long Stop() {
        if (!host_) return -1;
        host_->Call("Quit");
        host_.reset();
        return program_.WaitForExit(30000);
    }

private:
    Program program_;
    std::unique_ptr<standin_test::TestControlClient> host_;
};

}  // namespace apptest
