/*
 * Walks the host chart's shapes and lines and brings the chart's symbols into line with them.
 * ReconcileChart works in four passes: shapes, lines, removal of symbols the host no longer has,
 * then the ends of every line. The order matters: removal needs the ids of both walks, and the
 * ends are resolved when the symbols they may refer to exist. The helpers can also be called for a
 * single shape, line or node.
 */
#include "host/win32/host_reconciliation.h"

#include <unordered_set>
#include <vector>

#include "chart/chart.h"
#include "chart/symbol_kinds.h"
#include "chart/symbol_lookup.h"
#include "host/win32/connection_styles.h"
#include "host/chart_reconciliation.h"
#include "platform/services/app_services.h"

namespace {

// The object is asked whether it is valid before its id is read, so a missing one gives -1 and not
// an id of 0.
std::int32_t IdOf(const ABCFlowObject& object) {
    return object.IsValid() ? static_cast<std::int32_t>(object.GetUniqueID()) : -1;
}

}  // namespace

HostLineEnds ReadLineEnds(const ABCFlowObject& line) {
    HostLineEnds ends;
    ends.line = static_cast<std::int32_t>(line.GetUniqueID());
    const ABCFlowLine part = line.GetLine();
    ends.start = IdOf(part.GetStartObject());
    ends.end = IdOf(part.GetEndObject());
    return ends;
}

SYMBOL* CreateSymbolFromShape(const ABCFlowObject& shape, CHART& chart) {
    const long id = shape.GetUniqueID();
    // Written before the look-up, so the shape gets its symbol id even when the chart already has
    // the symbol.
    shape.SetSymbolID(id);
    if (SYMBOL* existing = FindSymbolInChart(&chart, static_cast<std::uint32_t>(id))) return existing;
    std::unique_ptr<NODE> node =
        MakeShapeNode(chart, static_cast<std::uint32_t>(id), shape.GetShapeType().GetName(), shape.GetText());
    // The pointer is let go here because the chart keeps the symbol from now on.
    SYMBOL* added = node.release();
    chart.AddSymbol(added);
    return added;
}

SYMBOL* CreateConnectionFromLine(const ABCFlowObject& line, CHART& chart) {
    const long id = line.GetUniqueID();
    line.SetSymbolID(id);
    if (SYMBOL* existing = FindSymbolInChart(&chart, static_cast<std::uint32_t>(id))) return existing;
    // The kind stays open at this point; in ReconcileChart the last pass settles it through
    // ResolveLineEnds.
    SYMBOL* added = new UNKNOWN_CONN(static_cast<std::uint32_t>(id));
    chart.AddSymbol(added);
    return added;
}

BOOL CheckNodeType(SYMBOL& symbol, const ABCFlowChart& hostChart) {
    std::vector<RestyledLine> restyled;
    // On FALSE the symbol has been disposed of, so neither this function nor its caller may touch
    // the reference again; only the ids and kinds in restyled are used from here.
    if (CorrectShapeSymbol(symbol, restyled)) return TRUE;
    const ABCFlowObjects objects = hostChart.GetObjects();
    for (const RestyledLine& line : restyled) {
        const ABCFlowObject hostLine = objects.FindByUniqueID(static_cast<long>(line.id));
        if (hostLine.IsValid()) ApplyConnectionStyle(hostLine.GetLineFormat(), line.kind);
    }
    return FALSE;
}

void ReadNodeQuantity(NODE& node, const ABCFlowChart& hostChart) {
    const ABCFlowObject shape = hostChart.GetObjects().FindByUniqueID(static_cast<long>(node.GetId()));
    // A shape that cannot be found hands on an empty palette name.
    SetNodeQuantityFromPalette(node, shape.IsValid() ? shape.GetShapeType().GetName() : CString());
}

void ReconcileChart(CHART& chart, const ABCFlowChart& hostChart) {
    std::unordered_set<std::uint32_t> hostIds;
    const ABCFlowObjects objects = hostChart.GetObjects();
    tv::Services().ProgressStep();

    for (ABCFlowObject shape = objects.NextShape(); shape.IsValid(); shape = objects.NextShape()) {
        const auto id = static_cast<std::uint32_t>(shape.GetUniqueID());
        // When the walk starts again the same ids come by once more; the set holds each of them
        // once.
        hostIds.insert(id);
        SYMBOL* symbol = FindSymbolInChart(&chart, id);
        if (symbol == nullptr) {
            CreateSymbolFromShape(shape, chart)->SanitizeName();
        } else if (!CheckNodeType(*symbol, hostChart)) {
            // A replaced symbol may have changed its lines: walk the shapes again.
            objects.ResetIteration();
        }
    }

    tv::Services().ProgressStep();
    objects.ResetIteration();
    for (ABCFlowObject line = objects.NextLine(); line.IsValid(); line = objects.NextLine()) {
        const auto id = static_cast<std::uint32_t>(line.GetUniqueID());
        // Line ids join the shape ids in one set. Without them the removal below would take every
        // connection for absent.
        hostIds.insert(id);
        if (FindSymbolInChart(&chart, id) == nullptr) CreateConnectionFromLine(line, chart);
    }

    tv::Services().ProgressStep();
    DropAbsentSymbols(chart, hostIds);

    tv::Services().ProgressStep();
    objects.ResetIteration();
    for (ABCFlowObject line = objects.NextLine(); line.IsValid(); line = objects.NextLine()) {
        // The ends are read from the host once per line, and both calls work from that same
        // reading.
        const HostLineEnds ends = ReadLineEnds(line);
        ResolveLineEnds(chart, ends.line, ends.start, ends.end, 0);
        ResolveLineEnds(chart, ends.line, ends.start, ends.end, 1);
    }
}
