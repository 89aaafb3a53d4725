// TOdbcDriver: what the exchange needs to know about one kind of exchange file and its ODBC
// driver: the SQL type names of the three column kinds, the driver's and the data source's
// names, how to remove, create and reach the file, and how to empty a table.
// MsExcelOdbcDriver and MsAccessOdbcDriver serve workbooks and Access databases through the
// Microsoft drivers and data sources the program registers; SqliteOdbcDriver serves either file
// kind through the SQLite ODBC driver ("SQLite3") with a DSN-less connection, where the
// Microsoft drivers are not installed. Which class serves a file kind is a setting.
#pragma once

#include <string>

#include "platform/cstring.h"

class TOdbcDriver {
public:
    virtual ~TOdbcDriver() = default;

    virtual CString bitTypeName() const = 0;
    virtual CString longTypeName() const = 0;
    virtual CString textTypeName() const = 0;
    virtual CString driverName() const = 0;
    virtual CString dsnName() const = 0;
    virtual CString description() const = 0;

    // Deletes the file: 1 when it is gone or was never there; otherwise a message and 0.
    virtual int removeFile(const CString& path);
    // Creates an empty file; 1 on success. Nothing to do by default.
    virtual int createDatabase(const CString& path);
    // Registers the data source for the file; 1 on success. Nothing to do by default.
    virtual int addDataSource(const CString& path);
    // 1 when this driver can empty a table.
    virtual int canDeleteRows() const = 0;

    // The connection text that reaches the file (its data source by default); forRead: the file
    // must be there already.
    virtual CString connectText(const CString& path, int forRead = 0) const;
    // The statement that empties a table.
    virtual CString deleteRowsText(const CString& table) const;
    // 1 when an export writes in one transaction, committed when the file is closed (a driver
    // that makes every statement lasting on its own is slow). 0 by default.
    virtual int writesInOneTransaction() const { return 0; }

    // The file's full path (a bare file name lies in the current folder) and its folder.
    static CString fullPath(const CString& path);
    static CString folderOf(const CString& fullPath);
};

// The text of the message removeFile shows for a file exception's cause.
CString RemoveFileCauseText(int cause);

class MsAccessOdbcDriver : public TOdbcDriver {
public:
    CString bitTypeName() const override { return "TEXT"; }
    CString longTypeName() const override { return "LONG"; }
    CString textTypeName() const override { return "TEXT"; }
    CString driverName() const override { return "Microsoft Access Driver (*.mdb)"; }
    CString dsnName() const override { return "Tallyvorence Access Export"; }
    CString description() const override { return "Used for Tally Vorence import/export feature"; }
    int createDatabase(const CString& path) override;
    int addDataSource(const CString& path) override;
    int canDeleteRows() const override { return 1; }

    // The installer's attribute lists (pairs ended by NUL, the list by one more NUL).
    std::string createDatabaseAttributes(const CString& path) const;
    std::string dataSourceAttributes(const CString& path) const;
};

class MsExcelOdbcDriver : public TOdbcDriver {
public:
    CString bitTypeName() const override { return "TEXT"; }
    CString longTypeName() const override { return "NUMBER"; }
    CString textTypeName() const override { return "TEXT"; }
    CString driverName() const override { return "Microsoft Excel Driver (*.xls)"; }
    CString dsnName() const override { return "Tallyvorence Excel Export"; }
    CString description() const override { return "Used for Tally Vorence export/import feature"; }
    int addDataSource(const CString& path) override;
    int canDeleteRows() const override { return 0; }

    std::string dataSourceAttributes(const CString& path) const;
};

// The SQLite driver creates the database when it connects to a file that is not there and needs
// no data source. It rejects "DELETE * from" and ignores DBQ.
class SqliteOdbcDriver : public TOdbcDriver {
public:
    CString bitTypeName() const override { return "TEXT"; }
    CString longTypeName() const override { return "INTEGER"; }
    CString textTypeName() const override { return "TEXT"; }
    CString driverName() const override { return "SQLite3"; }
    CString dsnName() const override { return CString(); }
    CString description() const override { return "Used for Tally Vorence import/export feature"; }
    int canDeleteRows() const override { return 1; }
    // "DRIVER={SQLite3};Database=<the path as the driver opens it>", and for reading ";NoCreat=1",
    // so that a missing file is an error rather than a new empty database. A path with a ';' is
    // refused (TDataStorageException*): the driver knows no quoting.
    CString connectText(const CString& path, int forRead = 0) const override;
    CString deleteRowsText(const CString& table) const override;
    int writesInOneTransaction() const override { return 1; }
};

// The driver classes a file kind can be served by.
enum class OdbcDriverClass { MsExcel, MsAccess, Sqlite };

// The driver class for file kind 0 (Excel workbook: MsExcel unless set) and 1 (Access database:
// MsAccess unless set). False, and nothing changed, for any other kind.
bool SetOdbcDriverClass(int fileKind, OdbcDriverClass driverClass);
OdbcDriverClass GetOdbcDriverClass(int fileKind);
// The class a file kind has unless set: the Microsoft driver of its kind.
OdbcDriverClass DefaultOdbcDriverClass(int fileKind);
// "Excel", "Access" or "SQLite" (any case) as a setting's text; false for any other text.
bool OdbcDriverClassFromText(const char* text, OdbcDriverClass& driverClass);
// The text that names the class in a setting: "Excel", "Access" or "SQLite".
const char* OdbcDriverClassText(OdbcDriverClass driverClass);

// The program's settings that choose the class, one string value a file kind: "ExcelOdbcDriver"
// (kind 0) and "AccessOdbcDriver" (kind 1); null for any other kind.
const char* OdbcDriverSettingName(int fileKind);
// The class a setting's text names; for a text that names none (empty or unknown) the kind's
// default, so that a mistyped setting leaves the program as it was without it.
OdbcDriverClass OdbcDriverClassOfSetting(int fileKind, const char* text);
// A new driver of the class that serves the file kind; null for a kind other than 0 or 1.
TOdbcDriver* NewOdbcDriver(int fileKind);
