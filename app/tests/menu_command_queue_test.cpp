// Menu commands chosen while one runs (a save waiting for the host's saved event handles
// messages) run after it, in order, each once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/menu_command_queue.h"

namespace {

// Runs text as the dispatcher does, with inside(text) standing for what the person chooses while
// that command runs; the commands in the order they ran.
template <class Inside>
std::vector<std::string> Dispatch(MenuCommandQueue& queue, const char* text, Inside inside) {
    std::vector<std::string> ran;
    CString current = text;
    if (!queue.Offer(current)) return ran;
    do {
        ran.push_back(current.c_str());
        inside(current);
    } while (queue.Next(current));
    return ran;
}

TEST(MenuCommandQueueTest, CommandsChosenWhileOneRunsRunAfterItInTheirOrderEachOnce) {
    MenuCommandQueue queue;
    const auto ran = Dispatch(queue, "&Save && Simulate Chart", [&](const CString& running) {
        if (running != "&Save && Simulate Chart") return;
        // Chosen during the wait, some of them twice, the running one again among them.
        for (const char* text : {"&Options...", "&Save && Simulate Chart", "S&cenarios...", "&Options..."})
            EXPECT_TRUE(Dispatch(queue, text, [](const CString&) {}).empty()) << text << " ran inside the save";
        EXPECT_EQ(queue.WaitingCount(), 2u);
    });
    EXPECT_EQ(ran, (std::vector<std::string>{"&Save && Simulate Chart", "&Options...", "S&cenarios..."}));
    EXPECT_FALSE(queue.IsRunning());

    // Once all have run, the next command runs at once, the same one too.
    EXPECT_EQ(Dispatch(queue, "&Options...", [](const CString&) {}), std::vector<std::string>{"&Options..."});
    EXPECT_EQ(Dispatch(queue, "&Options...", [](const CString&) {}), std::vector<std::string>{"&Options..."});
}

// A waiting command that itself waits has what is chosen meanwhile run after it; what the earlier
// one already ran is no repeat any more.
TEST(MenuCommandQueueTest, AWaitingCommandThatWaitsInTurnKeepsTheOrder) {
    MenuCommandQueue queue;
    int turn = 0;
    const auto ran = Dispatch(queue, "&Save && Simulate Chart", [&](const CString&) {
        switch (++turn) {
        case 1:
            Dispatch(queue, "&Simulate Chart", [](const CString&) {});
            break;
        case 2:
            Dispatch(queue, "&Save && Simulate Chart", [](const CString&) {});
            Dispatch(queue, "&Import Data...", [](const CString&) {});
            break;
        }
    });
    EXPECT_EQ(ran, (std::vector<std::string>{"&Save && Simulate Chart", "&Simulate Chart", "&Save && Simulate Chart",
                                             "&Import Data..."}));
}

TEST(MenuCommandQueueTest, WhatWaitsIsDroppedWhenTheProgramQuits) {
    MenuCommandQueue queue;
    const auto ran = Dispatch(queue, "&Save && Simulate Chart", [&](const CString&) {
        Dispatch(queue, "&Options...", [](const CString&) {});
        queue.DropWaiting();
    });
    EXPECT_EQ(ran, std::vector<std::string>{"&Save && Simulate Chart"});
    EXPECT_FALSE(queue.IsRunning());
}

}  // namespace
