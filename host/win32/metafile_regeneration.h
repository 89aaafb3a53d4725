// The chart's metafile, made anew from the host: the host copies the whole chart to the
// clipboard, the metafile's viewport extent is corrected so that the picture has the chart's
// size, and it is written beside the chart file with the extension "emf". The host chart's
// objects, selection, drawing mode, lock and saved state are as they were afterwards.
#pragma once

#include "host/win32/abcflow_chart.h"

class CHART;

// chart gives the chart's extent (none: an extent of 0). A file that cannot be written is
// reported to the person.
void RegenerateMetafile(const ABCFlowChart& hostChart, const CHART* chart);

// The file the metafile of the host chart goes to: its file path with the extension "emf".
CString MetafilePathFor(const ABCFlowChart& hostChart);
