// tallyvorence.exe as its own process beside the stand-in host: started as a person starts it and
// as COM starts it for an automation client, ended by the host's quit, and registering and
// removing its server keys.
#include <windows.h>
#include <ole2.h>

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "automation/class_table.h"
#include "automation/win32/server_classes.h"
#include "automation/win32/testing/type_library_check.h"
#include "platform/cstring.h"
#include "app/win32/tests/program_runner.h"

using apptest::Program;
using apptest::WaitUntil;

namespace {

// The host's list is compared with this as one string, so order counts as well as content. It
// holds 40 names, the same number as the "Application.73" calls both start-up tests expect; a name
// added or taken out changes that number too.
const char* const kRegistrationOrder =
    "AppMenuHintSUBCLASS,AppMenuPopupSUBCLASS,AppMenuSUBCLASS,"
    "AppQuitNOTIFY,AppQuitSUBCLASS,ChartActivateNOTIFY,ChartDeActivateNOTIFY,ChartSavedNOTIFY,ChartChangeNOTIFY,"
    "ChartCloseSUBCLASS,ChartCloseNOTIFY,ChartNewNOTIFY,ChartOpenNOTIFY,ChartCopyNOTIFY,ChartPasteNOTIFY,"
    "DeleteSUBCLASS,DoubleClickSUBCLASS,ExclusiveSelectionNOTIFY,FieldValueChangedNOTIFY,LinkNOTIFY,NewLineNOTIFY,"
    "DeleteLineNOTIFY,NewShapeNOTIFY,DeleteShapeNOTIFY,ObjectClickSUBCLASS,ObjectFontChangeNOTIFY,"
    "ObjectLineAttachNOTIFY,ObjectLineDeAttachNOTIFY,ObjectMovedNOTIFY,ObjectMoveSUBCLASS,ObjectSizedNOTIFY,"
    "ObjectSizeSUBCLASS,ObjectTextChangedNOTIFY,ReplaceShapeNOTIFY,SelectionChangeNOTIFY,SpecialKeySUBCLASS,"
    "FieldViewerShowSUBCLASS,FieldViewerHideSUBCLASS,FieldSetupDialogSUBCLASS,ObjectRightClickSUBCLASS";

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    // getline drops the line ends and gives no empty last line: "a\nb\n" becomes "a" and "b", and
    // an empty text gives no lines.
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The calls the program made on the host's application object, in order.
std::vector<std::string> ApplicationCalls(const standin_test::TestControlClient& host) {
    std::vector<std::string> calls;
    for (const std::string& line : Lines(host.Str("CallLog")))
        if (line.rfind("Application.", 0) == 0) calls.push_back(line);
    return calls;
}

std::vector<std::string> Repeat(const std::string& call, int times) { return std::vector<std::string>(times, call); }

std::vector<std::string> Join(std::vector<std::vector<std::string>> parts) {
    std::vector<std::string> all;
    // Keeps the order of the parts and of the calls in each, so an expected log can be written in
    // stages.
    for (auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

// The entry as it stands in the ini file, or an empty string when there is none. The file name has
// no folder, so Windows looks for it in its own directory, as it does for the write in SetUp.
std::string HostWindowEntry() {
    char entry[128] = {};
    ::GetPrivateProfileStringA("WindowLocations", "ABC", "", entry, sizeof entry, "tallyvr3.ini");
    return entry;
}

// Clears the host's saved window place before each test (a null value deletes the entry), so an
// entry found afterwards was written during that test. OLE is set up first because the host is
// reached through COM.
class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(SUCCEEDED(::OleInitialize(nullptr)));
        ::WritePrivateProfileStringA("WindowLocations", "ABC", nullptr, "tallyvr3.ini");
    }
    void TearDown() override { ::OleUninitialize(); }

    // Quits the host as a person does and waits for the program to end with it.
    static long QuitAndWait(Program& program, standin_test::TestControlClient& host) {
        host.Call("Quit");
        // Gives -1 when the program is still running after 30 seconds, so comparing the result
        // with 0 checks both that it ended and that it ended well. Program's destructor then ends
        // one that is left over.
        return program.WaitForExit(30000);
    }
};

TEST_F(ProgramTest, StartsBesideTheHostAsAPersonStartsItAndEndsWithTheHost) {
    Program program;
    ASSERT_TRUE(program.Start(""));
    // The test starts only the program; finding the host here shows that the program brought it
    // up.
    auto host = apptest::WaitForHost(30000);
    ASSERT_NE(host, nullptr) << "the program did not start the host";
    // The flag marks the end of start-up. Reading the logs sooner could catch them half written
    // and make the comparisons below depend on timing.
    ASSERT_TRUE(WaitUntil(30000, [&] { return host->Bool("StartupFlag"); })) << "start-up did not end";

    EXPECT_EQ(host->Str("Registrations"), kRegistrationOrder);
    EXPECT_EQ(host->Str("Caption"), "Tallyvorence");
    EXPECT_TRUE(host->Bool("IsVisible"));
    EXPECT_EQ(host->Long("ChartCount"), 1);
    // The whole list has to match, 40 + 3 + 10 + 3 = 56 calls, so a call that is added, dropped or
    // moved fails the test.
    EXPECT_EQ(ApplicationCalls(*host),
              Join({Repeat("Application.73 method(9,8,8,0)", 40),
                    {"Application.4 put(8)", "Application.33 get()", "Application.67 method()"},
                    // The menus: the menu bar looked at, then the Simulation menu, the two popups'
                    // items and the two hidden menus whose items are copied.
                    {"Application.33 get()", "Application.33 get()", "Application.59 method(8,9,8,0)",
                     "Application.84 method(8,9,8,0)", "Application.85 method(8,9,8,0)",
                     "Application.59 method(8,9,8,0)", "Application.33 get()", "Application.59 method(8,9,8,0)",
                     "Application.33 get()", "Application.33 get()"},
                    {"Application.31 put(11)", "Application.52 method()", "Application.25 put(11)"}}));
    // The new chart's event reached the program's sink.
    EXPECT_TRUE(host->LogHas("EventLog", "ChartNewNOTIFY"));
    EXPECT_FALSE(host->LogHas("EventLog", "ChartNewNOTIFY (not registered)"));

    // The quit comes before the window entry is read, since SetUp removed the entry and it is
    // looked for only once the program has ended.
    EXPECT_EQ(QuitAndWait(program, *host), 0);
    // The host's window was where the host put it: 40,30 and 900 x 680.
    EXPECT_EQ(HostWindowEntry(), "40,30,900,680  (x,y,cx,cy)");
}

// "-Embedding" is the argument COM passes to a local server it starts for a client. The program
// still registers for the host's events, but shows no window, opens no chart and makes none of the
// menu calls.
TEST_F(ProgramTest, StartedByAutomationItRegistersButStaysHidden) {
    Program program;
    ASSERT_TRUE(program.Start("-Embedding"));
    auto host = apptest::WaitForHost(30000);
    ASSERT_NE(host, nullptr);
    // StartupFlag stays false in this mode, so it cannot be waited for; the caption and then the
    // number of calls stand in for it.
    ASSERT_TRUE(WaitUntil(30000, [&] { return host->Str("Caption") == "Tallyvorence"; }));
    // 42 is the 40 repeated calls and the two after them. With "at least", a surplus call ends the
    // wait too and is then caught by the exact comparison below.
    ASSERT_TRUE(WaitUntil(10000, [&] { return ApplicationCalls(*host).size() >= 42; }));

    EXPECT_EQ(host->Str("Registrations"), kRegistrationOrder);
    EXPECT_FALSE(host->Bool("IsVisible"));
    EXPECT_FALSE(host->Bool("StartupFlag"));
    EXPECT_EQ(host->Long("ChartCount"), 0);
    EXPECT_EQ(ApplicationCalls(*host),
              Join({Repeat("Application.73 method(9,8,8,0)", 40), {"Application.4 put(8)", "Application.33 get()"}}));
    EXPECT_EQ(QuitAndWait(program, *host), 0);
}

// Runs the program only for its registration switches and reads the outcome straight from the
// registry; no host is waited for.
class RegistrationTest : public ::testing::Test {
protected:
    static std::string Classes(const std::string& key) { return "Software\\Classes\\" + key; }
    // Looks in the machine's classes themselves. HKEY_CLASSES_ROOT would mix in the current
    // user's, and a key found there could be someone else's.
    static bool Exists(const std::string& key) { return KeyExists(HKEY_LOCAL_MACHINE, Classes(key)); }
    static std::string Value(const std::string& key, const char* name = nullptr) {
        return ValueText(HKEY_LOCAL_MACHINE, Classes(key), name);
    }
    // The exit code, or -2 when the program could not be started and -1 when it did not end within
    // a minute, so expecting 0 rules out all of these failures.
    static long Run(const char* arguments) {
        Program program;
        if (!program.Start(arguments)) return -2;
        return program.WaitForExit(60000);
    }
};

TEST_F(RegistrationTest, RegServerWritesEveryKeyAndUnregServerTakesThemBack) {
    const auto& library = tv::automation::Library();
    // The class table holds its ids without braces, while the registry keys have them.
    const std::string appId = std::string("{") + library.appId + "}";
    const std::string typeLib = std::string("TypeLib\\{") + library.libid + "}";
    ASSERT_EQ(Run("/RegServer"), 0);

    EXPECT_EQ(Value("AppID\\" + appId), "Tallyvorence");
    EXPECT_EQ(Value("AppID\\TALLYV.EXE", "AppID"), appId);
    EXPECT_EQ(Value(typeLib + "\\1.0"), "Wicket 1.0 Type Library");
    // Named under its own locale and the neutral one, where Wine's marshaler looks.
    EXPECT_EQ(CString(Value(typeLib + "\\1.0\\409\\win32").c_str()).CompareNoCase(apptest::ProgramPath().c_str()), 0);
    // Paths are compared without regard to case, as Windows treats them; the spelling in the
    // registry may differ from the one built here.
    EXPECT_EQ(CString(Value(typeLib + "\\1.0\\0\\win32").c_str()).CompareNoCase(apptest::ProgramPath().c_str()), 0);
    int checked = 0;
    for (const auto& c : tv::automation::Classes()) {
        // The table's ProgID is the one without a version: "A.B" gives the versioned "A.B.1", and
        // the CurVer key checked below leads from the first to the second.
        const std::string progId = c.progId, versioned = progId + ".1", clsid = std::string("{") + c.clsid + "}";
        const std::string value = std::string(c.coclass) + " Class";
        const std::string id = "CLSID\\" + clsid;
        SCOPED_TRACE(progId);
        ++checked;
        EXPECT_EQ(Value(versioned), value);
        EXPECT_EQ(Value(versioned + "\\CLSID"), clsid);
        EXPECT_EQ(Value(progId), value);
        EXPECT_EQ(Value(progId + "\\CurVer"), versioned);
        // Checked both ways: where the table says a ProgID has no CLSID key of its own, finding
        // one is a failure as well.
        EXPECT_EQ(Exists(progId + "\\CLSID"), c.progIdHasClsid);
        EXPECT_EQ(Value(id), value);
        EXPECT_EQ(Value(id + "\\ProgID"), versioned);
        EXPECT_EQ(Value(id + "\\VersionIndependentProgID"), progId);
        EXPECT_TRUE(Exists(id + "\\Programmable"));
        // The server path is expected in quotes, so that a space in a folder name cannot cut it
        // short when COM starts the program.
        const std::string quoted = "\"" + apptest::ProgramPath() + "\"";
        EXPECT_EQ(CString(Value(id + "\\LocalServer32").c_str()).CompareNoCase(quoted.c_str()), 0)
            << Value(id + "\\LocalServer32");
        // A class with its own AppID uses its class id for it; the others share the library's.
        EXPECT_EQ(Value(id, "AppID"), c.ownAppId ? clsid : appId);
    }
    // ZelEventInfo's script comes with the classes the program serves.
    EXPECT_EQ(checked, 41);
    // The registered type library, member by member, as the class table has it.
    ITypeLib* registered = nullptr;
    GUID libid = {};
    ASSERT_TRUE(tv::automation::GuidOfText(library.libid, libid));
    // Goes through the keys just written to find and load the library, so it has to come before
    // "/UnregServer". The reference it returns is given back by the Release below.
    ASSERT_EQ(::LoadRegTypeLib(libid, 1, 0, library.lcid, &registered), S_OK);
    tv::automation::testing::ExpectLibraryAttributes(registered);
    tv::automation::testing::ExpectEveryClassAndMember(registered);
    tv::automation::testing::ExpectApplicationClassAndEvents(registered);
    registered->Release();

    ASSERT_EQ(Run("/UnregServer"), 0);
    EXPECT_FALSE(Exists("AppID\\" + appId));
    EXPECT_FALSE(Exists("AppID\\TALLYV.EXE"));
    // The parent keys are shared with other programs. Unregistering may take out only the
    // program's own entries beneath them.
    EXPECT_TRUE(Exists("AppID"));
    EXPECT_TRUE(Exists("CLSID"));
    EXPECT_FALSE(Exists(typeLib));
    // Walks the same table as the check after registering, so a class added there is covered in
    // both directions.
    for (const auto& c : tv::automation::Classes()) {
        SCOPED_TRACE(c.progId);
        EXPECT_FALSE(Exists(std::string(c.progId) + ".1"));
        EXPECT_FALSE(Exists(c.progId));
        EXPECT_FALSE(Exists(std::string("CLSID\\{") + c.clsid + "}"));
    }
    // The stand-in host's own keys are not the program's.
    EXPECT_TRUE(Exists("ABCFlow.Application"));
}

}  // namespace
