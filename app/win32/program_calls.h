// The application's calls into the definition dialogs, the export dialog and the exchange: plain
// functions, defined in app/ over the libraries that own those windows and the exchange, so that
// the application's commands need not include their headers.
#pragma once

#include <cstdint>

#include "platform/cstring.h"

class CWnd;
class DBChart;
class GENERAL_OPTIONS;

// The three definition sheets, run modally over a chart's options with their first page.
void RunOptionsSheet(GENERAL_OPTIONS& options, const char* caption, CWnd* parent);
void RunAttributesVariablesSheet(GENERAL_OPTIONS& options, const char* caption, CWnd* parent);
void RunScenarioSheet(GENERAL_OPTIONS& options, const char* caption, CWnd* parent);

// What the application puts into its export settings before an exchange.
struct ExchangeRequest {
    CString path;                // the file, or the chart's path for the dialog to start from
    bool import = false;
    std::int32_t fileType = -1;  // 0 Excel workbook, 1 Access database; -1 as the settings hold
};

// The export dialog over the export settings, started from the request; true on OK.
bool RunExchangeDialog(const ExchangeRequest& request, CWnd* parent);
// The export or import of the chart through the export settings. Every failure has been reported
// to the person when it returns; true when everything was carried over, else false with a text
// for an automation client that asked.
bool RunChartExchange(DBChart& chart, const ExchangeRequest& request, CString& error);
