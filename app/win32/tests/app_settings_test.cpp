// The settings in the test prefix's registry: a first run, each value missing, values too long
// for the first buffer or stored without their terminator, the exchange's driver classes, and the
// online-documents flag.
#include "app/win32/corbelin_app.h"
#include "exchange/odbc/odbc_driver.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// Both keys lie inside the tree that Clear deletes. A key outside it would outlive its test and
// change what the next one loads.
const char* const kSettings = "SOFTWARE\\KESTRAVO\\Tallyvorence\\3.0\\Settings";
const char* const kComponents = "SOFTWARE\\KESTRAVO\\Tallyvorence\\3.0\\Components";

// The raw registry data, so a string keeps the terminator it was stored with and a number is its
// four bytes. If the key or value is absent, present stays false and bytes stays empty.
struct Stored {
    bool present = false;
    DWORD type = 0;
    std::string bytes;
};

Stored Read(HKEY root, const char* path, const char* name) {
    Stored out;
    HKEY key = nullptr;
    if (::RegOpenKeyExA(root, path, 0, KEY_READ, &key) != ERROR_SUCCESS) return out;
    // The first query passes no buffer and only learns the size; the second fills a string of that
    // size. No fixed limit applies, which the test with a 707-character path relies on.
    DWORD size = 0;
    if (::RegQueryValueExA(key, name, nullptr, &out.type, nullptr, &size) == ERROR_SUCCESS) {
        out.bytes.assign(size, '\0');
        ::RegQueryValueExA(key, name, nullptr, &out.type, reinterpret_cast<BYTE*>(&out.bytes[0]), &size);
        out.present = true;
    }
    ::RegCloseKey(key);
    return out;
}

// Creates the key if it is missing and stores exactly the bytes given, adding no terminator.
// Callers wrap ordinary strings in Sz and leave it off to store an unterminated one. The ASSERT
// returns from this helper only, so the calling test still runs on.
void Write(HKEY root, const char* path, const char* name, DWORD type, const std::string& bytes) {
    HKEY key = nullptr;
    ASSERT_EQ(::RegCreateKeyExA(root, path, 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr), ERROR_SUCCESS);
    ::RegSetValueExA(key, name, 0, type, reinterpret_cast<const BYTE*>(bytes.data()), static_cast<DWORD>(bytes.size()));
    ::RegCloseKey(key);
}

// The number's bytes as they lie in memory: Dword(9) is 09 00 00 00. Comparing them checks the
// stored size as well as the value.
std::string Dword(DWORD value) { return std::string(reinterpret_cast<const char*>(&value), sizeof value); }
// The added NUL counts in the length, so Sz("Excel") is 6 bytes.
std::string Sz(const std::string& text) { return text + std::string(1, '\0'); }

class SettingsTest : public ::testing::Test {
protected:
    // Clearing beforehand too keeps values left by an interrupted run from spoiling a test that
    // expects a first run.
    void SetUp() override { Clear(); }
    void TearDown() override {
        Clear();
        // The driver classes are the process's; what the settings read leaves no trace for others.
        for (int fileKind : {0, 1}) SetOdbcDriverClass(fileKind, DefaultOdbcDriverClass(fileKind));
    }
    // Covers both roots because the settings are per user while the OnlineDocs flag is under the
    // local machine. The results are ignored: there is often no tree to delete.
    static void Clear() {
        ::RegDeleteTreeA(HKEY_CURRENT_USER, "SOFTWARE\\KESTRAVO");
        ::RegDeleteTreeA(HKEY_LOCAL_MACHINE, "SOFTWARE\\KESTRAVO");
    }
    static std::string ExeDirectory() {
        char path[MAX_PATH] = {};
        ::GetModuleFileNameA(nullptr, path, MAX_PATH);
        std::string full(path);
        // Keeps the trailing backslash, so callers append a relative name directly: "C:\bin\t.exe"
        // gives "C:\bin\".
        return full.substr(0, full.rfind('\\') + 1);
    }
    // A full set of stored values other than the defaults.
    static void StoreAll() {
        // Every value must differ from what a first run yields, such as 0 against 1 for backups
        // and 9 against 4 for their number. Otherwise a test could not tell a value that was read
        // from a default.
        Write(HKEY_CURRENT_USER, kSettings, "DefaultGlib", REG_SZ, Sz("C:\\libs\\plant.glb"));
        Write(HKEY_CURRENT_USER, kSettings, "BackupDocuments", REG_DWORD, Dword(0));
        Write(HKEY_CURRENT_USER, kSettings, "NumBackups", REG_DWORD, Dword(9));
        Write(HKEY_CURRENT_USER, kSettings, "TutorialPath", REG_SZ, Sz("E:\\Guide\\start.pdf"));
        Write(HKEY_CURRENT_USER, kSettings, "ExcelOdbcDriver", REG_SZ, Sz("SQLite"));
        Write(HKEY_CURRENT_USER, kSettings, "AccessOdbcDriver", REG_SZ, Sz("SQLite"));
    }
    // Constructed before SetUp runs, so a test stores its values first and then calls LoadSettings
    // to have them read.
    CCorbelinApp app;
};

