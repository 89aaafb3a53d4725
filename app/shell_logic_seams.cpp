/*
 * Makes chart symbols out of the host's shapes and lines, and gives host lines the look of a
 * connection kind. A symbol is built with the unique id of its host object, and the same number is
 * written back to that object as its symbol id, which ties the two together. New symbols go into
 * the active chart that the application services name.
 */
#include "app/shell_logic_seams.h"

#include "chart/chart.h"
#include "chart/conn_symbols.h"
#include "chart/node_symbols.h"
#include "chart/symbol_lookup.h"
#include "host/logic/connection_kinds.h"
#include "host/metafile_regeneration.h"
#include "session/session.h"

void ReconcileChart(CHART&, const ABCFlowChart&) {}

SYMBOL* CreateSymbolFromShape(const ABCFlowObject& shape, const ABCFlowChart&) {
    CHART* chart = tv::Services().GetActiveChart();
    // With no active chart the shape is left untouched, its symbol id included.
    if (!chart) return nullptr;
    const long id = shape.GetUniqueID();
    shape.SetSymbolID(id);
    auto* node = new ACTIVITY_NODE(static_cast<std::uint32_t>(id));
    node->name = shape.GetText();
    // A shape without text is named after its id: 12 gives "Activity12".
    if (node->name.IsEmpty()) node->name.Format("Activity%ld", id);
    chart->AddSymbol(node);
    return node;
}

void CreateConnectionFromLine(const ABCFlowObject& line, const ABCFlowChart&) {
    CHART* chart = tv::Services().GetActiveChart();
    if (!chart) return;
    const long id = line.GetUniqueID();
    line.SetSymbolID(id);
    chart->AddSymbol(new UNKNOWN_CONN(static_cast<std::uint32_t>(id)));
}

SYMBOL* ResolveLineEnds(long, long, long, int) { return nullptr; }
void ReadNodeQuantity(SYMBOL&) {}
void ApplyConnectionStyle(const ABCFlowLine& lineFormat, std::int32_t kind) {
    const std::optional<LineStyle> style = ConnectionStyle(kind);
    // A kind without a style leaves the line as it is.
    if (!style) return;
    lineFormat.SetPattern(style->pattern);
    lineFormat.SetEndArrow(style->endArrow);
    lineFormat.SetStartArrow(style->startArrow);
}
// CaptureGeometry is the host side's own (host/geometry_capture.h).
void RegenerateMetafile(const ABCFlowChart& hostChart) {
    ::RegenerateMetafile(hostChart, tv::TheSession().FindChartByFileName(hostChart.GetFullName()));
}
