// Test fixture: the program started beside the stand-in host with a copy of the clinic chart open
// in it; at the end the host is quit and the program must end with it.
#pragma once

#include <windows.h>
#include <ole2.h>

#include <gtest/gtest.h>

#include <string>

#include "app/win32/tests/running_program.h"
#include "app/win32/tests/sample_chart.h"
#include "platform/testing/temp_folder.h"

namespace apptest {

class SampleProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(SUCCEEDED(::OleInitialize(nullptr)));
        ASSERT_TRUE(BeforeStart());
        chart_ = CopySample(folder_);
        ASSERT_TRUE(program_.Start());
        ASSERT_TRUE(Host().Bool("OpenChart", {chart_}));
    }
    void TearDown() override {
        EXPECT_EQ(program_.Stop(), 0);
        ::OleUninitialize();
    }
    // What a test sets up before the program starts; false fails the test.
    virtual bool BeforeStart() { return true; }
    standin_test::TestControlClient& Host() { return program_.Host(); }

    TempFolder folder_;
    std::string chart_;
    RunningProgram program_;
};

}  // namespace apptest