TEST_F(SettingsTest, AFirstRunWritesTheDefaultsBackButNoGraphicsLibrary) {
    app.LoadSettings();
    EXPECT_EQ(app.GetExeDirectory().str(), ExeDirectory());
    EXPECT_EQ(app.GetDefaultGlib().str(), ExeDirectory() + "glib\\tallyv.glb");
    EXPECT_EQ(app.GetBackupsOn(), 1u);
    EXPECT_EQ(app.GetNumBackups(), 4u);
    EXPECT_EQ(app.GetTutorialPath().str(), "D:\\Tutorial\\tuttoc.pdf");

    EXPECT_FALSE(Read(HKEY_CURRENT_USER, kSettings, "DefaultGlib").present);
    const Stored backups = Read(HKEY_CURRENT_USER, kSettings, "BackupDocuments");
    EXPECT_EQ(backups.type, static_cast<DWORD>(REG_DWORD));
    EXPECT_EQ(backups.bytes, Dword(1));
    EXPECT_EQ(Read(HKEY_CURRENT_USER, kSettings, "NumBackups").bytes, Dword(4));
    // A string is stored with its terminating NUL.
    const Stored tutorial = Read(HKEY_CURRENT_USER, kSettings, "TutorialPath");
    EXPECT_EQ(tutorial.type, static_cast<DWORD>(REG_SZ));
    EXPECT_EQ(tutorial.bytes, Sz("D:\\Tutorial\\tuttoc.pdf"));
    // The Microsoft driver of each exchange file type, by name.
    EXPECT_EQ(Read(HKEY_CURRENT_USER, kSettings, "ExcelOdbcDriver").bytes, Sz("Excel"));
    EXPECT_EQ(Read(HKEY_CURRENT_USER, kSettings, "AccessOdbcDriver").bytes, Sz("Access"));
    // Loading has an effect outside the object: it sets the process-wide driver class for each
    // file kind, 0 for Excel and 1 for Access.
    EXPECT_EQ(GetOdbcDriverClass(0), OdbcDriverClass::MsExcel);
    EXPECT_EQ(GetOdbcDriverClass(1), OdbcDriverClass::MsAccess);
}

