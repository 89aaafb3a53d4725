/*
 * Holds the decisions of the event handlers as functions of their arguments, so they change
 * nothing in the chart or the host. MarkedForCopy and CopySourceOf are a pair: one sets the mark
 * bit, the other splits it off again.
 */
#include "app/host_event_rules.h"

#include <cctype>

#include "chart/chart.h"

CopySource CopySourceOf(long hostSymbolId) {
    // The bit work is done unsigned because a marked id is negative where long has 32 bits. Id 5
    // marked is 0x80000005 and comes back as true and 5.
    const auto raw = static_cast<unsigned long>(hostSymbolId);
    return {(raw & kCopyMark) != 0, static_cast<std::uint32_t>(raw & ~kCopyMark)};
}

long MarkedForCopy(long uniqueId) { return static_cast<long>(static_cast<unsigned long>(uniqueId) | kCopyMark); }

CString UniqueCopyName(const CString& sourceName, const CHART& chart) {
    // With "Box12" taken, the base is "Box" and the tries are "Box2", "Box3" and so on. A name
    // like "12" keeps its digits and goes on with "122".
    CString base = sourceName;
    if (!base.IsEmpty() && std::isalpha(static_cast<unsigned char>(base.GetAt(0)))) {
        int end = base.GetLength();
        while (end > 0 && std::isdigit(static_cast<unsigned char>(base.GetAt(end - 1)))) --end;
        base = base.Left(end);
    }
    CString candidate = sourceName;
    for (int counter = 2; chart.FindByName(candidate); ++counter) candidate.Format("%s%d", base.c_str(), counter);
    return candidate;
}

DoubleClickAnswer AnswerDoubleClick(bool hasSymbol, bool isLinkNode, bool overrideSet) {
    if (!hasSymbol) return DoubleClickAnswer::LeaveToHost;
    if (isLinkNode || overrideSet) return DoubleClickAnswer::LeaveToHostPassingOverSelection;
    return DoubleClickAnswer::ShowPages;
}

LineDetach DetachOf(short whichEnd, bool isPercentRouting) {
    LineDetach detach;
    detach.clearDestination = whichEnd != 0;
    detach.clearSource = whichEnd == 0;
    detach.rebalance = whichEnd == 0 && isPercentRouting;
    return detach;
}

SaveBeforeSimulation SaveBeforeSimulating(bool readOnly, bool hostSaved, bool dataModified) {
    if (readOnly) return SaveBeforeSimulation::Nothing;
    // Unsaved host changes are asked about first, so they lead to SaveChart even when the
    // program's data changed too.
    if (!hostSaved) return SaveBeforeSimulation::SaveChart;
    return dataModified ? SaveBeforeSimulation::WriteChartData : SaveBeforeSimulation::Nothing;
}
