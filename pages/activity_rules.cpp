/*
 * Turns batching codes and mapping entries into control states, and keeps an activity's mapping in
 * step with its lines. The refresh is a mark and sweep over the entries' flag: all are cleared,
 * those still reached by a line are set again, and the rest are deleted. MappingControlStates
 * reads the same flag to tell whether an entry is present.
 */
#include "pages/activity_rules.h"

#include "chart/chart_exceptions.h"
#include "chart/node_symbols.h"
#include "chart/route_symbols.h"
#include "foundation/list_exceptions.h"

// The two sides are judged separately. For example, before 2 and after 3 show neither size edit
// but both queue notes.
BatchingView BatchingRules(std::int32_t before, std::int32_t after) {
    BatchingView view;
    view.beforeSize = before == 1;
    view.afterSize = after == 1;
    view.inputQueueNote = before >= 1 && before <= 3;
    view.outputQueueNote = after == 1 || after == 3;
    return view;
}

bool DefaultBatchSize(std::int32_t code, CString& size) {
    // A size already entered is kept, even when the code is 1.
    if (code != 1 || !size.IsEmpty()) return false;
    size = "1";
    return true;
}

namespace {

// The mapped symbol of one line: the line, or the resource at a resource connection's end.
// Throws what the chart throws for a line it cannot resolve.
SYMBOL* MappedSymbol(ACTIVITY_NODE& activity, std::uint32_t lineId, int& viaResource) {
    SYMBOL* line = activity.FindSymbol(lineId);
    viaResource = 0;
    if (!line->AsConn()) return nullptr;
    if (RESOURCE_CONN* resourceLine = line->AsResourceConn()) {
        viaResource = 1;
        return resourceLine->GetResourceNode();
    }
    return line;
}

MAP_ITEM* EntryFor(ACTIVITY_NODE& activity, std::uint32_t id) {
    for (std::uint32_t i = 0; i < activity.mapping.GetCount(); ++i) {
        MAP_ITEM* entry = activity.mapping.GetAt(i);
        if (static_cast<std::uint32_t>(entry->entityId) == id) return entry;
    }
    return nullptr;
}

}  // namespace

void RefreshMappingEntries(ACTIVITY_NODE& activity) {
    for (std::uint32_t i = 0; i < activity.mapping.GetCount(); ++i) activity.mapping.GetAt(i)->flag = 0;
    const SYM_IDS links = activity.GetLinks();
    for (std::uint32_t i = 0; i < links.GetCount(); ++i) {
        try {
            int viaResource = 0;
            SYMBOL* mapped = MappedSymbol(activity, links.GetAt(i), viaResource);
            if (!mapped) continue;
            // Two lines that lead to the same resource share one entry, because the second finds
            // what the first added or marked.
            if (MAP_ITEM* entry = EntryFor(activity, mapped->GetId())) {
                entry->owner = &activity;
                entry->SetDefaultName();
                entry->flag = 1;
            } else {
                activity.mapping.Add(new MAP_ITEM(&activity, static_cast<std::int32_t>(mapped->GetId()), viaResource, 1));
            }
        } catch (const xChartBase&) {
        } catch (X_BASE* listError) {
            // List errors are thrown as pointers, so the handler has to free them; the loop then
            // goes on with the next line.
            delete listError;
        }
    }
    // Walking from the end keeps the positions still to be visited unchanged when an entry is
    // deleted.
    for (std::uint32_t i = activity.mapping.GetCount(); i-- > 0;) {
        if (activity.mapping.GetAt(i)->flag == 0) activity.mapping.DeleteAt(i);
    }
}

MappingControls MappingControlStates(const MAP_ITEM& current) {
    MappingControls states;
    const bool present = current.flag != 0;
    // For a present entry reached via a resource with enabled 0, the mapping box is available but
    // the child name is not; a direct connection gives the reverse.
    states.useMapping = present && current.viaResource;
    states.childName = present && (!current.viaResource || current.enabled);
    return states;
}