TEST_F(SettingsTest, AMissingValueIsWrittenBackWithItsDefaultAndTheOthersAreKept) {
    // One value to remove: the bytes expected in the registry after loading, and a check that the
    // program uses the same default. The two driver cases also check that the other file kind
    // keeps the stored SQLite.
    struct Case {
        const char* name;
        std::string written;
        std::function<bool(const CCorbelinApp&)> used;
    } cases[] = {
        {"BackupDocuments", Dword(1), [](const CCorbelinApp& a) { return a.GetBackupsOn() == 1; }},
        {"NumBackups", Dword(4), [](const CCorbelinApp& a) { return a.GetNumBackups() == 4; }},
        {"TutorialPath", Sz("D:\\Tutorial\\tuttoc.pdf"),
         [](const CCorbelinApp& a) { return a.GetTutorialPath() == "D:\\Tutorial\\tuttoc.pdf"; }},
        {"ExcelOdbcDriver", Sz("Excel"),
         [](const CCorbelinApp&) {
             return GetOdbcDriverClass(0) == OdbcDriverClass::MsExcel && GetOdbcDriverClass(1) == OdbcDriverClass::Sqlite;
         }},
        {"AccessOdbcDriver", Sz("Access"),
         [](const CCorbelinApp&) {
             return GetOdbcDriverClass(1) == OdbcDriverClass::MsAccess && GetOdbcDriverClass(0) == OdbcDriverClass::Sqlite;
         }},
    };
    // Each round restores the full set before removing one value, so the default written back by
    // the previous round cannot count in this one.
    for (const Case& c : cases) {
        Clear();
        StoreAll();
        HKEY key = nullptr;
        ASSERT_EQ(::RegOpenKeyExA(HKEY_CURRENT_USER, kSettings, 0, KEY_WRITE, &key), ERROR_SUCCESS);
        ::RegDeleteValueA(key, c.name);
        ::RegCloseKey(key);
        // A new object per round, so no member loaded in an earlier round can satisfy the checks.
        CCorbelinApp fresh;
        fresh.LoadSettings();
        EXPECT_TRUE(c.used(fresh)) << c.name;
        EXPECT_EQ(Read(HKEY_CURRENT_USER, kSettings, c.name).bytes, c.written) << c.name;
        // The values that were there are read, not replaced.
        EXPECT_EQ(fresh.GetDefaultGlib(), "C:\\libs\\plant.glb") << c.name;
        // The removed value is back at its default of 4, so the stored 9 is expected only in the
        // other rounds.
        if (std::string(c.name) != "NumBackups") {
            EXPECT_EQ(fresh.GetNumBackups(), 9u) << c.name;
        }
        if (std::string(c.name) != "BackupDocuments") {
            EXPECT_EQ(fresh.GetBackupsOn(), 0u) << c.name;
        }
    }
    // Without DefaultGlib the folder's own library is used and nothing is written.
    Clear();
    StoreAll();
    HKEY key = nullptr;
    ASSERT_EQ(::RegOpenKeyExA(HKEY_CURRENT_USER, kSettings, 0, KEY_WRITE, &key), ERROR_SUCCESS);
    ::RegDeleteValueA(key, "DefaultGlib");
    ::RegCloseKey(key);
    app.LoadSettings();
    EXPECT_EQ(app.GetDefaultGlib().str(), ExeDirectory() + "glib\\tallyv.glb");
    EXPECT_FALSE(Read(HKEY_CURRENT_USER, kSettings, "DefaultGlib").present);
}

TEST_F(SettingsTest, AValueLongerThanTheFirstBufferIsReadWholeAndKept) {
    // 707 characters, or 708 bytes with the terminator; the library path below is 518 characters,
    // or 519 bytes.
    const std::string tutorial = "C:\\" + std::string(700, 't') + ".pdf";
    const std::string library = "C:\\" + std::string(511, 'g') + ".glb";
    StoreAll();
    Write(HKEY_CURRENT_USER, kSettings, "TutorialPath", REG_SZ, Sz(tutorial));
    Write(HKEY_CURRENT_USER, kSettings, "DefaultGlib", REG_SZ, Sz(library));
    app.LoadSettings();
    EXPECT_EQ(app.GetTutorialPath().str(), tutorial);
    EXPECT_EQ(app.GetDefaultGlib().str(), library);
    EXPECT_EQ(Read(HKEY_CURRENT_USER, kSettings, "TutorialPath").bytes, Sz(tutorial));
}

TEST_F(SettingsTest, AValueStoredWithoutItsTerminatorIsReadTerminated) {
    StoreAll();
    // No Sz here: the literal converts to a string of 8 bytes without its NUL. The library value
    // below is 511 bytes, also with nothing in the data to mark its end.
    Write(HKEY_CURRENT_USER, kSettings, "TutorialPath", REG_SZ, "E:\\t.pdf");
    Write(HKEY_CURRENT_USER, kSettings, "DefaultGlib", REG_SZ, std::string(511, 'x'));
    app.LoadSettings();
    EXPECT_EQ(app.GetTutorialPath().str(), "E:\\t.pdf");
    EXPECT_EQ(app.GetDefaultGlib().str(), std::string(511, 'x'));
}

