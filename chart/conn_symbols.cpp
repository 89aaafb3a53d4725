#include "chart/conn_symbols.h"

#include "chart/chart_exceptions.h"
#include "chart/item_list_copy.h"
#include "chart/symbol_lookup.h"
#include "chart/visitor.h"

CONN::CONN(const CONN& other) : SYMBOL(other), parentName(other.parentName), points(other.points) {}

void CONN::SetEnd(std::int32_t& end, std::int32_t symbolId) {
    const std::int32_t previous = end;
    end = symbolId;
    try {
        SYMBOL* symbol = FindSymbol(static_cast<std::uint32_t>(symbolId));
        // A line from a symbol back to itself is listed once, by the end set first.
        if (OtherEnd(end) != symbolId || !symbol->links.Contains(id)) symbol->links.Add(id);
    } catch (...) {
        // The end must not name a symbol that does not list this line.
        end = previous;
        throw;
    }
}

void CONN::ClearEnd(std::int32_t& end) {
    // The symbol keeps the line while the other end still names it.
    if (end != NOT_CONNECTED && OtherEnd(end) != end) {
        try {
            FindSymbol(static_cast<std::uint32_t>(end))->links.Remove(id);
        } catch (const xChartInternal&) {
            // The end symbol is gone or never listed the line: freeing the end is all that is left.
        }
    }
    end = NOT_CONNECTED;
}

std::int32_t CONN::OtherEnd(const std::int32_t& end) const { return &end == &sourceId ? destId : sourceId; }

void CONN::SetSource(std::int32_t symbolId) { SetEnd(sourceId, symbolId); }
void CONN::SetDest(std::int32_t symbolId) { SetEnd(destId, symbolId); }
void CONN::ClearSource() { ClearEnd(sourceId); }
void CONN::ClearDest() { ClearEnd(destId); }

void CONN::CopyFrom(const SYMBOL& other) {
    if (CONN* source = const_cast<SYMBOL&>(other).AsConn()) {
        sourceId = source->sourceId;
        destId = source->destId;
        points = source->points;
        parentName = source->parentName;
    }
    SYMBOL::CopyFrom(other);
}

void CONN::Unlink() {
    SYMBOL::Unlink();
    if (sourceId != NOT_CONNECTED) ClearSource();
    if (destId != NOT_CONNECTED) ClearDest();
}

int CONN::Accept(VISITOR& visitor) { return visitor.VisitConn(this); }
int UNKNOWN_CONN::Accept(VISITOR& visitor) { return visitor.VisitUnknownConn(this); }
int ARRIVAL::Accept(VISITOR& visitor) { return visitor.VisitArrival(this); }
int CONT_ARV::Accept(VISITOR& visitor) { return visitor.VisitContArv(this); }
int PERIODIC_ARV::Accept(VISITOR& visitor) { return visitor.VisitPeriodicArv(this); }
int ORDERED_ARV::Accept(VISITOR& visitor) { return visitor.VisitOrderedArv(this); }
int SCHED_ARV::Accept(VISITOR& visitor) { return visitor.VisitSchedArv(this); }
int DAILY_ARV::Accept(VISITOR& visitor) { return visitor.VisitDailyArv(this); }

SCHED_ARV::SCHED_ARV(const SCHED_ARV& other) : ARRIVAL(other) { AppendItemCopies(schedule, other.schedule); }

DAILY_ARV::DAILY_ARV(const DAILY_ARV& other) : ARRIVAL(other) {
    for (int day = 0; day < kDays; ++day) AppendItemCopies(pattern[day], other.pattern[day]);
}
