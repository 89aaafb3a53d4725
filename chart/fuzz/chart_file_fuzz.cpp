// Fuzz target for the chart data file reader: any input either reads or fails with a chart file
// or chart error, never crashes, overruns or throws anything else; and a chart that was read
// writes a file that reads back to the same bytes.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "chart/chart.h"
#include "chart/chart_exceptions.h"
#include "chart/chart_file_error.h"
#include "chart/read_visitor.h"
#include "chart/write_visitor.h"

namespace {

std::vector<std::uint8_t> Write(CHART& chart) {
    WRITE_VISITOR writer("fuzz.qvd", 1);
    chart.Accept(writer);
    return writer.GetImage();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CHART chart("C:\\Fuzz\\chart");
    try {
        READ_VISITOR reader("fuzz.qvd", std::vector<std::uint8_t>(data, data + size));
        chart.Accept(reader);
    } catch (const IOEXCEPTION&) {
        return 0;
    } catch (const xChartBase&) {
        return 0;
    }
    const std::vector<std::uint8_t> first = Write(chart);
    CHART again("C:\\Fuzz\\chart");
    READ_VISITOR reader("fuzz.qvd", first);
    again.Accept(reader);
    if (Write(again) != first) std::abort();
    return 0;
}
