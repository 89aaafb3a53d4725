#include "host/progress_plan.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

// Steps a run to its end with the count 0 at every call, so each counted step takes one call.
struct Walk {
    int steps = 0;             // calls that found a step
    std::int32_t moved = 0;    // bar units moved by those calls
    std::set<std::string> actions;
    std::vector<std::string> statuses;  // the Status text after each call
};

Walk WalkToEnd(ProgressRun& run) {
    Walk walk;
    for (int guard = 0; guard < 1000; ++guard) {
        const ProgressUpdate update = run.Step(0);
        if (update.stepIt) break;
        ++walk.steps;
        walk.moved += update.delta;
        walk.actions.insert(run.GetActionShown().str());
        walk.statuses.push_back(run.GetStatusShown().str());
    }
    return walk;
}

struct ModeCase {
    ProgressMode mode;
    std::int32_t upper;
    int steps;
    std::int32_t moved;
    const char* action;
    const char* firstStatus;
    const char* lastStatus;
};

// Upper bounds: the step weights of the mode's sections times 100 (host save 20, data save 101,
// translate 231, open 100, save 135). With several sections the shared step index walks the last
// section only, so the bar ends short of the upper bound there.
const ModeCase kModes[] = {
    {PM_HOST_AND_DATA_SAVE, 12100, 4, 10100, "Saving QVD...", "Saving Chart data...", "Saving Options data..."},
    {PM_DATA_SAVE, 10100, 4, 10100, "Saving QVD...", "Saving Chart data...", "Saving Options data..."},
    {PM_SAVE_CHART, 35200, 31, 23100, "Saving / Translating...", "Simulate Chart...", "Load Simulation Module"},
    {PM_DATA_SAVE_SIMULATE, 33200, 31, 23100, "Saving / Translating...", "Simulate Chart...", "Load Simulation Module"},
    {PM_SIMULATE, 23100, 31, 23100, "Saving / Translating...", "Simulate Chart...", "Load Simulation Module"},
    {PM_OPEN, 10000, 6, 10000, "Opening...", "Load Chart Data...", "Verify Chart Data: Connections..."},
    {PM_SAVED, 13500, 10, 13500, "Saving...", "Verify Chart Data: Shapes...", "Save Chart Meta File..."},
};

TEST(ProgressPlanTest, EveryModeHasItsTotalStepsAndTexts) {
    for (const ModeCase& c : kModes) {
        ProgressRun run(c.mode);
        EXPECT_EQ(run.GetUpper(), c.upper) << c.mode;
        const Walk walk = WalkToEnd(run);
        EXPECT_EQ(walk.steps, c.steps) << c.mode;
        EXPECT_EQ(walk.moved, c.moved) << c.mode;
        EXPECT_EQ(walk.actions, std::set<std::string>{c.action}) << c.mode;
        ASSERT_FALSE(walk.statuses.empty());
        EXPECT_EQ(walk.statuses.front(), c.firstStatus) << c.mode;
        EXPECT_EQ(walk.statuses.back(), c.lastStatus) << c.mode;
    }
}

TEST(ProgressPlanTest, SaveModesExceedASixteenBitRange) {
    // The bar's range must be set as 32-bit values for these.
    EXPECT_GT(ProgressRun(PM_SAVE_CHART).GetUpper(), 32767);
    EXPECT_GT(ProgressRun(PM_DATA_SAVE_SIMULATE).GetUpper(), 32767);
}

TEST(ProgressPlanTest, OpenAndSaveWalkTheirStepsInOrder) {
    ProgressRun open(PM_OPEN);
    EXPECT_EQ(WalkToEnd(open).statuses,
              (std::vector<std::string>{"Load Chart Data...", "Load All Objects...", "Verify Chart Data: Shapes...",
                                        "Verify Chart Data: Lines...", "Verify Chart Data: Symbols...",
                                        "Verify Chart Data: Connections..."}));
    ProgressRun saved(PM_SAVED);
    EXPECT_EQ(WalkToEnd(saved).statuses,
              (std::vector<std::string>{"Verify Chart Data: Shapes...", "Verify Chart Data: Lines...",
                                        "Verify Chart Data: Symbols...", "Verify Chart Data: Connections...",
                                        "Set Graphic Positions...", "Mapping Graphic Size...", "Get Extents of chart...",
                                        "Save Chart Data...", "Save All Objects...", "Save Chart Meta File..."}));
}

TEST(ProgressPlanTest, FirstStepOfASimulationShowsItsSectionAndStep) {
    ProgressRun run(PM_SIMULATE);
    const ProgressUpdate update = run.Step(std::nullopt);
    ASSERT_TRUE(update.action && update.status);
    EXPECT_EQ(*update.action, "Saving / Translating...");
    EXPECT_EQ(*update.status, "Simulate Chart...");
    EXPECT_FALSE(update.stepIt);
    EXPECT_EQ(update.delta, 500);
    // The next step keeps the section: only the Status text changes.
    const ProgressUpdate second = run.Step(std::nullopt);
    EXPECT_FALSE(second.action);
    ASSERT_TRUE(second.status);
    EXPECT_EQ(*second.status, "Set Graphic Positions...");
}

