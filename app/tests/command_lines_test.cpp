// The command lines of the tutorial and the document viewer, the save target of a chart and the
// name an unreadable chart data file is kept under.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/command_lines.h"

namespace {

// A quoted insert doesn't end up with doubled quotes, a bare one gains them, and a command without
// an insert gets the quoted path added after a blank. Other percent signs, such as "%2", "%%" and
// a lone "%", pass through unchanged.
TEST(CommandLinesTest, TheTutorialReplacesOnlyTheLiteralInsertAndQuotesThePath) {
    const char* const path = "D:\\Tutorial Files\\tuttoc.pdf";
    const struct {
        const char* command;
        const char* expected;
    } cases[] = {
        {"\"C:\\Acrobat\\AcroRd32.exe\" \"%1\"", "\"C:\\Acrobat\\AcroRd32.exe\" \"D:\\Tutorial Files\\tuttoc.pdf\""},
        {"C:\\Acrobat\\AcroRd32.exe %1", "C:\\Acrobat\\AcroRd32.exe \"D:\\Tutorial Files\\tuttoc.pdf\""},
        {"viewer.exe /p %2 %1 %%", "viewer.exe /p %2 \"D:\\Tutorial Files\\tuttoc.pdf\" %%"},
        {"viewer.exe", "viewer.exe \"D:\\Tutorial Files\\tuttoc.pdf\""},
        {"viewer.exe %", "viewer.exe % \"D:\\Tutorial Files\\tuttoc.pdf\""},
    };
    for (const auto& c : cases) EXPECT_EQ(std::string(TutorialCommandLine(c.command, path)), c.expected) << c.command;
    // A path holding a "%1" of its own is not replaced again.
    EXPECT_EQ(std::string(TutorialCommandLine("v.exe %1", "C:\\%1.pdf")), "v.exe \"C:\\%1.pdf\"");
}

// The second path has no blank in it and is quoted all the same.
TEST(CommandLinesTest, TheViewerGetsBothPathsQuoted) {
    EXPECT_EQ(std::string(ViewerCommandLine("C:\\Program Files\\Viewer\\v.exe", "C:\\TALLYV~1\\book\\toc.pdf")),
              "\"C:\\Program Files\\Viewer\\v.exe\" \"C:\\TALLYV~1\\book\\toc.pdf\"");
}

// The extension is compared with case, so ".ABC" becomes ".flo" with format 7. A path without an
// extension gains one, and a dot in a folder name is left alone.
TEST(CommandLinesTest, OnlyAnAbcChartKeepsItsExtensionAndFormat) {
    const struct {
        const char* path;
        const char* target;
        short format;
    } cases[] = {
        {"C:\\Charts\\clinic.abc", "C:\\Charts\\clinic.abc", 6},
        {"C:\\Charts\\clinic.flo", "C:\\Charts\\clinic.flo", 7},
        {"C:\\Charts\\clinic.ABC", "C:\\Charts\\clinic.flo", 7},
        {"C:\\Charts\\clinic.txt", "C:\\Charts\\clinic.flo", 7},
        {"C:\\Charts\\clinic", "C:\\Charts\\clinic.flo", 7},
        {"C:\\Charts.v2\\clinic.abc", "C:\\Charts.v2\\clinic.abc", 6},
    };
    for (const auto& c : cases) {
        const SaveTarget target = SaveTargetFor(c.path);
        EXPECT_EQ(std::string(target.path), c.target) << c.path;
        EXPECT_EQ(target.format, c.format) << c.path;
    }
}

// At namespace scope because Exists is a plain function and can capture nothing.
std::set<std::string> g_existing;
bool Exists(const char* path) { return g_existing.count(path) != 0; }

TEST(CommandLinesTest, AnUnreadableDataFileIsKeptUnderAFreeName) {
    // The set outlives the test, so it is emptied before the first expectation.
    g_existing.clear();
    EXPECT_EQ(std::string(UnreadableDataFileName("C:\\Charts\\clinic.qvd", Exists)),
              "C:\\Charts\\clinic (unreadable).qvd");
    // With the unnumbered name and number 2 taken, the search goes on to 3; numbering starts at 2,
    // not 1.
    g_existing = {"C:\\Charts\\clinic (unreadable).qvd", "C:\\Charts\\clinic (unreadable 2).qvd"};
    EXPECT_EQ(std::string(UnreadableDataFileName("C:\\Charts\\clinic.qvd", Exists)),
              "C:\\Charts\\clinic (unreadable 3).qvd");
}

}  // namespace
