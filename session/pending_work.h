// PendingWork: what the host's events, the menu commands and the pages hand the idle pass: the
// pending command with its symbol, the symbols awaiting deletion and the charts to remove.
//
// A newer command replaces one not yet run. One exception keeps a replaced request from being
// lost: a request to show pages (PendingShowSymbol) that is replaced by another kind of command
// while symbols await deletion or charts await removal is kept and carried out first, since only
// after the pages have let go of them may those be deleted (a type change queues the new symbol's
// pages and the old symbol's deletion together). A newer show request replaces a kept one; the
// deletions and removals stay in their lists until a show has run.
#pragma once

#include <cstdint>
#include <vector>

class DBChart;
class SYMBOL;

enum PendingCommand : std::int32_t {
    PendingNone = 0,
    PendingOptions = 1,
    PendingAttributesVariables = 2,
    PendingScenarios = 3,
    PendingShowSymbol = 4,
    PendingUnused = 5,
    PendingImport = 6,
    PendingExport = 7,
    PendingAbout = 8,
    PendingRestoreBackup = 9,
};

class PendingWork {
public:
    struct Command {
        PendingCommand code = PendingNone;
        SYMBOL* argument = nullptr;
    };

    PendingWork() = default;
    PendingWork(const PendingWork&) = delete;
    PendingWork& operator=(const PendingWork&) = delete;
    // Deletes the symbols still awaiting deletion; the charts to remove belong to the chart list.
    ~PendingWork();

    void SetPendingCommand(PendingCommand code, SYMBOL* argument);
    // The code in the slot (a kept show request is not counted).
    PendingCommand GetPendingCode() const { return slot.code; }
    // The symbol a pending show request will show: the slot's, else the kept request's; null
    // when no show is pending or it shows that nothing is selected.
    SYMBOL* GetPendingSymbol() const;
    // A symbol that went away is shown by no pending request: such a request shows that nothing
    // is selected instead.
    void ForgetSymbol(const SYMBOL* symbol);
    bool HasCommand() const { return kept.code != PendingNone || slot.code != PendingNone; }
    // The commands to carry out now, in order (a kept show first); the queue is emptied, so what
    // they queue waits for the next idle pass.
    std::vector<Command> TakeCommands();

    // Takes the symbol over until it is deleted; null or a symbol already waiting is ignored.
    void SetPendingDelete(SYMBOL* symbol);
    bool IsAwaitingDeletion(const SYMBOL* symbol) const;
    std::uint32_t GetAwaitingDeletionCount() const { return static_cast<std::uint32_t>(awaiting.size()); }
    // Deletes every symbol awaiting deletion but stillShown, which keeps waiting.
    void DeleteAwaiting(const SYMBOL* stillShown);

    // Null or a chart already marked is ignored.
    void SetChartToRemove(DBChart* chart);
    bool IsChartToRemove(const DBChart* chart) const;
    // A chart removed by other means is no longer marked.
    void ForgetChart(const DBChart* chart);
    // The marked charts in the order they were marked; the marks are cleared.
    std::vector<DBChart*> TakeChartsToRemove();

private:
    bool HousekeepingWaits() const { return !awaiting.empty() || !chartsToRemove.empty(); }

    Command slot;
    Command kept;  // a replaced show request that must still run
    std::vector<SYMBOL*> awaiting;
    std::vector<DBChart*> chartsToRemove;
};
