// The text form of an export's rows that seeds the import's fuzz target: it carries every
// exchanged field, and the text's own oddities (NULLs, missing or extra cells, long texts,
// unknown tables, rows without their base) read as a file would give them.
#include "exchange/odbc/testing/row_text.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <set>
#include <string>

#include "chart/chart.h"
#include "exchange/arrival_infos.h"
#include "exchange/exchange_visitors.h"
#include "exchange/export_engine.h"
#include "exchange/export_filter.h"
#include "exchange/node_infos.h"
#include "exchange/testing/memory_storage.h"
#include "exchange/testing/sample_chart.h"
#include "platform/testing/recording_services.h"

namespace {

TEST(RowText, AnExportAsTextImportsEveryField) {
    RecordingServices services;
    tv::ScopedSeam<AppServices> installed{services};
    ExportFilter filter{1};
    CHART original("C:\\Charts\\plant");
    tv::testing::BuildSampleChart(original, true);
    MemoryStorage exported;
    {
        ExportEngine engine(&filter, &exported);
        EXPORT_VISITOR visitor(&engine);
        visitor.VisitChart(&original);
    }
    const std::string text = tv::testing::RowsAsText(exported);
    if (const char* seed = std::getenv("TV_WRITE_IMPORT_SEED")) std::ofstream(seed) << text;
    MemoryStorage read;
    EXPECT_TRUE(tv::testing::AddRowsFromText(read, text).empty());
    CHART copy("C:\\Charts\\plant");
    tv::testing::BuildSampleChart(copy, false);
    ExportEngine engine(&filter, &read);
    IMPORT_VISITOR visitor(&engine);
    EXPECT_EQ(visitor.VisitChart(&copy), tv::exchange::kExchangeDone);
    for (const std::string& d : tv::testing::ExchangedDifferences(original, copy)) ADD_FAILURE() << d;
}

TEST(RowText, CellsReadAsAFileGivesThem) {
    MemoryStorage file;
    const std::string longName(300, 'x');
    const auto orphans = tv::testing::AddRowsFromText(
        file, "Activity\t\\N\t2.7\n"                    // NULL name takes the column's default; cells missing
              "Activity\t" + longName + "\t1\textra\t\t\t\t\t\t\t\t\t\t\t\t\tmore\n"
              "Nowhere\tDrill\n"
              "Arrival_Periodic\t77\t1\tmin\n");       // no Arrival row of Id 77
    ASSERT_EQ(file.Rows("Activity").size(), 2u);
    const auto* first = static_cast<const SActivityInfo*>(file.Rows("Activity")[0]);
    EXPECT_STREQ(first->name, "0");
    EXPECT_STREQ(first->capacity, "2");
    EXPECT_STREQ(first->activityTime, "");
    const auto* second = static_cast<const SActivityInfo*>(file.Rows("Activity")[1]);
    EXPECT_EQ(second->name.GetLength(), 255);
    EXPECT_STREQ(second->activityTime, "extra");
    EXPECT_EQ(file.file.count("Nowhere"), 0u);
    EXPECT_EQ(orphans, std::set<std::string>{"Arrival_Periodic"});
}

}  // namespace
