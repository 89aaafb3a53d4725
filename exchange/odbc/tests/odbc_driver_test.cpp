/*
 * Pins down the texts, attribute lists and return codes of the ODBC driver classes for Access,
 * Excel and SQLite, and the settings that choose between them. A driver turns a file path into a
 * list of pairs, each ended by a NUL, and the tests compare that list whole or search it for
 * single pairs. File removal runs with recorded application services, so a message box becomes an
 * entry the test can read. The driver class of each file kind, 0 for Excel and 1 for Access, is
 * state that outlives a single test, so a test that changes it must put it back.
 */
#include "exchange/odbc/odbc_driver.h"

#include <gtest/gtest.h>

#include <memory>

#include "exchange/storage_exceptions.h"
#include "platform/cfile.h"
#include "platform/odbc/odbc.h"
#include "platform/testing/recording_services.h"
#include "platform/testing/temp_folder.h"

namespace {
// Lays the pairs out as a driver does, each followed by its own NUL. For "A=1" and "B=2" the
// result is 8 characters long, and std::string compares all of them, so a missing, extra or
// reordered pair shows up where a C string comparison would stop after A=1.
std::string List(std::initializer_list<const char*> pairs) {
    std::string list;
    for (const char* p : pairs) list += std::string(p) + '\0';
    return list;
}
}  // namespace

TEST(OdbcDriver, TheMicrosoftDriversKeepTheirNamesTypesAndDataSourceTexts) {
    MsAccessOdbcDriver access;
    MsExcelOdbcDriver excel;
    EXPECT_STREQ(access.driverName(), "Microsoft Access Driver (*.mdb)");
    EXPECT_STREQ(access.dsnName(), "Tallyvorence Access Export");
    EXPECT_STREQ(access.description(), "Used for Tally Vorence import/export feature");
    EXPECT_STREQ(excel.driverName(), "Microsoft Excel Driver (*.xls)");
    EXPECT_STREQ(excel.dsnName(), "Tallyvorence Excel Export");
    EXPECT_STREQ(excel.description(), "Used for Tally Vorence export/import feature");
    EXPECT_STREQ(access.longTypeName(), "LONG");
    EXPECT_STREQ(excel.longTypeName(), "NUMBER");
    EXPECT_STREQ(access.bitTypeName(), "TEXT");
    EXPECT_STREQ(excel.textTypeName(), "TEXT");
    // Both drivers return the same DELETE text further down, so that text does not tell whether
    // rows can be deleted; canDeleteRows is what separates them.
    EXPECT_EQ(access.canDeleteRows(), 1);
    EXPECT_EQ(excel.canDeleteRows(), 0);
    // The path leaves no trace in the connection text. It names the data source, and the file is
    // found through the DBQ pair of that source's attributes.
    EXPECT_STREQ(access.connectText("C:\\data\\flow.mdb"), "DSN=Tallyvorence Access Export");
    EXPECT_STREQ(excel.connectText("C:\\data\\flow.xls"), "DSN=Tallyvorence Excel Export");
    EXPECT_STREQ(access.deleteRowsText("Activity"), "DELETE * from Activity");
    EXPECT_STREQ(excel.deleteRowsText("Activity"), "DELETE * from Activity");

    EXPECT_EQ(excel.dataSourceAttributes("C:\\data\\flow.xls"),
              List({"DSN=Tallyvorence Excel Export", "SERVER=EXCEL",
                    "Description=Used for Tally Vorence export/import feature", "DRIVERID=22",
                    "DBQ=C:\\data\\flow.xls", "DefaultDir=C:\\data"}));
    EXPECT_EQ(access.dataSourceAttributes("C:\\data\\flow.mdb"),
              List({"DSN=Tallyvorence Access Export", "SERVER=Microsoft Access",
                    "Description=Used for Tally Vorence import/export feature", "DRIVERID=25", "FIL=MS Access",
                    "JetIniPath=odbcddp.ini", "DBQ=C:\\data\\flow.mdb", "DefaultDir=C:\\data"}));
}

TEST(OdbcDriver, TheDatabasePathIsQuotedAndABareFileNameLiesInTheCurrentFolder) {
    MsAccessOdbcDriver access;
    // The space in "My Data" lies inside the quotes, which keeps the path apart from the word
    // General after it.
    EXPECT_EQ(access.createDatabaseAttributes("C:\\My Data\\flow.mdb"),
              List({"CREATE_DB=\"C:\\My Data\\flow.mdb\" General"}));
    const std::string here(tv::odbc::CurrentFolder().c_str());
    // The joined temporary lives until the end of this statement and List copies its characters,
    // so the c_str() pointer stays valid for as long as it is used.
    EXPECT_EQ(access.createDatabaseAttributes("flow.mdb"), List({("CREATE_DB=\"" + here + "\\flow.mdb\" General").c_str()}));
    std::string list = access.dataSourceAttributes("flow.mdb");
    // The NUL at the end of the searched text proves that the value stops there. Without it, a
    // longer path that merely begins the same way would match too.
    EXPECT_NE(list.find(std::string("DBQ=") + here + "\\flow.mdb" + '\0'), std::string::npos);
    EXPECT_NE(list.find(std::string("DefaultDir=") + here + '\0'), std::string::npos);
    // A line break in a path stays inside its value instead of starting a pair of its own.
    list = access.dataSourceAttributes("C:\\a\nDSN=Other\\f.mdb");
    EXPECT_NE(list.find(std::string("DBQ=C:\\a\nDSN=Other\\f.mdb") + '\0'), std::string::npos);
}

