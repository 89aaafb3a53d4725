// The chart's geometry from the host: every node's rectangle, every line's points, each entity's
// picture and size, and the chart's extent, in model units. Runs before a model is generated and
// after the host saved a chart.
#pragma once

#include "host/win32/abcflow_chart.h"
#include "host/geometry_conversion.h"

class CHART;
class MODEL;

// Host units to model units from the chart window's mapping (low-metric when the host works in
// metric units, else low-English).
ScaleFactors GetScaleFactors(const ABCFlowChart& hostChart);

// Reads every object of the host chart into the chart's symbols. The chart is locked meanwhile
// and the person's selection comes back afterwards, whatever happens; the capture does not
// change whether the chart counts as modified. The next exclusive selection is passed over.
void CaptureGeometry(CHART& chart, const ABCFlowChart& hostChart);

// For the model generation: with the host events other than the menu events taken back, the
// geometry of the host's active chart and the chart's metafile as the model's background. The
// events are registered again however it ends; failures pass to the caller.
void CaptureGraphics(CHART& chart, MODEL& model);
