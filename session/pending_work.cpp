/*
 * Queues commands, symbol deletions and chart removals until a caller takes them. Commands pass
 * through a slot for the newest and a second place for a replaced show request, while deletions
 * and removals gather in lists without duplicates.
 */
#include "session/pending_work.h"

#include <algorithm>

#include "chart/symbol.h"

PendingWork::~PendingWork() {
    for (SYMBOL* symbol : awaiting) delete symbol;
}

void PendingWork::SetPendingCommand(PendingCommand code, SYMBOL* argument) {
    if (code == PendingShowSymbol) {
        kept = Command{};
    } else if (slot.code == PendingShowSymbol && HousekeepingWaits()) {
        // With a symbol awaiting deletion, a show followed by PendingOptions leaves the show here
        // and the options in the slot, and TakeCommands returns them in that order. Nothing is
        // overwritten, since storing a show in the slot has already emptied kept.
        kept = slot;
    }
    slot = Command{code, argument};
}

SYMBOL* PendingWork::GetPendingSymbol() const {
    if (slot.code == PendingShowSymbol) return slot.argument;
    return kept.code == PendingShowSymbol ? kept.argument : nullptr;
}

void PendingWork::ForgetSymbol(const SYMBOL* symbol) {
    if (!symbol) return;
    for (Command* c : {&slot, &kept})
        if (c->code == PendingShowSymbol && c->argument == symbol) c->argument = nullptr;
}

std::vector<PendingWork::Command> PendingWork::TakeCommands() {
    std::vector<Command> out;
    if (kept.code != PendingNone) out.push_back(kept);
    if (slot.code != PendingNone) out.push_back(slot);
    kept = Command{};
    slot = Command{};
    return out;
}

void PendingWork::SetPendingDelete(SYMBOL* symbol) {
    // A second entry would have the same symbol deleted twice.
    if (!symbol || IsAwaitingDeletion(symbol)) return;
    awaiting.push_back(symbol);
}

bool PendingWork::IsAwaitingDeletion(const SYMBOL* symbol) const {
    return std::find(awaiting.begin(), awaiting.end(), symbol) != awaiting.end();
}

void PendingWork::DeleteAwaiting(const SYMBOL* stillShown) {
    std::vector<SYMBOL*> keep;
    std::vector<SYMBOL*> doomed;
    for (SYMBOL* symbol : awaiting) (symbol == stillShown ? keep : doomed).push_back(symbol);
    // The list is cut down to the survivor before any destructor runs, so it never holds a pointer
    // to a freed symbol.
    awaiting.swap(keep);
    for (SYMBOL* symbol : doomed) delete symbol;
}

void PendingWork::SetChartToRemove(DBChart* chart) {
    if (!chart || IsChartToRemove(chart)) return;
    chartsToRemove.push_back(chart);
}

bool PendingWork::IsChartToRemove(const DBChart* chart) const {
    return std::find(chartsToRemove.begin(), chartsToRemove.end(), chart) != chartsToRemove.end();
}

void PendingWork::ForgetChart(const DBChart* chart) {
    chartsToRemove.erase(std::remove(chartsToRemove.begin(), chartsToRemove.end(), chart), chartsToRemove.end());
}

std::vector<DBChart*> PendingWork::TakeChartsToRemove() {
    std::vector<DBChart*> out;
    // The swap empties the member, so charts marked while the caller works through the result wait
    // for the next call.
    out.swap(chartsToRemove);
    return out;
}
