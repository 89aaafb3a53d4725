// ChartList: the charts open in the host, in the order they were added, each with its number,
// and the one whose host chart is active. The list owns its charts.
//
// A window that works on a chart in place through a modal loop (a definition sheet) holds it: the
// host may close the chart meanwhile (an automation client closes and opens the same file), and a
// removal then takes the chart out of the list at once, so that nothing finds it or shares its
// key, but deletes it only when the last hold ends.
#pragma once

#include <cstdint>
#include <vector>

#include "chart/chart.h"
#include "foundation/plist.h"

class ChartList {
public:
    ChartList() = default;
    ChartList(const ChartList&) = delete;
    ChartList& operator=(const ChartList&) = delete;
    ~ChartList();

    // A new chart of that name, numbered one past the last chart of the list (0 for the first),
    // appended and made the active chart.
    DBChart* AddChart(const char* name);
    // Deletes the chart, or, while it is held, takes it out of the list and deletes it when the
    // hold ends. There is no active chart afterwards when it was the active one or the list is
    // empty. A chart the list does not hold is left alone.
    void RemoveChart(DBChart* chart);
    // A hold of a chart of the list (null or another chart is ignored); holds count.
    void Hold(DBChart* chart);
    // Ends a hold; a chart removed while held is deleted with the last one.
    void Release(DBChart* chart);
    // Whether the chart was removed while held: what was done to it since is of no open chart.
    bool WasRemoved(const DBChart* chart) const;
    // The chart at that position; null when the index, taken as unsigned, is not below the count.
    DBChart* GetChart(std::int32_t index) const;
    std::uint32_t GetCount() const { return charts.GetCount(); }
    bool Contains(const DBChart* chart) const;

    // The first chart whose path equals the folder and base name of path (the extension is not
    // compared; the compare is case-sensitive), or null.
    DBChart* FindChartByFileName(const char* path) const;

    void SetActiveChart(DBChart* chart) { active = chart; }
    DBChart* GetActiveChart() const { return active; }

    // The first chart that holds the host chart of that full name (by HostKey), or null.
    DBChart* FindChartOfHost(const char* hostFullName) const;

    // The key FindChartByFileName compares: folder and base name, without extension.
    static CString ChartKey(const char* path);
    // The key of the host chart a chart holds: that of the host's full name for it, or the chart's
    // own path when it holds none or the host does not answer. A client may give the chart's data
    // another name (Chart.Name), so its path alone does not lead to it from the host's events.
    static CString HostKey(const CHART& chart);

private:
    PLIST<DBChart> charts;
    DBChart* active = nullptr;
    std::vector<DBChart*> held;     // once per hold
    std::vector<DBChart*> removed;  // held charts out of the list, deleted with their last hold
};

// A hold for the life of a scope.
class ChartHold {
public:
    ChartHold(ChartList& charts, DBChart* chart) : charts_(charts), chart_(chart) { charts_.Hold(chart_); }
    ~ChartHold() { charts_.Release(chart_); }
    ChartHold(const ChartHold&) = delete;
    ChartHold& operator=(const ChartHold&) = delete;

private:
    ChartList& charts_;
    DBChart* chart_;
};
