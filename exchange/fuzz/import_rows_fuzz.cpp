// Fuzz target for the import: rows of any content (texts, numbers, NULLs, long and odd values,
// unknown ids and names, rows out of order or without their base row) are read into a chart of
// every kind over the in-memory storage. An import that fails leaves the chart exactly as it
// was and unmarked; any other leaves it whole: every line's ends are symbols of the chart (or
// free) that list the line, every symbol's links are lines that end at it, and the chart's data
// file reads back. The first line may choose the sections:
// "#flags " and one 0 or 1 per section flag.
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "chart/chart.h"
#include "chart/conn_symbols.h"
#include "chart/read_visitor.h"
#include "chart/symbol_lookup.h"
#include "chart/write_visitor.h"
#include "exchange/exchange_visitors.h"
#include "exchange/export_engine.h"
#include "exchange/export_filter.h"
#include "exchange/odbc/testing/row_text.h"
#include "exchange/storage_exceptions.h"
#include "exchange/testing/memory_storage.h"
#include "exchange/testing/sample_chart.h"
#include "platform/testing/recording_services.h"

namespace {

std::vector<std::uint8_t> DataImage(CHART& chart) {
    WRITE_VISITOR writer("fuzz.qvd", 1);
    chart.Accept(writer);
    return writer.GetImage();
}

void Require(bool holds) {
    if (!holds) std::abort();
}

void RequireWhole(CHART& chart) {
    for (std::uint32_t i = 0; i < chart.GetSymbolCount(); ++i) {
        SYMBOL* symbol = chart.GetSymbol(i);
        if (CONN* line = symbol->AsConn()) {
            for (std::int32_t end : {line->sourceId, line->destId}) {
                if (end == NOT_CONNECTED) continue;
                const SYMBOL* at = FindSymbolInChart(&chart, static_cast<std::uint32_t>(end));
                Require(at != nullptr && at->links.Contains(line->GetId()));
            }
        }
        const SYM_IDS& links = symbol->GetLinks();
        for (std::uint32_t k = 0; k < links.GetCount(); ++k) {
            const SYMBOL* linked = FindSymbolInChart(&chart, links.GetAt(k));
            Require(linked != nullptr && linked->GetCategory() != SC_NODE);
            const CONN* line = const_cast<SYMBOL*>(linked)->AsConn();
            const auto id = static_cast<std::int32_t>(symbol->GetId());
            Require(line != nullptr && (line->sourceId == id || line->destId == id));
        }
    }
    // What was read can be saved and read back (an entity's MAX statistics level reads back as
    // BASIC: the data file holds levels 0 to 2 only).
    CHART again("C:\\Fuzz\\plant");
    READ_VISITOR reader("fuzz.qvd", DataImage(chart));
    again.Accept(reader);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    RecordingServices services;
    tv::ScopedSeam<AppServices> installed{services};
    std::string text(reinterpret_cast<const char*>(data), size);

    ExportFilter filter{1};
    if (text.rfind("#flags ", 0) == 0) {
        for (int f = 0; f < ExportFilter::kFlagCount && 7u + f < text.size(); ++f) {
            filter.Set(static_cast<ExportFilter::Flag>(f), text[7 + static_cast<std::size_t>(f)] == '1');
        }
    }
    MemoryStorage storage;
    const std::set<std::string> orphans = tv::testing::AddRowsFromText(storage, text);
    // The real load refuses a derived row without its base row.
    storage.onCall = [&](const std::string& call) {
        if (call.rfind("load ", 0) == 0 && orphans.count(call.substr(5))) {
            throw new TDataStorageException("load", "no base row");
        }
    };

    CHART chart("C:\\Fuzz\\plant");
    tv::testing::BuildSampleChart(chart, true);
    chart.ClearModified();
    const std::vector<std::uint8_t> before = DataImage(chart);
    ExportEngine engine(&filter, &storage);
    IMPORT_VISITOR visitor(&engine);
    if (visitor.VisitChart(&chart) == tv::exchange::kExchangeFailed) {
        Require(DataImage(chart) == before);
        Require(!chart.IsModified());
        return 0;
    }
    RequireWhole(chart);
    return 0;
}
