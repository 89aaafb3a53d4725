/*
 * Regenerates the .emf picture beside a saved chart and checks the file, the chart and the
 * clipboard afterwards. The fixture draws two shapes and a line in the host, reconciles them into
 * chart and saves, which gives the picture its folder and base name. A test then leaves the system
 * clipboard in use or puts a ScriptedClipboard in its place before it calls RegenerateMetafile.
 * Failures are looked for in services.fileExceptionNames, which holds the path of the file
 * concerned.
 */
#include "host/win32/metafile_regeneration.h"

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "host/win32/host_reconciliation.h"
#include "host/metafile_patch.h"
#include "host/tests/metafile_bytes.h"
#include "host/win32/tests/chart_host_fixture.h"
#include "host/win32/tests/scripted_clipboard.h"
#include "platform/testing/temp_folder.h"

namespace {

using hosttest::ScriptedClipboard;
using testing_emf::MetafileBytes;

class MetafileTest : public hosttest::ChartHostTest {
protected:
    void SetUp() override {
        ChartHostTest::SetUp();
        a = Host().AddShape("Process", "Triage", 1, 1, 2, 1.5);
        b = Host().AddShape("Process", "Exam", 3, 1, 4, 1.5);
        line = Host().AddLine(a, b);
        ReconcileChart(chart, hostChart);
        // Saved last, after the shapes are added, so that a test starts from saved=1 and a later
        // change of that flag comes from the test itself.
        Host().Call("SaveChartAs", {folder.Path("clinic.flo")});
        ASSERT_TRUE(Host().Bool("IsSaved"));
    }
    static bool ClipboardIsFree() {
        if (!::OpenClipboard(nullptr)) return false;
        ::CloseClipboard();
        return true;
    }

    TempFolder folder;
    long a = 0, b = 0, line = 0;
};

TEST_F(MetafileTest, WrittenBesideTheChartWithTheChartLeftAsItWas) {
    // The selection is made before the object list is read, so both have a known state to be
    // compared with after the regeneration.
    Host().Call("SelectObject", {b, true});
    const std::string objects = Host().Str("Objects");
    RegenerateMetafile(hostChart, &chart);

    EXPECT_EQ(MetafilePathFor(hostChart), folder.Path("clinic.emf"));
    ASSERT_TRUE(folder.Exists("clinic.emf"));
    const std::string bytes = folder.Read("clinic.emf");
    // 88 bytes is the size of the basic EMF header. Its first record has type 1, low byte first,
    // and the signature " EMF" stands at offset 40.
    ASSERT_GT(bytes.size(), 88u);
    EXPECT_EQ(bytes[0], 1);
    EXPECT_EQ(bytes.substr(40, 4), " EMF");
    EXPECT_EQ(Host().Str("Objects"), objects);  // no marker line left
    EXPECT_EQ(Host().Str("Selection"), std::to_string(b));
    EXPECT_EQ(ChartState(), "saved=1 locked=0 readonly=0 drawmode=1");
    EXPECT_TRUE(ClipboardIsFree());
    EXPECT_TRUE(services.fileExceptionNames.empty());
}

TEST_F(MetafileTest, UnsavedChartStaysUnsaved) {
    // A shape added after the save clears IsSaved while the chart keeps its file name, so the
    // picture still goes to clinic.emf.
    Host().AddShape("Process", "Xray", 5, 1);
    ASSERT_FALSE(Host().Bool("IsSaved"));
    RegenerateMetafile(hostChart, &chart);
    EXPECT_TRUE(folder.Exists("clinic.emf"));
    EXPECT_NE(ChartState().find("saved=0"), std::string::npos);
}

TEST_F(MetafileTest, ViewportExtentIsCorrectedFromThePicture) {
    ScriptedClipboard clipboard;
    MetafileBytes emf(1024, 768, 320, 240);
    emf.ViewportExt(::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)).End();
    clipboard.bits = emf.bytes;
    tv::MetafilePicture picture;
    picture.xExtent = 25400;
    picture.yExtent = 12700;
    clipboard.picture = picture;
    RegenerateMetafile(hostChart, &chart);

    ASSERT_TRUE(folder.Exists("clinic.emf"));
    std::string written = folder.Read("clinic.emf");
    std::vector<std::uint8_t> bits(written.begin(), written.end());
    const auto at = metafile::FindViewportExtRecord(bits.data(), bits.size());
    ASSERT_TRUE(at);
    // The extent follows from the picture's size in hundredths of a millimetre and the device of
    // 1024 x 768 pixels on 320 x 240 mm: 25400 * 1024 / 32000 = 812.8 and 12700 * 768 / 24000 =
    // 406.4, both cut to whole pixels.
    EXPECT_EQ(metafile::ReadViewportExt(bits.data(), bits.size(), *at), (metafile::Extent{812, 406}));
    // The first opening takes what the person had (this clipboard keeps nothing).
    EXPECT_EQ(clipboard.calls, (std::vector<std::string>{"open", "close", "open", "empty", "close"}));
}

TEST_F(MetafileTest, MetafileWithoutTheRecordIsWrittenAsItIs) {
    ScriptedClipboard clipboard;
    MetafileBytes emf;
    // With no viewport extent record there is nothing to correct, so the bytes must come through
    // unchanged.
    emf.Record(12, {0, 0}).End();
    clipboard.bits = emf.bytes;
    RegenerateMetafile(hostChart, &chart);
    ASSERT_TRUE(folder.Exists("clinic.emf"));
    const std::string written = folder.Read("clinic.emf");
    EXPECT_EQ(std::vector<std::uint8_t>(written.begin(), written.end()), emf.bytes);
}

TEST_F(MetafileTest, EmptyClipboardLeavesNoFileAndTheErrorIsReported) {
    // Neither bits nor picture is set, so the clipboard opens normally but has no metafile to
    // give.
    ScriptedClipboard clipboard;
    RegenerateMetafile(hostChart, &chart);
    EXPECT_FALSE(folder.Exists("clinic.emf"));
    ASSERT_EQ(services.fileExceptionNames.size(), 1u);
    EXPECT_EQ(services.fileExceptionNames[0], folder.Path("clinic.emf"));
    // The first opening takes what the person had (this clipboard keeps nothing).
    EXPECT_EQ(clipboard.calls, (std::vector<std::string>{"open", "close", "open", "empty", "close"}));
    EXPECT_EQ(ChartState(), "saved=1 locked=0 readonly=0 drawmode=1");
}

TEST_F(MetafileTest, UnwritableFileIsReported) {
    // A folder that already bears the picture's name keeps a file from being created there.
    folder.MakeFolder("clinic.emf");
    RegenerateMetafile(hostChart, &chart);
    ASSERT_EQ(services.fileExceptionNames.size(), 1u);
    EXPECT_EQ(services.fileExceptionNames[0], folder.Path("clinic.emf"));
    EXPECT_TRUE(ClipboardIsFree());
    // The failure comes at the writing, yet the host must again hold just the two shapes and their
    // line.
    EXPECT_EQ(Host().Str("Objects"), std::to_string(a) + "," + std::to_string(b) + "," + std::to_string(line));
}

}  // namespace
