/*
 * Checks how the program's command line is read at start-up. One function looks for a switch to
 * register or unregister the server, the other tells whether the line holds one of COM's
 * automation switches. Both take "/" or "-" before the word, ignore case and accept a null line.
 */
#include "app/server_switch.h"

#include <gtest/gtest.h>

namespace {

// The switch has to be the very end of the line, so even one trailing space gives None, while "/x"
// before it does no harm. The dash in "my-tools" must not be taken for the start of the switch.
TEST(FindServerSwitch, CountsOnlyASwitchThatEndsTheLine) {
    struct Case {
        const char* line;
        ServerSwitch expected;
    } cases[] = {
        {"tallyvorence.exe /RegServer", ServerSwitch::RegServer},
        {"tallyvorence.exe -regserver", ServerSwitch::RegServer},
        {"tallyvorence.exe /REGSERVER", ServerSwitch::RegServer},
        {"tallyvorence.exe /UnregServer", ServerSwitch::UnregServer},
        {"tallyvorence.exe -UNREGSERVER", ServerSwitch::UnregServer},
        {"\"C:\\my-tools\\tallyvorence.exe\" /RegServer", ServerSwitch::RegServer},
        {"tallyvorence.exe /RegServer now", ServerSwitch::None},
        {"tallyvorence.exe /RegServer ", ServerSwitch::None},
        {"tallyvorence.exe RegServer", ServerSwitch::None},
        {"tallyvorence.exe /Reg", ServerSwitch::None},
        {"tallyvorence.exe /Embedding", ServerSwitch::None},
        {"tallyvorence.exe /x /RegServer", ServerSwitch::RegServer},
        {"", ServerSwitch::None},
        {nullptr, ServerSwitch::None},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FindServerSwitch(c.line), c.expected) << (c.line ? c.line : "(null)");
}

// The word must match whole, so "/Embeddings" fails, and a folder named "/Embedding" inside the
// quoted program path does not count.
TEST(IsAutomationLaunch, KnowsComsEmbeddingAndAutomationSwitches) {
    struct Case {
        const char* line;
        bool expected;
    } cases[] = {
        {"tallyvorence.exe -Embedding", true},
        {"tallyvorence.exe /embedding", true},
        {"tallyvorence.exe /Automation", true},
        {"\"C:\\Program Files\\T\\tallyvorence.exe\" -AUTOMATION", true},
        {"tallyvorence.exe", false},
        {"tallyvorence.exe Embedding", false},
        {"tallyvorence.exe /Embeddings", false},
        {"\"C:\\a /Embedding\\tallyvorence.exe\"", false},
        {nullptr, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsAutomationLaunch(c.line), c.expected) << (c.line ? c.line : "(null)");
}

}  // namespace
