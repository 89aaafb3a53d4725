/*
 * One template serves both directions, which differ only in the visitor type; VisitChart does the
 * work and its answer is returned unchanged.
 */
#include "exchange/odbc/exchange_runner.h"

#include "exchange/exchange_visitors.h"
#include "exchange/export_engine.h"
#include "exchange/export_filter.h"
#include "exchange/odbc/proxy_database.h"

namespace {

template <typename Visitor>
int RunVisitor(CHART& chart, ExportFilter& settings, CString* cause) {
    // The engine is given the file and the visitor the engine, so this order destroys each before
    // what it was given.
    TProxyDatabase file(settings.GetFileType(), settings.GetPath());
    ExportEngine engine(&settings, &file);
    Visitor visitor(&engine);
    const int answer = visitor.VisitChart(&chart);
    if (cause) *cause = visitor.Cause();
    return answer;
}

}  // namespace

int RunChartExport(CHART& chart, ExportFilter& settings, CString* cause) {
    return RunVisitor<EXPORT_VISITOR>(chart, settings, cause);
}

int RunChartImport(CHART& chart, ExportFilter& settings, CString* cause) {
    return RunVisitor<IMPORT_VISITOR>(chart, settings, cause);
}
