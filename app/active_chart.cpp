/*
 * Looks a chart up by the key made from its full name and takes the first match in list order.
 */
#include "app/active_chart.h"

#include "session/chart_list.h"
#include "session/pending_work.h"

DBChart* OpenChartNamed(const ChartList& charts, const PendingWork& pending, const char* fullName) {
    if (!fullName) return nullptr;
    const CString key = ChartList::ChartKey(fullName);
    for (std::uint32_t i = 0; i < charts.GetCount(); ++i) {
        DBChart* chart = charts.GetChart(static_cast<std::int32_t>(i));
        // A match that is marked for removal doesn't end the search: a later chart may have the
        // same key.
        if (ChartList::HostKey(*chart) == key && !pending.IsChartToRemove(chart)) return chart;
    }
    return nullptr;
}
