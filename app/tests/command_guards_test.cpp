// What a person is told when a simulation command fails, by the command and the kind of failure:
// the guards composed as "&Simulate Chart" and "&Run Scenarios" compose them.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "app/command_guards.h"
#include "chart/chart_exceptions.h"
#include "chart/node_symbols.h"
#include "modelgen/model/model_exceptions.h"
#include "modelgen/translate/translator.h"
#include "platform/cfile.h"
#include "platform/testing/recording_services.h"

namespace {

enum class Command { Simulate, RunScenarios };

struct Seen {
    std::vector<std::string> boxes;  // "host|caption|text" or "own|text"
    std::vector<std::uint32_t> selected;
};

// Runs one action inside the nest of guards its command has: GuardSimulation innermost, the menu
// command's guard outermost, and for Simulate one more between them. The recorded boxes and the
// ids passed to the selection callback are all that the tests look at.
Seen RunCommand(Command command, const std::function<void()>& failure) {
    RecordingServices services;
    // The recorder answers as the application services for this scope, so boxes are stored for
    // comparison.
    tv::ScopedSeam<AppServices> installed(services);
    Seen seen;
    auto simulate = [&] {
        GuardSimulation(failure, [&](std::uint32_t id) { seen.selected.push_back(id); });
    };
    GuardMenuCommand([&] {
        // Simulate's own guard sits inside the menu's, so it meets a failure first and its
        // sentence is the one expected in place of the menu's.
        if (command == Command::Simulate) GuardSimulateCommand(simulate);
        else simulate();
    });
    for (const auto& box : services.boxes)
        seen.boxes.push_back(box.host ? "host|" + box.caption + "|" + box.text : "own|" + box.text);
    return seen;
}

// An internal chart error opens no box under either command and only selects its shape, 42 here,
// or nothing when it has none. A user error shows its own text under Run Scenarios but the general
// sentence under Simulate, while a text error does the reverse.
TEST(CommandGuardsTest, WhatAPersonIsToldForEachFailureOfEachCommand) {
    ACTIVITY_NODE shape(42);
    shape.name = "Triage";
    const std::string host = "host|Micrografx ABC FlowCharter|";
    const std::string cannotSimulate = host + "Unable to simulate chart because of error.";
    const std::string cannotRun = host + "Unable to execute menu command.\nPlease try again.";
    const struct {
        const char* what;
        std::function<void()> failure;
        // The expected boxes in order; an empty list means that no box may open.
        std::vector<std::string> simulate, runScenarios;
        // One list serves both commands, since selection happens in the guard they share.
        std::vector<std::uint32_t> selected;
    } cases[] = {
        {"user error of the chart", [&] { throw xChartUser(&shape, "Triage has no output."); },
         {cannotSimulate}, {"host|Tallyvorence|Triage has no output."}, {}},
        {"translator's user error", [&] { throw xTransUser(&shape, "No routing."); },
         {cannotSimulate}, {"host|Tallyvorence|No routing."}, {}},
        {"internal chart error", [&] { throw xChartBase(&shape, "Broken link.", nullptr); }, {}, {}, {42}},
        {"internal error without a shape", [&] { throw xChartBase(nullptr, "Broken.", nullptr); }, {}, {}, {}},
        {"text error", [] { throw xCString("The graphics library is missing."); },
         {host + "The graphics library is missing."}, {cannotRun}, {}},
        {"model file error", [] { throw xModelWrite("disk full"); }, {cannotSimulate}, {cannotRun}, {}},
        {"duplicate name", [] { throw xDuplicateName("Queue1"); }, {cannotSimulate}, {cannotRun}, {}},
        {"anything else", [] { throw std::runtime_error("?"); }, {cannotSimulate}, {cannotRun}, {}},
        {"file error", [] { throw new CFileException(CFileException::diskFull, "C:\\clinic.MOD"); },
         {cannotSimulate}, {"own|File I/O ERROR: The disk is full\nFile name: 'C:\\clinic.MOD'"}, {}},
        {"nothing fails", [] {}, {}, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Seen simulate = RunCommand(Command::Simulate, c.failure);
        EXPECT_EQ(simulate.boxes, c.simulate);
        EXPECT_EQ(simulate.selected, c.selected);
        const Seen runScenarios = RunCommand(Command::RunScenarios, c.failure);
        EXPECT_EQ(runScenarios.boxes, c.runScenarios);
        EXPECT_EQ(runScenarios.selected, c.selected);
    }
}

// Unlike an internal chart error, this one isn't kept silent: Run Scenarios shows one box that
// holds its text, and the shape isn't selected although the error names one. Only a part of the
// text is looked for, so the wording around it may change.
TEST(CommandGuardsTest, AnInternalErrorOfTheTranslatorReachesTheMenuCommandsGuard) {
    ACTIVITY_NODE shape(7);
    const Seen seen = RunCommand(Command::RunScenarios, [&] {
        throw xTransInternal(&shape, "Bad stage.", "C:\\clinic", "Nodes", "Places");
    });
    ASSERT_EQ(seen.boxes.size(), 1u);
    EXPECT_NE(seen.boxes[0].find("Bad stage."), std::string::npos) << seen.boxes[0];
    EXPECT_TRUE(seen.selected.empty());
}

}  // namespace
