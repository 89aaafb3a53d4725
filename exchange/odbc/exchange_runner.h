// The export and import commands' work on one chart, for the menu commands and automation alike:
// a TProxyDatabase of the settings' file type on their path, an ExportEngine over the settings
// and that file, and the visitor of the direction, for the length of the call. Every failure has
// been reported when they return; the answer is the visitor's (tv::exchange::kExchangeDone,
// kExchangeIncomplete or kExchangeFailed), and cause, when given, gets the visitor's Cause (the
// report of the failure, else of what was not carried over; empty when it ended well).
#pragma once

#include "platform/cstring.h"

class CHART;
class ExportFilter;

int RunChartExport(CHART& chart, ExportFilter& settings, CString* cause = nullptr);
int RunChartImport(CHART& chart, ExportFilter& settings, CString* cause = nullptr);
