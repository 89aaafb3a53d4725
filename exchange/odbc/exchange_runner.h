// The export and import commands' work on one chart, for the menu commands and automation alike:
// a TProxyDatabase of the settings' file type on their path, an ExportEngine over the settings
// and that file, and the visitor of the direction, for the length of the call. Every failure has
// been reported when they return; the answer is the visitor's (tv::exchange::kExchangeDone,
// kExchangeIncomplete or kExchangeFailed).
#pragma once

class CHART;
class ExportFilter;

int RunChartExport(CHART& chart, ExportFilter& settings);
int RunChartImport(CHART& chart, ExportFilter& settings);
