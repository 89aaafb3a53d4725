/*
 * Keeps the open charts in one list and the charts closed during a hold in a second one. Removal
 * moves a held chart from the first to the second, and the release of its last hold deletes it.
 * Lookups walk only the open charts, comparing pointers or extensionless path keys.
 */
#include "session/chart_list.h"

#include <algorithm>

#include "chart/host_chart_ref.h"
#include "foundation/file_path.h"

ChartList::~ChartList() {
    for (DBChart* chart : removed) delete chart;
}

DBChart* ChartList::AddChart(const char* name) {
    const std::uint32_t count = charts.GetCount();
    // The number comes from the last chart, not from the count: with charts 0 and 1, removing 0
    // leaves a count of 1, yet the next chart gets 2.
    const std::int32_t id = count == 0 ? 0 : charts.GetAt(count - 1)->GetId() + 1;
    auto* chart = new DBChart(name, id);
    charts.Add(chart);
    active = chart;
    return chart;
}

void ChartList::RemoveChart(DBChart* chart) {
    // This also turns away a chart already waiting in removed, which would otherwise be entered
    // twice and deleted twice.
    if (!chart || !Contains(chart)) return;
    charts.Remove(chart);
    if (chart == active || charts.GetCount() == 0) active = nullptr;
    if (std::find(held.begin(), held.end(), chart) != held.end()) removed.push_back(chart);
    else delete chart;
}

void ChartList::Hold(DBChart* chart) {
    if (chart && Contains(chart)) held.push_back(chart);
}

void ChartList::Release(DBChart* chart) {
    const auto hold = std::find(held.begin(), held.end(), chart);
    // A hold that was ignored has no entry, so its release ends here.
    if (hold == held.end()) return;
    held.erase(hold);
    // Each hold has its own entry, so after two holds the first release still finds one left and
    // keeps the chart.
    if (std::find(held.begin(), held.end(), chart) != held.end()) return;
    const auto gone = std::find(removed.begin(), removed.end(), chart);
    if (gone == removed.end()) return;
    removed.erase(gone);
    delete chart;
}

bool ChartList::WasRemoved(const DBChart* chart) const {
    return std::find(removed.begin(), removed.end(), chart) != removed.end();
}

DBChart* ChartList::GetChart(std::int32_t index) const {
    // An index of -1 becomes 4294967295 and fails the same upper bound check.
    const auto position = static_cast<std::uint32_t>(index);
    return position < charts.GetCount() ? charts.GetAt(position) : nullptr;
}

bool ChartList::Contains(const DBChart* chart) const {
    for (std::uint32_t i = 0; i < charts.GetCount(); ++i)
        if (charts.GetAt(i) == chart) return true;
    return false;
}

CString ChartList::ChartKey(const char* path) {
    const FILE_PATH parts{CString(path)};
    // "C:\work\plant.flo" and "C:\work\plant.abc" both give "C:\work\plant".
    return parts.directory + parts.baseName;
}

CString ChartList::HostKey(const CHART& chart) {
    const HostChartRef* host = chart.GetHostChart();
    const CString fullName = host ? host->GetFullName() : CString();
    return fullName.IsEmpty() ? chart.GetPath() : ChartKey(fullName);
}

DBChart* ChartList::FindChartOfHost(const char* hostFullName) const {
    const CString key = ChartKey(hostFullName);
    for (std::uint32_t i = 0; i < charts.GetCount(); ++i) {
        DBChart* chart = charts.GetAt(i);
        if (HostKey(*chart) == key) return chart;
    }
    return nullptr;
}

DBChart* ChartList::FindChartByFileName(const char* path) const {
    const CString key = ChartKey(path);
    for (std::uint32_t i = 0; i < charts.GetCount(); ++i) {
        DBChart* chart = charts.GetAt(i);
        if (chart->GetPath() == key) return chart;
    }
    return nullptr;
}
