/*
 * Exercises PendingWork, which holds commands, symbols to delete and charts to remove until a
 * later pass takes them. The tests queue work with the Set calls, then drain it with TakeCommands,
 * TakeChartsToRemove or DeleteAwaiting and check what comes out and in what order. A new command
 * normally replaces the waiting one, but a show is kept while a deletion or a chart removal waits.
 * Symbols given to SetPendingDelete belong to the queue, so they come from new; charts stay the
 * caller's and can be locals.
 */
#include "session/pending_work.h"

#include <gtest/gtest.h>

#include "chart/chart.h"
#include "chart/node_symbols.h"

namespace {

using Commands = std::vector<PendingWork::Command>;

// Order counts, and arguments are compared by address, so two symbols with equal ids still differ.
bool Same(const Commands& got, const Commands& want) {
    if (got.size() != want.size()) return false;
    for (size_t i = 0; i < got.size(); ++i)
        if (got[i].code != want[i].code || got[i].argument != want[i].argument) return false;
    return true;
}

// A symbol whose deletion the test can see.
struct Watched : ACTIVITY_NODE {
    Watched(std::uint32_t id, bool* gone) : ACTIVITY_NODE(id), gone(gone) {}
    ~Watched() override { *gone = true; }
    // Not owned: it must outlive the symbol, whose destructor writes through it.
    bool* gone;
};

TEST(PendingWork, ANewerCommandReplacesOneNotYetRun) {
    ACTIVITY_NODE a(1), b(2);
    struct Case {
        const char* what;
        std::vector<PendingWork::Command> queued;
        Commands run;
    } cases[] = {
        {"two selections: the second symbol's pages", {{PendingShowSymbol, &a}, {PendingShowSymbol, &b}},
         {{PendingShowSymbol, &b}}},
        {"options, then a selection: the options never open", {{PendingOptions, nullptr}, {PendingShowSymbol, &a}},
         {{PendingShowSymbol, &a}}},
        {"a selection, then About: only About", {{PendingShowSymbol, &a}, {PendingAbout, nullptr}},
         {{PendingAbout, nullptr}}},
        {"nothing queued", {}, {}},
    };
    for (const Case& c : cases) {
        PendingWork work;
        for (const auto& q : c.queued) work.SetPendingCommand(q.code, q.argument);
        EXPECT_TRUE(Same(work.TakeCommands(), c.run)) << c.what;
        // Taking the commands also empties the queue, so the second take finds nothing.
        EXPECT_FALSE(work.HasCommand()) << c.what;
        EXPECT_TRUE(work.TakeCommands().empty()) << c.what;
    }
}

TEST(PendingWork, AShowWithADeletionWaitingIsKeptBeforeANewerCommand) {
    // A type change: the new symbol's pages, then the old symbol's deletion; About comes next.
    bool oldGone = false;
    ACTIVITY_NODE replacement(1);
    auto* old = new Watched(1, &oldGone);
    PendingWork work;
    work.SetPendingCommand(PendingShowSymbol, &replacement);
    work.SetPendingDelete(old);
    work.SetPendingCommand(PendingAbout, nullptr);
    // The newest command gives the code, while the symbol still comes from the show kept before
    // it.
    EXPECT_EQ(work.GetPendingCode(), PendingAbout);
    EXPECT_EQ(work.GetPendingSymbol(), &replacement);
    EXPECT_TRUE(Same(work.TakeCommands(), {{PendingShowSymbol, &replacement}, {PendingAbout, nullptr}}));
    // Taking commands deletes nothing: the old symbol has to last until the show has moved the
    // pages off it.
    EXPECT_FALSE(oldGone);
    // The argument is the symbol now shown, the one to spare; the old symbol is another object, so
    // it goes.
    work.DeleteAwaiting(&replacement);
    EXPECT_TRUE(oldGone);
    EXPECT_EQ(work.GetAwaitingDeletionCount(), 0u);
}

TEST(PendingWork, AShowWithAChartToRemoveIsKeptAndANewerShowReplacesIt) {
    DBChart closed("C:\\a\\closed", 3);
    ACTIVITY_NODE later(5);
    PendingWork work;
    work.SetChartToRemove(&closed);
    work.SetPendingCommand(PendingShowSymbol, nullptr);
    work.SetPendingCommand(PendingOptions, nullptr);
    work.SetPendingCommand(PendingExport, nullptr);
    // Only the show is held back from replacement. Export still replaces Options, so three
    // commands leave two.
    EXPECT_TRUE(Same(work.TakeCommands(), {{PendingShowSymbol, nullptr}, {PendingExport, nullptr}}));

    // The chart was not taken with the commands, so it still waits and this show is again kept
    // when Options follows. The newer show then replaces both, leaving one command.
    work.SetPendingCommand(PendingShowSymbol, nullptr);
    work.SetPendingCommand(PendingOptions, nullptr);
    work.SetPendingCommand(PendingShowSymbol, &later);
    EXPECT_TRUE(Same(work.TakeCommands(), {{PendingShowSymbol, &later}}));

    auto charts = work.TakeChartsToRemove();
    ASSERT_EQ(charts.size(), 1u);
    EXPECT_EQ(charts[0], &closed);
    EXPECT_TRUE(work.TakeChartsToRemove().empty());
}

TEST(PendingWork, SymbolsAndChartsHandedOverTwiceBeforeOnePassAreAllKept) {
    // Declared before the queue, so the flags still exist when the queue's destructor deletes what
    // is left.
    bool gone[3] = {false, false, false};
    auto* s0 = new Watched(1, &gone[0]);
    auto* s1 = new Watched(2, &gone[1]);
    auto* shown = new Watched(3, &gone[2]);
    DBChart c0("a", 0), c1("b", 1);
    PendingWork work;
    work.SetPendingDelete(s0);
    work.SetPendingDelete(s1);
    // A repeat and a null add nothing: five calls leave three symbols waiting. A second entry for
    // s1 would delete it twice.
    work.SetPendingDelete(s1);
    work.SetPendingDelete(nullptr);
    work.SetPendingDelete(shown);
    work.SetChartToRemove(&c0);
    work.SetChartToRemove(&c1);
    work.SetChartToRemove(&c0);
    EXPECT_EQ(work.GetAwaitingDeletionCount(), 3u);
    // The chart was handed over twice, yet one call must leave no trace of it.
    work.ForgetChart(&c0);
    EXPECT_EQ(work.TakeChartsToRemove(), (std::vector<DBChart*>{&c1}));

    // The symbol the pages still show waits on; the destructor deletes it at the end.
    work.DeleteAwaiting(shown);
    EXPECT_TRUE(gone[0]);
    EXPECT_TRUE(gone[1]);
    EXPECT_FALSE(gone[2]);
    EXPECT_TRUE(work.IsAwaitingDeletion(shown));
    {
        PendingWork last;
        last.SetPendingDelete(new Watched(4, &gone[0]));
        // Deleting s0 already set this flag, so it is cleared before the closing brace destroys
        // the inner queue.
        gone[0] = false;
    }
    EXPECT_TRUE(gone[0]);
    // With null no symbol is spared, so the last one goes too.
    work.DeleteAwaiting(nullptr);
    EXPECT_TRUE(gone[2]);
}

TEST(PendingWork, AForgottenSymbolIsShownByNoPendingRequest) {
    ACTIVITY_NODE a(1), b(2);
    bool gone = false;
    PendingWork work;
    work.SetPendingCommand(PendingShowSymbol, &a);
    // The waiting deletion is what keeps the show when the next command arrives.
    work.SetPendingDelete(new Watched(9, &gone));
    work.SetPendingCommand(PendingScenarios, nullptr);
    work.ForgetSymbol(&b);
    EXPECT_EQ(work.GetPendingSymbol(), &a);
    work.ForgetSymbol(&a);
    EXPECT_EQ(work.GetPendingSymbol(), nullptr);
    // The show stays in the queue with a null argument; it is not dropped with its symbol.
    EXPECT_TRUE(Same(work.TakeCommands(), {{PendingShowSymbol, nullptr}, {PendingScenarios, nullptr}}));
}

}  // namespace
