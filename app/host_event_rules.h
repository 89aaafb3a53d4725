// What the host-event handlers and the simulation commands decide, apart from the calls they make
// to the host: the copy mark of a copied object's symbol id, the name of a pasted shape, the
// answer to a double click, what a line's detach clears and the save before a simulation.
#pragma once

#include <cstdint>

#include "platform/cstring.h"

class CHART;

// Bit 31 of a host object's symbol id marks a copied object while the host copies a selection.
constexpr unsigned long kCopyMark = 0x80000000UL;

// The symbol a new object that arrives with a symbol id was made from: a marked id names a clone
// of the copy list, another id a symbol of the chart.
struct CopySource {
    bool fromCopyList = false;
    std::uint32_t symbolId = 0;
};
CopySource CopySourceOf(long hostSymbolId);
// The symbol id a copied object carries while the host copies it.
long MarkedForCopy(long uniqueId);

// The name a pasted shape's symbol gets in the chart: the source's name when it is free, else
// the source's name without the digits that end it (when it starts with a letter) followed by
// 2, 3 and so on, the first that no symbol of the chart has.
CString UniqueCopyName(const CString& sourceName, const CHART& chart);

// A double click on an object: the host deals with it (and the selection that follows is passed
// over) for a link node or while the double-click override is set; otherwise the program shows
// the symbol's pages and the host leaves out its own action. Without a symbol the host deals with
// it and nothing else happens.
enum class DoubleClickAnswer { LeaveToHost, LeaveToHostPassingOverSelection, ShowPages };
DoubleClickAnswer AnswerDoubleClick(bool hasSymbol, bool isLinkNode, bool overrideSet);

// A line detached at one end (0 the start): the connection loses that end; only a percentage
// routing that leaves its source node hands its share to the other routings.
struct LineDetach {
    bool clearSource = false;
    bool clearDestination = false;
    bool rebalance = false;
};
LineDetach DetachOf(short whichEnd, bool isPercentRouting);

// What "Save & Simulate Chart" does before it simulates: nothing for a read-only chart, a save
// through the host when the host holds changes, else a write of the chart data when only the
// program's data changed.
enum class SaveBeforeSimulation { Nothing, SaveChart, WriteChartData };
SaveBeforeSimulation SaveBeforeSimulating(bool readOnly, bool hostSaved, bool dataModified);
