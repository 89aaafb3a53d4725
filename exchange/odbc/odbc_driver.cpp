/*
 * Supplies the driver-specific texts and installer calls by which an exchange file is created,
 * registered, reached and emptied. The Microsoft drivers turn a full path into a keyword list for
 * ConfigDataSource, after which the inherited connection text needs only the data source's name.
 * The SQLite driver registers nothing and puts the path into the connection text itself. A table
 * indexed by file kind decides which class NewOdbcDriver makes, so a changed setting reaches
 * drivers made afterwards, not those that already exist.
 */
#include "exchange/odbc/odbc_driver.h"

#include <algorithm>

#include "exchange/storage_exceptions.h"
#include "platform/services/app_services.h"
#include "platform/cfile.h"
#include "platform/odbc/odbc.h"

namespace {

// The installer's list from keyword=value pairs, each ended by a NUL, the list by one more. Built
// pair by pair, so that no character of a path can start a pair of its own.
class AttributeList {
public:
    AttributeList& add(const char* keyword, const CString& value) {
        list_ += keyword;
        list_ += '=';
        list_ += value.str();
        // Appended as a single char, because the literal "\0" would append nothing. The pairs A=1
        // and B=2 are stored as A=1, NUL, B=2, NUL; the size of the string counts these NULs but
        // not the one that ends the list.
        list_ += '\0';
        return *this;
    }
    // The final NUL is the string's own.
    const std::string& text() const { return list_; }

private:
    std::string list_;
};

// Indexed by file kind, 0 then 1. The starting values must agree with DefaultOdbcDriverClass.
OdbcDriverClass g_driverClass[2] = {OdbcDriverClass::MsExcel, OdbcDriverClass::MsAccess};

}  // namespace

CString RemoveFileCauseText(int cause) {
    // The file layer's text of the cause as a sentence; a missing file is no failure here.
    if (cause > CFileException::none && cause <= CFileException::endOfFile && cause != CFileException::fileNotFound) {
        return CString(CFileException::CauseText(cause)) + ".";
    }
    CString text;
    text.Format("Unkown error!  Error=%d", cause);
    return text;
}

int TOdbcDriver::removeFile(const CString& path) {
    try {
        CFile::Remove(path);
        return 1;
    } catch (CFileException* e) {
        // The cause is copied out first, since Delete ends the exception object.
        const int cause = e->m_cause;
        e->Delete();
        // An absent file is what the caller wanted, so it counts as removed and shows no message.
        if (cause == CFileException::fileNotFound) return 1;
        CString text;
        text.Format("Error.  Could not remove file '%s'.\n%s", path.c_str(), RemoveFileCauseText(cause).c_str());
        tv::Services().AppMessageBox(text, tv::mb::kOk, nullptr);
        return 0;
    }
}

int TOdbcDriver::createDatabase(const CString&) { return 1; }

int TOdbcDriver::addDataSource(const CString&) { return 1; }

// Both parameters go unused: the registered data source already holds the path, so addDataSource
// must have run for this file before anyone connects.
CString TOdbcDriver::connectText(const CString&, int) const { return CString("DSN=") + dsnName(); }

CString TOdbcDriver::deleteRowsText(const CString& table) const {
    CString text;
    text.Format("DELETE * from %s", table.c_str());
    return text;
}

CString TOdbcDriver::fullPath(const CString& path) {
    // Any separator leaves the path as given, even a relative one such as "data\flow.mdb". An
    // empty path stays empty rather than turning into the current folder.
    if (path.Find('\\') >= 0 || path.Find('/') >= 0 || path.IsEmpty()) return path;
    return tv::odbc::CurrentFolder() + "\\" + path;
}

CString TOdbcDriver::folderOf(const CString& fullPath) {
    // Windows takes either separator.
    const int slash = std::max(fullPath.ReverseFind('\\'), fullPath.ReverseFind('/'));
    // ReverseFind gives -1 for a separator that is absent, so the maximum is negative only when
    // the path holds neither kind.
    if (slash < 0) return tv::odbc::CurrentFolder();
    // The separator itself is dropped: "C:\data\flow.mdb" gives "C:\data".
    return fullPath.Left(slash);
}

std::string MsAccessOdbcDriver::createDatabaseAttributes(const CString& path) const {
    // Quoted, so that a path with blanks is one path and nothing after it is read as an option.
    CString value;
    value.Format("\"%s\" General", fullPath(path).c_str());
    return AttributeList().add("CREATE_DB", value).text();
}

int MsAccessOdbcDriver::createDatabase(const CString& path) {
    // The request has the form of adding a data source, but the CREATE_DB keyword makes the Access
    // driver create the database file instead.
    return tv::odbc::ConfigDataSource(tv::odbc::kAddDsn, driverName(), createDatabaseAttributes(path)) ? 1 : 0;
}