// The folder ends at the last separator of either kind; a mixed path included.
TEST(OdbcDriver, TheDefaultFolderEndsAtTheLastSeparatorOfEitherKind) {
    struct Case {
        const char* path;
        const char* folder;
    };
    // In C:/data\sub/x.mdb the last separator is the slash after sub, so the folder is
    // C:/data\sub. A search for backslashes alone would end it at C:/data.
    const Case cases[] = {
        {"C:\\data\\x.mdb", "C:\\data"},
        {"C:/data/x.mdb", "C:/data"},
        {"C:/data\\sub/x.mdb", "C:/data\\sub"},
        {"C:\\data/sub\\x.mdb", "C:\\data/sub"},
        {"\\\\server\\share/x.xls", "\\\\server\\share"},
    };
    MsAccessOdbcDriver access;
    MsExcelOdbcDriver excel;
    for (const Case& c : cases) {
        EXPECT_STREQ(TOdbcDriver::folderOf(c.path), c.folder) << c.path;
        const std::string dir = std::string("DefaultDir=") + c.folder + '\0';
        const std::string dbq = std::string("DBQ=") + c.path + '\0';
        for (const std::string& list : {access.dataSourceAttributes(c.path), excel.dataSourceAttributes(c.path)}) {
            // Searching for the two pairs joined shows that DefaultDir follows DBQ directly, and
            // that both values end exactly where they should.
            EXPECT_NE(list.find(dbq + dir), std::string::npos) << c.path;
        }
    }
}

TEST(OdbcDriver, TheSqliteDriverConnectsWithoutADataSourceAndDeletesInItsOwnWords) {
    SqliteOdbcDriver sqlite;
    EXPECT_STREQ(sqlite.deleteRowsText("Routing_Renege"), "DELETE FROM Routing_Renege");
    EXPECT_EQ(sqlite.canDeleteRows(), 1);
    // Both preparing steps report success for SQLite, whose connection text below carries the
    // driver name and the path itself instead of a DSN.
    EXPECT_EQ(sqlite.createDatabase("C:\\x.db"), 1);
    EXPECT_EQ(sqlite.addDataSource("C:\\x.db"), 1);
    TempFolder dir;
    const CString path = dir.Path("flow.db").c_str();
    EXPECT_EQ(sqlite.connectText(path), CString("DRIVER={SQLite3};Database=") + tv::odbc::DriverFilePath(path));
    // A semicolon would end the path and make the rest options of the connection.
    try {
        // The refusal is thrown as a pointer, so the handler has to delete it. Its text must show
        // the whole refused name, including the part after the first semicolon.
        sqlite.connectText(dir.Path("a;LoadExt=evil.so;b.db").c_str());
        FAIL() << "a path with a semicolon was passed to the driver";
    } catch (TDataStorageException* e) {
        EXPECT_NE(e->text().Find("a;LoadExt=evil.so;b.db"), -1);
        delete e;
    }
}

TEST(OdbcDriver, RemovingAFileTellsAMissingFileFromAFailure) {
    RecordingServices services;
    tv::ScopedSeam<AppServices> installed(services);
    TempFolder dir;
    MsExcelOdbcDriver driver;
    dir.Write("old.xls", "x");
    EXPECT_EQ(driver.removeFile(dir.Path("old.xls").c_str()), 1);
    EXPECT_FALSE(dir.Exists("old.xls"));
    // The file is already gone, and that counts as removed: the result is 1 again and no box
    // appears.
    EXPECT_EQ(driver.removeFile(dir.Path("old.xls").c_str()), 1);
    EXPECT_TRUE(services.boxes.empty());
    // Here the folder is missing and not just the file, which is a failure: the result is 0, with
    // one box giving the path and the cause.
    const std::string inMissingFolder = dir.Path("no-folder\\old.xls");
    EXPECT_EQ(driver.removeFile(inMissingFolder.c_str()), 0);
    ASSERT_EQ(services.boxes.size(), 1u);
    EXPECT_EQ(services.boxes[0].text,
              "Error.  Could not remove file '" + inMissingFolder + "'.\nAll or part of the path is invalid.");
    EXPECT_STREQ(RemoveFileCauseText(13), "The disk is full.");
    EXPECT_STREQ(RemoveFileCauseText(0), "Unkown error!  Error=0");
    EXPECT_STREQ(RemoveFileCauseText(99), "Unkown error!  Error=99");
}

