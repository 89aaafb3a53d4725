// TRANS_COMMON: the state that every translator of one model generation shares: the model,
// the rewrite rules, shifts, built-in elements, the subcharts loaded, the run's graphics library
// and the counters that run across all chart levels. One object for the program, initialised by
// each root translator and reset at its end.
#pragma once

#include <cstdint>

#include "foundation/geometry.h"
#include "foundation/plist.h"
#include "platform/cstring.h"

class CHART;
class FIND_LIST;
class GLIB_INFO;
class GraphicsLibraryDll;
class MODEL;
class QV_ENTITY;
class QV_LOCATION;
class SHIFT_ASSG;
class SYMBOL;
class SubchartTable;

class TRANS_COMMON {
public:
    TRANS_COMMON();
    TRANS_COMMON(const TRANS_COMMON&) = delete;
    TRANS_COMMON& operator=(const TRANS_COMMON&) = delete;
    ~TRANS_COMMON();

    // Reset, then the model and a new rule list, shift assignment and subchart table.
    void Init(MODEL* model);
    // Deletes what the run owns and returns every field to its initial value; no model
    // element and no chart symbol is touched.
    void Reset();
    // Prepares the chart's graphics library: with a custom library the default library is
    // copied to the chart's ".glb" (never onto itself) and opened. xChartUser when a file
    // cannot be opened or the copy fails.
    void InitForChart(CHART& chart);

    MODEL* model = nullptr;
    FIND_LIST* findList = nullptr;
    SHIFT_ASSG* shiftAssignment = nullptr;
    QV_LOCATION* exitRouteLocation = nullptr;
    QV_ENTITY* builtInEntity = nullptr;
    LRECT usedArea;
    int subchartsEnabled = 1;
    int orderSignalCount = 0;
    // Daily-pattern cycle tables made so far in the whole generation, every chart level included.
    int arrivalCycleCount = 0;
    RLIST<QV_ENTITY> entityElements;
    // Owned; made by Init.
    SubchartTable* subcharts = nullptr;
    // Owned; made in a run by the first chart with a library of its own.
    GraphicsLibraryDll* glibDll = nullptr;
    int libraryOpen = 0;
    std::int32_t graphicCount = 20;
    PLIST<GLIB_INFO> newLibraryEntries;

    // The one object of the program; inline, the visits ask for it at every turn.
    static TRANS_COMMON& Get() {
        static TRANS_COMMON common;
        return common;
    }
};

// Copies source to target in blocks of 32768 bytes; the target is created or truncated.
// xChartUser naming the file when one cannot be opened, read or written. Does nothing when the
// two paths name the same file.
void CopyLibraryFile(const char* source, const char* target);
