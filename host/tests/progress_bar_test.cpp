/*
 * Checks when a progress bar gets repainted, with a made-up millisecond clock instead of real
 * time. Each case feeds updates to ProgressBarModel::Follow, which returns a position only when
 * the bar is to be told. Position follows the steps either way, and TakePending hands over what
 * the bar has not been told yet. The first test compares exact positions, the second bounds the
 * number of tellings in long runs.
 */
#include "host/progress_bar.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

ProgressUpdate Delta(std::int32_t delta) {
    ProgressUpdate update;
    update.delta = delta;
    return update;
}

// Carries no delta: with stepIt set the model moves by its own step size, from 4 to 14 in the
// table below.
ProgressUpdate PastThePlan() {
    ProgressUpdate update;
    update.stepIt = true;
    return update;
}

ProgressUpdate WithStatus(std::int32_t delta) {
    ProgressUpdate update = Delta(delta);
    update.status = CString("Next step...");
    return update;
}

struct BarCase {
    const char* what;
    std::int32_t upper, pixels;
    std::uint32_t every;  // milliseconds between steps
    std::vector<ProgressUpdate> steps;
    std::vector<std::int32_t> given;  // the positions the bar is told, in order
    std::int32_t position;            // where the bar stands by then
    bool pending;                     // whether the bar still has to be told that
};

TEST(ProgressBarModelTest, TheBarIsToldOnlyWhatAPersonCanSee) {
    // 1000 units over 100 pixels make 10 units a pixel. Steps of 4 reach 4, 8, 12 and 16: 12 is
    // the first to fill a pixel and is told, 16 stays pending.
    const std::vector<BarCase> cases = {
        {"steps below a pixel wait until the filled part grows", 1000, 100, 1000,
         {Delta(4), Delta(4), Delta(4), Delta(4)}, {12}, 16, true},
        {"a step of a pixel or more is given at once", 1000, 100, 1000, {Delta(10), Delta(25)}, {10, 35}, 35, false},
        {"pixels within the repaint interval wait", 1000, 100, 10, {Delta(10), Delta(10), Delta(10)}, {10}, 30, true},
        {"the clock may wrap round", 1000, 100, 0x80000000u, {Delta(10), Delta(10), Delta(10)}, {10, 20, 30}, 30,
         false},
        {"a new text alone does not paint the bar", 1000, 100, 1000, {Delta(3), WithStatus(2)}, {}, 5, true},
        {"a step of nothing tells nothing", 1000, 100, 1000, {Delta(0), WithStatus(0)}, {}, 0, false},
        {"a delta stops at the upper end", 1000, 100, 1000, {Delta(990), Delta(50), Delta(50)}, {990, 1000}, 1000,
         false},
        {"a delta stops at the lower end", 1000, 100, 1000, {Delta(-5)}, {}, 0, false},
        {"past the plan the bar moves by the step size", 1000, 10, 1000, {Delta(4), PastThePlan()}, {}, 14, true},
        {"past its end the bar starts over", 10100, 250, 1000, {Delta(10100), PastThePlan(), PastThePlan()},
         {10100, 10}, 20, true},
        {"starting over within the interval waits too", 10100, 250, 10, {Delta(10100), PastThePlan()}, {10100}, 10,
         true},
        {"a bar of no width is one pixel", 1000, 0, 1000, {Delta(400), WithStatus(100), Delta(500)}, {1000}, 1000,
         false},
        {"an empty range never moves", 0, 100, 1000, {Delta(5), PastThePlan()}, {}, 0, false},
    };
    for (const BarCase& c : cases) {
        ProgressBarModel bar(0, c.upper, c.pixels);
        std::vector<std::int32_t> given;
        std::uint32_t now = 7;
        for (const ProgressUpdate& step : c.steps) {
            if (const std::optional<std::int32_t> position = bar.Follow(step, now)) given.push_back(*position);
            // The sum is unsigned and wraps: steps of 0x80000000 give 7, 0x80000007 and 7 again,
            // and the time between two steps must still count as long.
            now += c.every;
        }
        EXPECT_EQ(given, c.given) << c.what;
        EXPECT_EQ(bar.Position(), c.position) << c.what;
        const std::optional<std::int32_t> pending = bar.TakePending();
        EXPECT_EQ(pending.has_value(), c.pending) << c.what;
        if (pending) {
            EXPECT_EQ(*pending, c.position) << c.what;
        }
        // Taking the pending position counts as telling the bar, so a second call is empty and
        // Shown has caught up with Position.
        EXPECT_FALSE(bar.TakePending()) << c.what;
        EXPECT_EQ(bar.Shown(), c.position) << c.what;
    }
}

struct RunCase {
    const char* what;
    ProgressUpdate step;
    std::uint32_t every;  // milliseconds between steps
    int atMost, atLeast;  // times the bar is told
};

// A capture of 20,000 objects steps once per object, the metafile's records once each past the
// plan: the bar is told at most once per repaint interval, however many steps there are.
TEST(ProgressBarModelTest, ALargeRunTellsTheBarAtMostOncePerInterval) {
    // With the clock standing still only the first telling can pass, hence exactly 1. Over 20,000
    // ms, 201 allows about one telling per 100 ms; the lower bound catches a model that holds back
    // too much.
    const RunCase cases[] = {
        {"a capture over twenty seconds", Delta(1), 1, 201, 150},
        {"a capture within one clock tick", Delta(1), 0, 1, 1},
        {"records past the plan over twenty seconds", PastThePlan(), 1, 201, 150},
        {"records past the plan within one clock tick", PastThePlan(), 0, 1, 1},
    };
    for (const RunCase& c : cases) {
        ProgressBarModel bar(0, 23100, 250);
        int told = 0;
        std::uint32_t now = 0;
        for (int i = 0; i < 20000; ++i, now += c.every) told += bar.Follow(c.step, now) ? 1 : 0;
        EXPECT_LE(told, c.atMost) << c.what;
        EXPECT_GE(told, c.atLeast) << c.what;
        // Past the plan, 20,000 steps of 10 make 200,000 units, which leaves 15,200 after eight
        // full rounds of 23,100. Single units stop at 20,000, short of the end.
        EXPECT_EQ(bar.Position(), c.step.stepIt ? 20000 * ProgressRun::kStepSize % 23100 : 20000) << c.what;
    }
}

}  // namespace
