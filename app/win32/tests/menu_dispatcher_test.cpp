// The menu commands that start other programs, chosen in the host as a person chooses them: the
// fitting tool, and the tutorial through the command Windows has registered for ".pdf" files
// (here a stand-in program that logs its command line), the CD prompt while the tutorial is not
// there.
#include <windows.h>
#include <ole2.h>

#include <gtest/gtest.h>

#include <string>

#include "app/win32/tests/running_program.h"
#include "app/win32/tests/sample_chart.h"
#include "platform/testing/temp_folder.h"

using apptest::ReadText;
using apptest::WaitUntil;

namespace {

// Both tutorial tests write TutorialPath under this key before the program starts. TearDown
// deletes that one value and leaves the key with its other settings.
const char* const kSettings = "SOFTWARE\\KESTRAVO\\Tallyvorence\\3.0\\Settings";

// Creates the key with any missing parents, or opens it when it is there, and a null name writes
// the key's default value. The stored size counts the closing zero, as REG_SZ data must. A failed
// ASSERT leaves only this helper, not the test that called it.
void SetString(HKEY root, const std::string& key, const char* name, const std::string& value) {
    HKEY k = nullptr;
    ASSERT_EQ(::RegCreateKeyExA(root, key.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &k, nullptr), ERROR_SUCCESS);
    ::RegSetValueExA(k, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                     static_cast<DWORD>(value.size() + 1));
    ::RegCloseKey(k);
}

// The default value of a key; false when the key is not there.
bool GetDefault(HKEY root, const char* key, std::string& value) {
    char text[512] = "";
    // In: the room in the buffer, in bytes. Out: the bytes copied, closing zero included.
    LONG size = sizeof text;
    if (::RegQueryValueA(root, key, text, &size) != ERROR_SUCCESS) return false;
    value = text;
    return true;
}

class MenuDispatcherTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(SUCCEEDED(::OleInitialize(nullptr)));
        // Read before a test body can change it; each test gets a fixture of its own, so this is
        // the state TearDown has to bring back.
        hadPdf_ = GetDefault(HKEY_CLASSES_ROOT, ".pdf", pdfType_);
    }
    void TearDown() override {
        // The fitting tool is a process of its own and does not end with the program. The close is
        // posted, so a slow tool cannot block here, and the wait that follows keeps its window
        // from passing for a newly started one in the next test.
        if (HWND fitting = ::FindWindowA(nullptr, "Curvelane")) ::PostMessageA(fitting, WM_CLOSE, 0, 0);
        WaitUntil(5000, [] { return ::FindWindowA(nullptr, "Curvelane") == nullptr; });
        // The prefix's own ".pdf" association, if it had one, as it was.
        if (hadPdf_) SetString(HKEY_CLASSES_ROOT, ".pdf", nullptr, pdfType_);
        else ::RegDeleteTreeA(HKEY_CLASSES_ROOT, ".pdf");
        ::RegDeleteTreeA(HKEY_CLASSES_ROOT, "TallyvorenceTest.pdf");
        HKEY k = nullptr;
        // Opened, not created: when the key is missing there is nothing to remove, and no empty
        // key is left behind.
        if (::RegOpenKeyExA(HKEY_CURRENT_USER, kSettings, 0, KEY_WRITE, &k) == ERROR_SUCCESS) {
            ::RegDeleteValueA(k, "TutorialPath");
            ::RegCloseKey(k);
        }
        ::OleUninitialize();
    }
    // FolderOf keeps the last backslash, so "Z:\\out\\tallyvorence.exe" gives
    // "Z:\\out\\curvelane.log".
    static std::string FittingToolLog() { return apptest::FolderOf(apptest::ProgramPath()) + "curvelane.log"; }
    TempFolder folder_;
    bool hadPdf_ = false;
    std::string pdfType_;
};

TEST_F(MenuDispatcherTest, TheTutorialOpensThroughTheRegisteredCommandWithItsPathQuoted) {
    // The folder name holds a space on purpose: without quotes the path would fall into two
    // arguments.
    const std::string tutorial = folder_.Path("tutorial files\\tuttoc.pdf");
    folder_.MakeFolder("tutorial files");
    folder_.Write("tutorial files\\tuttoc.pdf", "%PDF-1.0\n");
    SetString(HKEY_CURRENT_USER, kSettings, "TutorialPath", tutorial);
    SetString(HKEY_CLASSES_ROOT, ".pdf", nullptr, "TallyvorenceTest.pdf");
    const std::string viewer = apptest::FolderOf(apptest::ProgramPath()) + "curvelane.exe";
    // Windows goes from ".pdf" to the type name and from there to this command. The %1 stands
    // bare, so the quotes expected around the path in the log do not come from the registration.
    SetString(HKEY_CLASSES_ROOT, "TallyvorenceTest.pdf\\Shell\\Open\\Command", nullptr, "\"" + viewer + "\" %1");
    ::DeleteFileA(FittingToolLog().c_str());

    apptest::RunningProgram program;
    ASSERT_TRUE(program.Start());
    ASSERT_TRUE(program.Host().Bool("ChooseMenuItem", {"Tallyvorence &Tutorial..."}));
    // The viewer writes its log in its own time after the menu command. The old log was deleted
    // above, so a line from an earlier run cannot end the wait.
    ASSERT_TRUE(WaitUntil(10000, [&] { return !ReadText(FittingToolLog()).empty(); }));
    EXPECT_EQ(ReadText(FittingToolLog()), "started\t\"" + tutorial + "\"\n");
    EXPECT_EQ(program.Stop(), 0);
}

TEST_F(MenuDispatcherTest, WhileTheTutorialIsMissingThePersonIsAskedForTheCd) {
    SetString(HKEY_CURRENT_USER, kSettings, "TutorialPath", "Q:\\Tutorial\\tuttoc.pdf");
    apptest::RunningProgram program;
    ASSERT_TRUE(program.Start());
    ASSERT_TRUE(program.Host().Bool("ChooseMenuItem", {"Tallyvorence &Tutorial..."}));
    // The box has to be found and answered within the ten seconds that RunningProgram's watcher
    // grants; after that the watcher answers it and fails the test.
    HWND box = apptest::WaitForDialog(program.ProcessId(), "Tallyvorence", 10000, true);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(apptest::MessageBoxText(box),
              "Please insert your Tallyvorence CD in drive 'Q:'.  Press OK when ready.");
    apptest::PressButton(box, IDCANCEL);
    // The box must be gone before Stop asks the host to quit, or the program would still be inside
    // it.
    EXPECT_TRUE(WaitUntil(5000, [&] { return !::IsWindow(box); }));
    EXPECT_EQ(program.Stop(), 0);
}

TEST_F(MenuDispatcherTest, TheFittingToolStartsFromTheProgramsFolder) {
    ::DeleteFileA(FittingToolLog().c_str());
    apptest::RunningProgram program;
    ASSERT_TRUE(program.Start());
    ASSERT_TRUE(program.Host().Bool("ChooseMenuItem", {"Curve&lane"}));
    ASSERT_TRUE(WaitUntil(10000, [&] { return ::FindWindowA(nullptr, "Curvelane") != nullptr; }));
    // Nothing follows the tab: the tool is started without arguments, unlike the viewer above,
    // which gets the quoted path.
    EXPECT_EQ(ReadText(FittingToolLog()), "started\t\n");
    EXPECT_EQ(program.Host().Str("MessageLog"), "");
    EXPECT_EQ(program.Stop(), 0);
}

}  // namespace