TEST(ProgressPlanTest, CountedStepFollowsTheItemCountGivenWhenReached) {
    ProgressRun run(PM_SIMULATE);
    for (int i = 0; i < 3; ++i) run.Step(std::nullopt);
    // "Get Extents of chart..." (weight 10) reached with 9 items: 10 sub-steps of a tenth each.
    ProgressUpdate update = run.Step(9);
    EXPECT_EQ(run.GetStatusShown(), "Get Extents of chart...");
    EXPECT_EQ(update.delta, 100);
    for (int i = 0; i < 9; ++i) {
        update = run.Step(std::nullopt);
        EXPECT_EQ(update.delta, 100) << i;
        EXPECT_FALSE(update.status) << i;
    }
    update = run.Step(std::nullopt);
    EXPECT_EQ(run.GetStatusShown(), "Saving Chart data...");
    EXPECT_EQ(update.delta, 500);
}

TEST(ProgressPlanTest, CountedStepWithoutACountTakesAHundredSubSteps) {
    ProgressRun run(PM_DATA_SAVE);
    run.Step(std::nullopt);
    std::int32_t moved = 0;
    for (int i = 0; i < 100; ++i) {
        const ProgressUpdate update = run.Step(std::nullopt);
        EXPECT_EQ(run.GetStatusShown(), "Saving All Object data...") << i;
        moved += update.delta;
    }
    EXPECT_EQ(moved, 7000);
    run.Step(std::nullopt);
    EXPECT_EQ(run.GetStatusShown(), "Saving Options data...");
}

TEST(ProgressPlanTest, CountGivenAfterTheStepAdvancedIsIgnored) {
    TProgTask task(TProgTask::kCounted, "x", 10);
    task.SetSubSteps(4);
    EXPECT_EQ(task.Advance(), 2);
    task.SetSubSteps(1);
    EXPECT_EQ(task.subSteps, 5);
    EXPECT_EQ(task.Advance(), 2);
    // A negative count is one sub-step, never a division by zero.
    TProgTask negative(TProgTask::kCounted, "y", 10);
    negative.SetSubSteps(-1);
    EXPECT_EQ(negative.subSteps, 1);
    EXPECT_EQ(negative.Advance(), 10);
    EXPECT_EQ(negative.Advance(), 0);
}

TEST(ProgressPlanTest, StepsPastThePlanMoveByTheStepSize) {
    ProgressRun run(PM_DATA_SAVE);
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(run.Step(0).stepIt) << i;
    const CString lastStatus = run.GetStatusShown();
    for (int i = 0; i < 3; ++i) {
        const ProgressUpdate update = run.Step(0);
        EXPECT_TRUE(update.stepIt) << i;
        EXPECT_FALSE(update.action || update.status) << i;
    }
    EXPECT_EQ(run.GetStatusShown(), lastStatus);
}

TEST(ProgressPlanTest, RepeatedStepNameIsNotShownAgain) {
    ProgressRun run(PM_DATA_SAVE);
    for (int i = 0; i < 3; ++i) run.Step(0);
    EXPECT_EQ(run.GetStatusShown(), "Saving Options data...");
    const ProgressUpdate last = run.Step(0);
    EXPECT_FALSE(last.status);
    EXPECT_EQ(last.delta, 100);
}

TEST(ProgressPlanTest, SeveralSectionsShareOneStepIndex) {
    // The host save's only step is never the last section's step, so its texts never show and its
    // section's index entries are passed over once the data save has moved the index on.
    ProgressRun run(PM_HOST_AND_DATA_SAVE);
    run.Step(0);
    EXPECT_EQ(run.GetActionShown(), "Saving QVD...");
    EXPECT_EQ(run.GetPlan().currentStep, 0);
    run.Step(0);
    EXPECT_EQ(run.GetPlan().currentStep, 1);
    EXPECT_EQ(run.GetStatusShown(), "Saving All Object data...");
    EXPECT_EQ(run.GetPlan().sections[0].steps[0].done, 0);
}

TEST(ProgressPlanTest, UnknownModeHasAnEmptyPlan) {
    ProgressRun run(static_cast<ProgressMode>(7));
    EXPECT_EQ(run.GetUpper(), 0);
    EXPECT_FALSE(run.GetPlan().normalized);
    EXPECT_TRUE(run.Step(std::nullopt).stepIt);
    EXPECT_TRUE(run.Step(3).stepIt);
}

TEST(ProgressPlanTest, NormalizingTwiceChangesNothing) {
    TProgPlan plan = BuildProgressPlan(PM_OPEN);
    plan.Normalize();
    EXPECT_EQ(plan.total, 10000);
    EXPECT_EQ(plan.totalStepCount, 6);
    EXPECT_EQ(plan.sections[0].steps[1].increment, 35);  // counted: weight 3500 over 100 sub-steps
}

}  // namespace
