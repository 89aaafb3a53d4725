// Bringing a chart's symbols in step with its host chart: every shape gets a node and every line
// a connection, shapes with symbols of other kinds become activities, symbols whose host object
// is gone are dropped and every line's kind follows its ends. Runs when the host opens or saves a
// chart and, for one line, when the host attaches or detaches it.
#pragma once

#include <cstdint>

#include "host/win32/abcflow_chart.h"
#include "host/win32/abcflow_object.h"

class CHART;
class NODE;
class SYMBOL;

// A line's unique id and those of the objects at its ends (-1 for a free end).
struct HostLineEnds {
    std::int32_t line = -1;
    std::int32_t start = -1;
    std::int32_t end = -1;
};
HostLineEnds ReadLineEnds(const ABCFlowObject& line);

// The whole chart; the progress dialog advances four steps.
void ReconcileChart(CHART& chart, const ABCFlowChart& hostChart);
// The node of a shape that has none, named and added to the chart; the shape stores its own id
// as its symbol id. A symbol the chart already has for the shape is answered instead.
SYMBOL* CreateSymbolFromShape(const ABCFlowObject& shape, CHART& chart);
// An undecided connection for a line that has none, the same way.
SYMBOL* CreateConnectionFromLine(const ABCFlowObject& line, CHART& chart);
// TRUE when the shape's symbol may stay; FALSE when it was replaced by an activity (the symbol
// given is then disposed of), its lines re-derived and restyled in the host chart.
BOOL CheckNodeType(SYMBOL& symbol, const ABCFlowChart& hostChart);
// Both quantities of the node again from the palette name of its host shape.
void ReadNodeQuantity(NODE& node, const ABCFlowChart& hostChart);
