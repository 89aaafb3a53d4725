// The chart data exchange as the application runs it: one set of export settings for the
// program's life, the export dialog over them, and the export or import of a chart. Every failure
// of an exchange is reported by the exchange itself.
#include "app/win32/program_calls.h"

#include "chart/chart.h"
#include "exchange/exchange_visitors.h"
#include "exchange/export_filter.h"
#include "exchange/odbc/exchange_runner.h"
#include "exchange/sinfo_exception.h"
#include "exchange/win32/export_dlg.h"

namespace {

// Every section taken at the start; afterwards the choices of the last dialog.
ExportFilter& ExchangeSettings() {
    static ExportFilter settings(1);
    return settings;
}

}  // namespace

bool RunExchangeDialog(const ExchangeRequest& request, CWnd* parent) {
    ExportFilter& settings = ExchangeSettings();
    settings.SetPath(request.path);
    settings.SetImport(request.import ? 1 : 0);
    TExportDlg dialog(&settings, parent);
    return dialog.DoModal() == IDOK;
}

bool RunChartExchange(DBChart& chart, const ExchangeRequest& request, CString& error) {
    ExportFilter& settings = ExchangeSettings();
    const char* what = request.import ? "The import from" : "The export to";
    // Automation names its file and type; after the dialog the settings hold both.
    if (request.fileType >= 0) {
        try {
            settings.SetFileType(request.fileType);
        } catch (TSInfoException* refused) {
            refused->report();
            error.Format("%s \"%s\" was refused: file type %ld.", what, request.path.c_str(),
                         static_cast<long>(request.fileType));
            if (!refused->GetText().IsEmpty()) error += "\n\n" + refused->GetText();
            delete refused;
            return false;
        }
        settings.SetPath(request.path);
        if (request.import) settings.SetImport(1);
    }
    CString cause;
    const int answer =
        request.import ? RunChartImport(chart, settings, &cause) : RunChartExport(chart, settings, &cause);
    if (answer == tv::exchange::kExchangeDone) return true;
    // The person saw the cause in a box; the automation client that asked gets it with the file.
    error.Format(answer == tv::exchange::kExchangeIncomplete ? "%s \"%s\" did not carry everything over."
                                                             : "%s \"%s\" failed.",
                 what, settings.GetPath().c_str());
    if (!cause.IsEmpty()) error += "\n\n" + cause;
    return false;
}
