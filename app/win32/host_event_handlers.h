// The handlers of the host's chart, selection and object events: they keep the program's charts in
// step with the host's (new, opened, saved, activated and closed charts; shapes and lines drawn,
// attached, detached, retyped, renamed, copied, pasted and deleted), follow the selection into the
// property window and report the events to automation clients. Each handler keeps its failures to
// itself; the answer of a SUBCLASS event reaches the host.
#pragma once

#include <cstdint>

#include "app/active_chart.h"
#include "app/host_event_rules.h"
#include "foundation/plist.h"
#include "host/win32/addon_sink.h"

class CCorbelinApp;
class CHART;
class DBChart;
class SYMBOL;

class HostEventHandlers {
public:
    explicit HostEventHandlers(CCorbelinApp& app) : app_(app) {}
    HostEventHandlers(const HostEventHandlers&) = delete;
    HostEventHandlers& operator=(const HostEventHandlers&) = delete;

    // Every event but the application's quit and the menus'.
    BOOL Handle(const HostEvent& event);

    // The clones of the host's last copy, for the pastes that follow (as often as they come).
    PLIST<SYMBOL>& GetCopyList() { return copyList_; }
    void SetDeleteCount(std::int32_t count) { deleteCount_ = count; }
    // One delete of a batch done; after the last the host chart is unlocked and repainted.
    void EndDeleteBatch(const ABCFlowChart& hostChart);

    // A change made only in the program (pages, sheets, import, automation) is one the host's own
    // question at close and at quit must cover: a chart whose data has become modified has its
    // host chart marked unsaved, unless that chart is read-only.
    void TellHostOfChanges();
    // The same for every modified chart at once, whether told before or not (the host is about to
    // quit).
    void TellHostOfAllChanges();

    // The chart kept for the host chart, leaving out charts the host has closed; null when none.
    DBChart* FindOpenChart(const ABCFlowChart& hostChart) const;

private:
    BOOL Dispatch(const HostEvent& event);
    // The chart kept for an object event's host chart, the active chart while the event's handler
    // runs; EndObjectEvent then leaves the program's active chart as the event makes it.
    DBChart* MakeActive(const ABCFlowChart& hostChart);
    void EndObjectEvent();
    // Sets the program's active chart as the event on the chart makes it (it follows the host's
    // active chart only).
    void Settle(ChartEvent event, DBChart* before, DBChart* eventChart, const ABCFlowChart& hostChart);
    void ClearPages();
    void ShowPages(SYMBOL* symbol);
    void DropClosedChartOf(const char* fullName);
    // Marks the chart's host chart unsaved when the chart is modified and the host has it saved.
    void MarkHostUnsavedIfChanged(DBChart& chart);

    void OnChartNew(const ABCFlowChart& chart);
    void OnChartOpen(const ABCFlowChart& chart);
    void OnChartSaved(const ABCFlowChart& chart);
    void OnChartActivate(const ABCFlowChart& chart);
    BOOL OnChartCloseSubclass(const ABCFlowChart& chart);
    void OnChartClose(const ABCFlowChart& chart);
    void OnChartCopy(const ABCFlowChart& chart);
    void OnExclusiveSelection(const ABCFlowObject& object, const ABCFlowChart& chart);
    void OnSelectionChange(const ABCFlowChart& chart, short selected);
    BOOL OnDoubleClick(const ABCFlowObject& object, const ABCFlowChart& chart);
    void OnNewShape(const ABCFlowObject& shape, const ABCFlowChart& chart);
    void OnNewLine(const ABCFlowObject& line, const ABCFlowChart& chart);
    void OnReplaceShape(const ABCFlowObject& shape, const ABCFlowChart& chart);
    void OnTextChanged(const ABCFlowObject& object, const ABCFlowChart& chart);
    void OnLineAttach(const ABCFlowObject& line, const ABCFlowChart& chart, short whichEnd);
    void OnLineDetach(const ABCFlowObject& line, const ABCFlowChart& chart, short whichEnd);
    BOOL OnDeleteSubclass(const ABCFlowChart& chart);
    void OnDeleteObject(const ABCFlowObject& object, const ABCFlowChart& chart);
    void OnLink(const ABCFlowChart& linked, const ABCFlowObject& shape, const ABCFlowChart& chart);

    // The copy a pasted object was made of: a marked id names a clone of the copy list, another
    // id a symbol of the chart; null when there is none.
    SYMBOL* SourceOfCopy(long symbolId, DBChart& chart);

    struct ObjectEventChart {
        bool pending = false;
        DBChart* before = nullptr;
        DBChart* chart = nullptr;
        ABCFlowChart hostChart;
    };

    CCorbelinApp& app_;
    ObjectEventChart objectEvent_;
    PLIST<SYMBOL> copyList_;
    std::int32_t deleteCount_ = 0;
};

// Before a chart's data file is written: a data file that could not be read when the chart was
// opened, nor kept aside then, is kept aside now. False while it is there and cannot be kept; the
// write must then wait, or the file would be lost.
bool KeepUnreadableDataFileAside(const CHART& chart);
