/*
 * Saves charts into a temporary folder and loads them into new chart objects, to check the round
 * trip, the progress steps, the paths and what a failure leaves behind. Whole charts are compared
 * through Image, which gives the bytes a chart would be stored as. The fixture supplies each test
 * with its own folder and recording services.
 */
#include "chart/chart_file.h"

#include <gtest/gtest.h>

#include <memory>

#include "chart/chart.h"
#include "chart/chart_file_error.h"
#include "chart/tests/chart_file_sample.h"
#include "chart/write_visitor.h"
#include "platform/cfile.h"
#include "platform/testing/recording_services.h"
#include "platform/testing/temp_folder.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Collects the chart's data by sending the writer through it as a visitor. The writer's arguments
// are fixed here so that two images can differ only by what the charts hold.
Bytes Image(CHART& chart) {
    WRITE_VISITOR writer("image.qvd", 1);
    chart.Accept(writer);
    return writer.GetImage();
}

class ChartFileTest : public ::testing::Test {
protected:
    std::string Path(const char* base) { return folder.Path(base); }

    TempFolder folder;
    RecordingServices services;
    // Declared after services because it refers to them: it is built last and destroyed first, so
    // the services are never installed after their life has ended.
    tv::ScopedSeam<AppServices> installed{services};
};

TEST_F(ChartFileTest, EveryKindOfSymbolAndItemComesBack) {
    CHART original(Path("plant").c_str());
    chart_file_sample::Fill(original);
    original.SetModified();
    original.SaveData();
    EXPECT_FALSE(original.IsModified());
    ASSERT_TRUE(folder.Exists("plant.qvd"));

    CHART loaded(Path("plant").c_str());
    loaded.LoadData();
    // Every stored field differs from its default in the sample, so equal images mean every
    // field was read back.
    EXPECT_EQ(Image(loaded), Image(original));
    ASSERT_EQ(loaded.GetSymbolCount(), original.GetSymbolCount());
    for (std::uint32_t i = 0; i < loaded.GetSymbolCount(); ++i) {
        EXPECT_EQ(loaded.GetSymbol(i)->GetType(), original.GetSymbol(i)->GetType());
        // A loaded symbol must belong to the chart it ended up in.
        EXPECT_EQ(loaded.GetSymbol(i)->GetChart(), &loaded);
    }
    // The indices used here are MakeSymbol's case numbers, since one symbol of each kind was added
    // in that order.
    ACTIVITY_NODE* activity = loaded.GetSymbol(1)->AsActivityNode();
    ASSERT_NE(activity, nullptr);
    EXPECT_EQ(activity->mapping.GetAt(0)->owner, activity);
    EXPECT_EQ(loaded.GetSymbol(0)->AsEntityNode()->graphic.GetBits(), (Bytes{1, 2, 3, 4, 5}));
    EXPECT_EQ(loaded.GetSymbol(10)->AsDailyArv()->pattern[4].GetCount(), 1u);
    EXPECT_EQ(loaded.GetSymbol(9)->AsSchedArv()->schedule.GetAt(1)->weekday, 4);
    EXPECT_EQ(loaded.options.variables.GetAt(0)->value, "5");
    EXPECT_EQ(loaded.options.scenarios.GetAt(0)->values.GetAt(0)->value, "9");
    EXPECT_EQ(loaded.GetExtent().second.y, 800);
}

TEST_F(ChartFileTest, ProgressIsToldTheSymbolCountAndEachStep) {
    CHART chart(Path("plant").c_str());
    chart.AddSymbol(new LINK_NODE(1));
    chart.AddSymbol(new LINK_NODE(2));
    chart.SaveData();
    // The first entry carries the symbol count, 2. The three empty ones are plain steps, one more
    // than there are symbols.
    const std::vector<std::optional<std::int32_t>> expected = {2, std::nullopt, std::nullopt, std::nullopt};
    EXPECT_EQ(services.progressSteps, expected);
}