TEST(OdbcDriver, ARemovalFailureReadsAsTheFileLayerSaysIt) {
    // Walks the range of cause codes and expects the file layer's text plus a full stop. Code 2,
    // the missing file, is left out because removeFile treats it as success; it is checked on its
    // own below.
    for (int cause = CFileException::genericException; cause <= CFileException::endOfFile; ++cause) {
        if (cause == CFileException::fileNotFound) continue;
        EXPECT_EQ(RemoveFileCauseText(cause), CString(CFileException::CauseText(cause)) + ".") << cause;
    }
    // A missing file is no failure of removeFile: its code has no text of its own here.
    EXPECT_STREQ(RemoveFileCauseText(CFileException::fileNotFound), "Unkown error!  Error=2");
    EXPECT_STREQ(RemoveFileCauseText(-1), "Unkown error!  Error=-1");
}

TEST(OdbcDriver, EachFileKindGetsTheDriverClassItsSettingNames) {
    // Read before anything is changed, because the class of kind 1 is restored from this value at
    // the end.
    const OdbcDriverClass excel = GetOdbcDriverClass(0), access = GetOdbcDriverClass(1);
    EXPECT_EQ(excel, OdbcDriverClass::MsExcel);
    EXPECT_EQ(access, OdbcDriverClass::MsAccess);
    std::unique_ptr<TOdbcDriver> d(NewOdbcDriver(0));
    EXPECT_STREQ(d->driverName(), "Microsoft Excel Driver (*.xls)");
    d.reset(NewOdbcDriver(1));
    EXPECT_STREQ(d->driverName(), "Microsoft Access Driver (*.mdb)");
    EXPECT_EQ(NewOdbcDriver(2), nullptr);
    EXPECT_EQ(NewOdbcDriver(-1), nullptr);
    EXPECT_FALSE(SetOdbcDriverClass(2, OdbcDriverClass::Sqlite));

    OdbcDriverClass chosen{};
    ASSERT_TRUE(OdbcDriverClassFromText("sqlite", chosen));
    EXPECT_EQ(chosen, OdbcDriverClass::Sqlite);
    // A failed conversion must leave chosen as it was: the next step still uses the Sqlite value
    // from the earlier call.
    EXPECT_FALSE(OdbcDriverClassFromText("Paradox", chosen));
    ASSERT_TRUE(SetOdbcDriverClass(1, chosen));
    // The class is looked up when a driver is made, so the setting has to change before this call.
    d.reset(NewOdbcDriver(1));
    EXPECT_STREQ(d->driverName(), "SQLite3");
    // Without this, tests that run later in the same process would get the SQLite driver for kind
    // 1.
    SetOdbcDriverClass(1, access);
}

TEST(OdbcDriver, TheSettingOfAFileKindNamesItsClassAndAnyOtherTextKeepsTheMicrosoftDriver) {
    EXPECT_STREQ(OdbcDriverSettingName(0), "ExcelOdbcDriver");
    EXPECT_STREQ(OdbcDriverSettingName(1), "AccessOdbcDriver");
    EXPECT_EQ(OdbcDriverSettingName(2), nullptr);
    // The text written back for a missing setting reads back as the default.
    for (int kind : {0, 1}) {
        const OdbcDriverClass fallback = DefaultOdbcDriverClass(kind);
        EXPECT_EQ(OdbcDriverClassOfSetting(kind, OdbcDriverClassText(fallback)), fallback);
    }
    using C = OdbcDriverClass;
    // Letter case does not matter, but the whole text must match: " SQLite" with a leading space
    // and "SQLite3" both fall back to the default of the kind. The kind does not limit the choice
    // either, as {1, "Excel"} selects the Excel driver. Null and empty texts count as no choice.
    struct Case {
        int kind;
        const char* text;
        C chosen;
    } cases[] = {
        {0, "SQLite", C::Sqlite}, {1, "sqlite", C::Sqlite},   {0, "Excel", C::MsExcel},   {1, "ACCESS", C::MsAccess},
        {1, "Excel", C::MsExcel}, {0, "", C::MsExcel},        {1, "", C::MsAccess},       {0, "Paradox", C::MsExcel},
        {1, " SQLite", C::MsAccess}, {1, nullptr, C::MsAccess}, {0, "SQLite3", C::MsExcel},
    };
    for (const Case& c : cases)
        EXPECT_EQ(OdbcDriverClassOfSetting(c.kind, c.text), c.chosen) << c.kind << " " << (c.text ? c.text : "null");
}