// Unlike a missing value, one of the wrong type is not replaced: the default applies in memory
// only. Nor is it converted, so NumBackups stored as the text "7" gives 4.
TEST_F(SettingsTest, AValueStoredAsAnotherKindIsUsedAsTheDefaultAndLeftAlone) {
    struct Case {
        const char* name;
        DWORD type;
        std::string bytes;
        std::function<bool(const CCorbelinApp&)> used;
    } cases[] = {
        {"NumBackups", REG_SZ, Sz("7"), [](const CCorbelinApp& a) { return a.GetNumBackups() == 4; }},
        {"TutorialPath", REG_DWORD, Dword(3),
         [](const CCorbelinApp& a) { return a.GetTutorialPath() == "D:\\Tutorial\\tuttoc.pdf"; }},
        {"DefaultGlib", REG_BINARY, "\x01\x02",
         [](const CCorbelinApp& a) { return a.GetDefaultGlib().str() == ExeDirectory() + "glib\\tallyv.glb"; }},
        {"ExcelOdbcDriver", REG_DWORD, Dword(2),
         [](const CCorbelinApp&) { return GetOdbcDriverClass(0) == OdbcDriverClass::MsExcel; }},
    };
    // The driver case comes last, after rounds that loaded SQLite for file kind 0. Finding MsExcel
    // therefore shows that loading set the class again rather than leaving it.
    for (const Case& c : cases) {
        Clear();
        StoreAll();
        // Overwrites the value from StoreAll, type included.
        Write(HKEY_CURRENT_USER, kSettings, c.name, c.type, c.bytes);
        CCorbelinApp fresh;
        fresh.LoadSettings();
        EXPECT_TRUE(c.used(fresh)) << c.name;
        const Stored kept = Read(HKEY_CURRENT_USER, kSettings, c.name);
        EXPECT_EQ(kept.type, c.type) << c.name;
        EXPECT_EQ(kept.bytes, c.bytes) << c.name;
    }
}

TEST_F(SettingsTest, EachExchangeFileTypeTakesTheDriverItsSettingNamesAndAnUnknownNameIsLeftAlone) {
    StoreAll();
    // Lower case on purpose: the name matches SQLite whatever its case.
    Write(HKEY_CURRENT_USER, kSettings, "ExcelOdbcDriver", REG_SZ, Sz("sqlite"));
    Write(HKEY_CURRENT_USER, kSettings, "AccessOdbcDriver", REG_SZ, Sz("Paradox"));
    app.LoadSettings();
    EXPECT_EQ(GetOdbcDriverClass(0), OdbcDriverClass::Sqlite);
    EXPECT_EQ(GetOdbcDriverClass(1), OdbcDriverClass::MsAccess) << "the Microsoft driver for a name it does not know";
    EXPECT_EQ(Read(HKEY_CURRENT_USER, kSettings, "AccessOdbcDriver").bytes, Sz("Paradox"));
    // Any class serves any file type.
    Write(HKEY_CURRENT_USER, kSettings, "ExcelOdbcDriver", REG_SZ, Sz("Access"));
    Write(HKEY_CURRENT_USER, kSettings, "AccessOdbcDriver", REG_SZ, Sz("SQLite"));
    // A second load on the same object must replace the classes set by the first.
    app.LoadSettings();
    EXPECT_EQ(GetOdbcDriverClass(0), OdbcDriverClass::MsAccess);
    EXPECT_EQ(GetOdbcDriverClass(1), OdbcDriverClass::Sqlite);
}

TEST_F(SettingsTest, TheOnlineDocumentsFlagDecidesBeforeTheFiles) {
    app.LoadSettings();
    const std::string book = ExeDirectory() + "book";
    ::CreateDirectoryA(book.c_str(), nullptr);
    // An empty file is enough for the test. It is opened without sharing, so the handle must be
    // closed before the file can be deleted below.
    HANDLE file = ::CreateFileA((book + "\\toc.pdf").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ::CloseHandle(file);
    Write(HKEY_LOCAL_MACHINE, kComponents, "OnlineDocs", REG_DWORD, Dword(0));
    // The file exists, yet a flag of 0 gives false. The flag changes between these calls with no
    // new LoadSettings, so the answer follows the registry at the time of the call.
    EXPECT_FALSE(app.HasOnlineDocs());
    Write(HKEY_LOCAL_MACHINE, kComponents, "OnlineDocs", REG_DWORD, Dword(1));
    EXPECT_TRUE(app.HasOnlineDocs());
    ::DeleteFileA((book + "\\toc.pdf").c_str());
    ::RemoveDirectoryA(book.c_str());
    Clear();
    // With both the flag and the file gone, the answer is false.
    EXPECT_FALSE(app.HasOnlineDocs());
}

}  // namespace