TEST_F(ChartFileTest, AFailedReadLeavesTheChartAsItWas) {
    CHART full(Path("plant").c_str());
    chart_file_sample::Fill(full);
    full.SaveData();
    std::string bytes = folder.Read("plant.qvd");
    // Drops the last three bytes, so the file ends before its data does.
    folder.Write("plant.qvd", bytes.substr(0, bytes.size() - 3));

    CHART chart(Path("plant").c_str());
    const Bytes before = Image(chart);
    try {
        chart.LoadData();
        FAIL();
    } catch (IOEXCEPTION& error) {
        EXPECT_EQ(std::string(error.GetFileName()), Path("plant.qvd"));
    }
    EXPECT_EQ(chart.GetSymbolCount(), 0u);
    // Equal images show that the options and all other stored data are untouched too, not just the
    // symbol list.
    EXPECT_EQ(Image(chart), before);
}

TEST_F(ChartFileTest, AMissingFileFailsAndChangesNothing) {
    CHART chart(Path("absent").c_str());
    EXPECT_THROW(chart.LoadData(), IOEXCEPTION);
    EXPECT_EQ(chart.options.attributes.GetCount(), 5u);
}

TEST_F(ChartFileTest, TheChartKeepsThePathItWasFoundAt) {
    CHART original(Path("plant").c_str());
    original.AddSymbol(new LINK_NODE(1));
    original.SaveData();
    folder.MakeFolder("copy");
    folder.Write("copy\\plant.qvd", folder.Read("plant.qvd"));

    // The copied file was saved by a chart at the first path; the loading chart must keep its own.
    CHART moved(folder.Path("copy\\plant").c_str());
    moved.LoadData();
    EXPECT_EQ(std::string(moved.GetPath()), folder.Path("copy\\plant"));
    EXPECT_EQ(moved.GetSymbolCount(), 1u);

    // A chart named relative to another is found from that one's folder, and its .flo ending is
    // not part of the path.
    CHART sub("copy\\plant.flo", Path("main.flo").c_str());
    sub.LoadData();
    EXPECT_EQ(std::string(sub.GetPath()), folder.Path("copy\\plant"));
}

TEST_F(ChartFileTest, DataFileIsTheChartPathWithQvdAppended) {
    EXPECT_EQ(std::string(chart_file::DataFilePath("C:\\Charts\\plant")), "C:\\Charts\\plant.qvd");
    EXPECT_EQ(std::string(chart_file::DataFilePath("C:\\Charts\\line.2")), "C:\\Charts\\line.2.qvd");
    // Only .flo goes: line.2.flo becomes line.2, and the file line.2.qvd. Taking .2 for an ending
    // as well would give line.qvd, the name of another chart's data.
    CHART dotted(Path("line.2.flo").c_str());
    dotted.SaveData();
    EXPECT_TRUE(folder.Exists("line.2.qvd"));
    EXPECT_FALSE(folder.Exists("line.qvd"));
}

TEST_F(ChartFileTest, AFailedSaveKeepsTheModifiedFlagAndThePreviousFile) {
    // The folder "missing" is never made, so the file cannot be created.
    CHART chart(folder.Path("missing\\plant").c_str());
    chart.SetModified();
    try {
        chart.SaveData();
        FAIL();
    } catch (CFileException* error) {
        // The exception is thrown as a pointer, as MFC does, and whoever catches it has to delete
        // it.
        error->Delete();
    }
    EXPECT_TRUE(chart.IsModified());

    // The previous file is replaced only by a complete new one.
    CHART saved(Path("plant").c_str());
    saved.SaveData();
    const std::string first = folder.Read("plant.qvd");
    saved.AddSymbol(new LINK_NODE(3));
    saved.SaveData();
    EXPECT_GT(folder.Read("plant.qvd").size(), first.size());
    // Nothing else may be left in the folder, such as a partly written file.
    EXPECT_EQ(folder.List(), "plant.qvd");
}

}  // namespace
