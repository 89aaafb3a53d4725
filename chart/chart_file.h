// The chart data file of a chart: its name, and the bodies of CHART::SaveData and
// CHART::LoadData (declared with CHART).
//
// SaveData writes the whole file in memory and replaces the old file only once it is complete.
// LoadData reads into a fresh chart and takes the result only when the whole file was read, so a
// failure (IOEXCEPTION, INVALIDVERSION, or a chart exception) leaves the chart as it was. The
// chart keeps the path it was found at: the path stored in the file is not taken, so a chart
// that was moved, copied or read as a sub-chart still saves beside itself.
#pragma once

#include "platform/cstring.h"

class CHART;

namespace chart_file {

// The chart path with ".qvd" appended (a dot in the base name stays part of it).
CString DataFilePath(const CString& chartPath);

}  // namespace chart_file
