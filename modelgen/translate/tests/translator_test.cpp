/*
 * Checks the translator's helpers without running a whole translation: name cleaning, number
 * reading, error reports, first-routing bookkeeping and the copy of the graphics library.
 * Recording services replace the real ones while a ScopedSeam is alive, so message boxes are
 * collected and can be compared. The library tests work in a temporary folder, and the last one
 * goes through the shared TRANS_COMMON instance, which it resets at the end.
 */
#include "modelgen/translate/translator.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>

#include "chart/chart.h"
#include "foundation/list_exceptions.h"
#include "modelgen/model/model.h"
#include "modelgen/model/model_exceptions.h"
#include "modelgen/model/qv_process.h"
#include "modelgen/translate/tests/chart_builder.h"
#include "modelgen/translate/trans_common.h"
#include "modelgen/translate/trn_symbol.h"
#include "modelgen/graphics/testing/recording_graphics.h"
#include "platform/testing/recording_services.h"
#include "platform/testing/temp_folder.h"

namespace {

TEST(TranslatorHelpers, NamesAndTexts) {
    struct Case {
        const char* in;
        const char* out;
    };
    // Space, both brackets, hyphen and dot each become one underscore and runs are not merged: ")
    // - " in the first name gives four.
    const Case names[] = {{"Fill (big) - v1.2", "Fill__big____v1_2"}, {"Plain_Name", "Plain_Name"}, {"", ""},
                           // The five marked characters and their neighbours, which stay.
                           {" ()-.", "_____"}, {"!\"#$%&'*+,/0:", "!\"#$%&'*+,/0:"}, {"\x1f\xa0\xa8\xad\xae", "\x1f\xa0\xa8\xad\xae"}};
    for (const Case& c : names) {
        // NormalizeName changes its argument in place, so it works on a copy of the table's text.
        CString name = c.in;
        NormalizeName(name);
        EXPECT_EQ(name, c.out);
    }
    // Only the empty text and exactly "0" count as not set. The comparison is by text, not by
    // value, so "00" and " 0" are set.
    EXPECT_FALSE(TRANSLATOR::IsSet(""));
    EXPECT_FALSE(TRANSLATOR::IsSet("0"));
    EXPECT_TRUE(TRANSLATOR::IsSet("00"));
    EXPECT_TRUE(TRANSLATOR::IsSet(" 0"));
    // Reading stops at the first character that does not fit, so a percent sign does no harm and
    // plain words give 0.
    EXPECT_DOUBLE_EQ(TRANSLATOR::ToDouble("33.4%"), 33.4);
    EXPECT_DOUBLE_EQ(TRANSLATOR::ToDouble("abc"), 0.0);
    EXPECT_STREQ(TRANSLATOR::PassName(4), "Connection translation");
    EXPECT_STREQ(TRANSLATOR::PassName(5), "User Elements");
    EXPECT_STREQ(TRANSLATOR::StageName(4), "Entities");
    EXPECT_STREQ(TRANSLATOR::StageName(10), "Subroutines");
    // There is no name past the last stage; callers have to expect null.
    EXPECT_EQ(TRANSLATOR::StageName(11), nullptr);
}

// Whole numbers take a short way; every text still reads as the C library reads it.
TEST(TranslatorHelpers, ToDoubleReadsAsStrtod) {
    // The list sits around the limits of a short way for whole numbers: nine and ten digits,
    // 2147483648 as the first value past a signed 32-bit integer, leading zeros, signs, blanks on
    // either side, and forms such as hex and exponent that strtod accepts.
    const char* const texts[] = {"0",    "7",   "100",  "007",  "999999999", "1000000000", "12345678901",
                                 "-5",   " 5",  "5 ",   "+3",   "5.5",       "1e3",        "0x1A",
                                 "",     "1,5", "12a",  "inf",  "2147483648"};
    for (const char* text : texts) {
        EXPECT_EQ(TRANSLATOR::ToDouble(text), std::strtod(text, nullptr)) << '"' << text << '"';
    }
}

TEST(TranslatorHelpers, InternalErrorReport) {
    CHART chart("C:\\Charts\\plant.flo");
    ChartBuilder build(chart);
    ACTIVITY_NODE* drill = build.Node<ACTIVITY_NODE>("Drill");
    // The stage is passed as null, which the report prints as <unknown>.
    xTransInternal error(drill, "Bad thing", "C:\\Charts\\plant", "Node translation", nullptr);
    EXPECT_EQ(error.caption, "Translator Exception");
    EXPECT_EQ(error.ReportText(),
              "Error: Bad thing\n\nChart: C:\\Charts\\plant\nSymbol: Drill\nPass: Node translation\nStage: <unknown>");
    RecordingServices services;
    RecordingGraphics graphics;
    {
        // The replacement lasts only for this block, so the box opened by Report lands in
        // services.
        tv::ScopedSeam<AppServices> installed(services);
        error.Report();
    }
    ASSERT_EQ(services.boxes.size(), 1u);
    EXPECT_EQ(services.boxes[0].caption, "Translator Exception");
    EXPECT_EQ(services.boxes[0].text, error.ReportText().c_str());
}

// In instance 1 arming allows a single take, whichever process asks. In instance 2 each process
// gets one take of its own. Without arming nothing can be taken.
TEST(TranslatorHelpers, FirstRoutingIsTakenOnceAndOncePerProcessInALaterUse) {
    CHILD_TRANSLATOR child(nullptr, nullptr, "Map");
    QV_PROCESS press(0, 1);
    QV_PROCESS drill(0, 2);
    child.SetInstance(1);
    EXPECT_FALSE(child.TakeFirstRouting(&press));
    child.ArmFirstRouting();
    EXPECT_TRUE(child.TakeFirstRouting(&press));
    // The one take of this use went to press, so drill gets none.
    EXPECT_FALSE(child.TakeFirstRouting(&drill));
    EXPECT_FALSE(child.TakeFirstRouting(&press));
    child.SetInstance(2);
    child.ArmFirstRouting();
    EXPECT_TRUE(child.TakeFirstRouting(&press));
    EXPECT_FALSE(child.TakeFirstRouting(&press));
    EXPECT_TRUE(child.TakeFirstRouting(&drill));
    EXPECT_FALSE(child.TakeFirstRouting(&drill));
    // Every pass of a use starts afresh.
    child.ArmFirstRouting();
    EXPECT_TRUE(child.TakeFirstRouting(&drill));
    EXPECT_TRUE(child.TakeFirstRouting(&press));
    child.SetIndex(12);
    EXPECT_EQ(child.GetIndexText(), "12");
    // SetIndexValue changes the number alone; the text keeps what SetIndex stored, so the two can
    // differ.
    child.SetIndexValue(3);
    EXPECT_EQ(child.GetIndex(), 3);
    EXPECT_EQ(child.GetIndexText(), "12");
}

// The graphics-library copy at the start of a run.
class LibraryCopy : public ::testing::Test {
protected:
    // Belongs to the fixture object, which gtest creates anew for each test, so no files carry
    // over.
    TempFolder folder;
};

TEST_F(LibraryCopy, CopiesWholeFilesAndNeverOntoItself) {
    std::string contents;
    // Multiplying by 7 runs through all 256 byte values, zero and line ends included, so a copy
    // that treats the data as text would show. 70000 bytes also exceed 64 KB, which tests a copy
    // made in pieces.
    for (int i = 0; i < 70000; ++i) contents += static_cast<char>(i * 7);
    folder.Write("default.glb", contents);
    CopyLibraryFile(folder.Path("default.glb").c_str(), folder.Path("plant.glb").c_str());
    EXPECT_EQ(folder.Read("plant.glb"), contents);
    // Source and target are the same file here. Opening it for writing first would empty it before
    // it was read.
    CopyLibraryFile(folder.Path("plant.glb").c_str(), folder.Path("plant.glb").c_str());
    EXPECT_EQ(folder.Read("plant.glb"), contents);
}

TEST_F(LibraryCopy, AMissingDefaultLibraryIsAUserError) {
    const std::string missing = folder.Path("none.glb");
    try {
        CopyLibraryFile(missing.c_str(), folder.Path("plant.glb").c_str());
        ADD_FAILURE() << "no error";
    } catch (const xChartUser& error) {
        // Find gives -1 when the text is absent, so this demands that the message names the
        // missing file.
        EXPECT_NE(error.message.Find(missing.c_str()), -1) << error.message.c_str();
        EXPECT_EQ(error.caption, "Tallyvorence");
    }
    // A failed copy must not leave an empty target behind.
    EXPECT_FALSE(folder.Exists("plant.glb"));
}

TEST_F(LibraryCopy, RunLibraryFollowsTheChartsOption) {
    RecordingServices services;
    RecordingGraphics graphics;
    graphics.defaultGlibPath = folder.Path("default.glb").c_str();
    folder.Write("default.glb", "LIB");
    tv::ScopedSeam<AppServices> installed(services);
    CHART chart(folder.Path("plant.flo").c_str());
    TRANS_COMMON& common = TRANS_COMMON::Get();

    // Without the custom option the run uses the default library directly: nothing is copied and
    // no library is opened.
    chart.options.glib.useCustom = 0;
    common.InitForChart(chart);
    EXPECT_EQ(common.libraryOpen, 0);
    EXPECT_EQ(chart.options.glib.fileName, graphics.defaultGlibPath);
    EXPECT_FALSE(folder.Exists("plant.glb"));

    // No library component in the test: the open fails, is reported once, and the run goes on
    // with the new file named.
    chart.options.glib.useCustom = 1;
    common.InitForChart(chart);
    EXPECT_EQ(common.libraryOpen, 1);
    // The new library takes the chart's path with the extension changed, from plant.flo to
    // plant.glb.
    EXPECT_EQ(chart.options.glib.fileName, folder.Path("plant.glb").c_str());
    EXPECT_EQ(folder.Read("plant.glb"), "LIB");
    // One box over both calls, so the first run reported nothing.
    ASSERT_EQ(services.boxes.size(), 1u);
    EXPECT_EQ(services.boxes[0].text, "Unable to create new graphics library");
    // The instance is shared by the whole process, so its state is cleared for whatever runs next.
    common.Reset();
}

}  // namespace
