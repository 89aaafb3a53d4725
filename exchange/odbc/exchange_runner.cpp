#include "exchange/odbc/exchange_runner.h"

#include "exchange/exchange_visitors.h"
#include "exchange/export_engine.h"
#include "exchange/export_filter.h"
#include "exchange/odbc/proxy_database.h"

int RunChartExport(CHART& chart, ExportFilter& settings) {
    TProxyDatabase file(settings.GetFileType(), settings.GetPath());
    ExportEngine engine(&settings, &file);
    EXPORT_VISITOR visitor(&engine);
    return visitor.VisitChart(&chart);
}

int RunChartImport(CHART& chart, ExportFilter& settings) {
    TProxyDatabase file(settings.GetFileType(), settings.GetPath());
    ExportEngine engine(&settings, &file);
    IMPORT_VISITOR visitor(&engine);
    return visitor.VisitChart(&chart);
}
