// What the shell's commands and handlers call of the chart-host work that is built beside them
// (reconciliation, connection styles, geometry capture, metafile regeneration).
// Until that work is in, these bodies do the least that keeps a chart's data consistent.
#pragma once

#include <cstdint>

#include "host/abcflow_chart.h"
#include "host/abcflow_line.h"
#include "host/abcflow_object.h"

class CHART;
class SYMBOL;

void ReconcileChart(CHART& chart, const ABCFlowChart& hostChart);
SYMBOL* CreateSymbolFromShape(const ABCFlowObject& shape, const ABCFlowChart& hostChart);
void CreateConnectionFromLine(const ABCFlowObject& line, const ABCFlowChart& hostChart);
SYMBOL* ResolveLineEnds(long lineId, long startId, long endId, int whichEnd);
void ReadNodeQuantity(SYMBOL& node);
void ApplyConnectionStyle(const ABCFlowLine& lineFormat, std::int32_t kind);
void CaptureGeometry(CHART& chart, const ABCFlowChart& hostChart);
void RegenerateMetafile(const ABCFlowChart& hostChart);