std::string MsAccessOdbcDriver::dataSourceAttributes(const CString& path) const {
    const CString full = fullPath(path);
    return AttributeList()
        .add("DSN", dsnName())
        .add("SERVER", "Microsoft Access")
        .add("Description", description())
        .add("DRIVERID", "25")
        .add("FIL", "MS Access")
        .add("JetIniPath", "odbcddp.ini")
        .add("DBQ", full)
        .add("DefaultDir", folderOf(full))
        .text();
}

// The data source has one fixed name for all files, so a call with another path points it at that
// file. TOdbcStorage::close() relies on this after an export.
int MsAccessOdbcDriver::addDataSource(const CString& path) {
    return tv::odbc::ConfigDataSource(tv::odbc::kAddDsn, driverName(), dataSourceAttributes(path)) ? 1 : 0;
}

std::string MsExcelOdbcDriver::dataSourceAttributes(const CString& path) const {
    const CString full = fullPath(path);
    return AttributeList()
        .add("DSN", dsnName())
        .add("SERVER", "EXCEL")
        .add("Description", description())
        .add("DRIVERID", "22")
        .add("DBQ", full)
        .add("DefaultDir", folderOf(full))
        .text();
}

int MsExcelOdbcDriver::addDataSource(const CString& path) {
    return tv::odbc::ConfigDataSource(tv::odbc::kAddDsn, driverName(), dataSourceAttributes(path)) ? 1 : 0;
}

CString SqliteOdbcDriver::connectText(const CString& path, int forRead) const {
    // The check below runs on the path in the driver's form, as that is the text placed in the
    // connection string; the message shows the caller's own path.
    const CString file = tv::odbc::DriverFilePath(fullPath(path));
    // The driver ends a value at the first semicolon and knows no quoting: what followed would be
    // read as further options of the connection.
    if (file.Find(';') >= 0) {
        throw new TDataStorageException("SqliteOdbcDriver::connectText()",
                                        CString("The SQLite driver cannot open a file whose path holds a ';': ") + path);
    }
    CString text = CString("DRIVER={") + driverName() + "};Database=" + file;
    if (forRead) text += ";NoCreat=1";
    return text;
}

CString SqliteOdbcDriver::deleteRowsText(const CString& table) const {
    CString text;
    text.Format("DELETE FROM %s", table.c_str());
    return text;
}

bool SetOdbcDriverClass(int fileKind, OdbcDriverClass driverClass) {
    if (fileKind != 0 && fileKind != 1) return false;
    g_driverClass[fileKind] = driverClass;
    return true;
}

OdbcDriverClass GetOdbcDriverClass(int fileKind) {
    // Any kind other than 1 reads the entry of kind 0, whereas SetOdbcDriverClass refuses such a
    // kind.
    if (fileKind == 1) return g_driverClass[1];
    return g_driverClass[0];
}

OdbcDriverClass DefaultOdbcDriverClass(int fileKind) {
    return fileKind == 1 ? OdbcDriverClass::MsAccess : OdbcDriverClass::MsExcel;
}

bool OdbcDriverClassFromText(const char* text, OdbcDriverClass& driverClass) {
    // A null text is treated as empty and so matches no name. driverClass is written only on a
    // match.
    const CString t(text ? text : "");
    if (t.CompareNoCase("Excel") == 0) driverClass = OdbcDriverClass::MsExcel;
    else if (t.CompareNoCase("Access") == 0) driverClass = OdbcDriverClass::MsAccess;
    else if (t.CompareNoCase("SQLite") == 0) driverClass = OdbcDriverClass::Sqlite;
    else return false;
    return true;
}

const char* OdbcDriverClassText(OdbcDriverClass driverClass) {
    switch (driverClass) {
    case OdbcDriverClass::MsExcel: return "Excel";
    case OdbcDriverClass::MsAccess: return "Access";
    case OdbcDriverClass::Sqlite: return "SQLite";
    }
    return "";
}

const char* OdbcDriverSettingName(int fileKind) {
    if (fileKind == 0) return "ExcelOdbcDriver";
    if (fileKind == 1) return "AccessOdbcDriver";
    return nullptr;
}

OdbcDriverClass OdbcDriverClassOfSetting(int fileKind, const char* text) {
    OdbcDriverClass driverClass = DefaultOdbcDriverClass(fileKind);
    // The result can be ignored: without a match driverClass keeps the default. For kind 1,
    // "sqlite" gives Sqlite and "foo" leaves MsAccess.
    OdbcDriverClassFromText(text, driverClass);
    return driverClass;
}

TOdbcDriver* NewOdbcDriver(int fileKind) {
    // Checked before the kind is used as an index into the two entries. The caller owns the driver
    // that is returned.
    if (fileKind != 0 && fileKind != 1) return nullptr;
    switch (g_driverClass[fileKind]) {
    case OdbcDriverClass::MsExcel: return new MsExcelOdbcDriver;
    case OdbcDriverClass::MsAccess: return new MsAccessOdbcDriver;
    case OdbcDriverClass::Sqlite: return new SqliteOdbcDriver;
    }
    return nullptr;
}
