// TDbTable: the base of the exchange tables. It holds the table's name in the file, the driver and
// the connection, and runs the statements the tables build: CREATE TABLE, INSERT, UPDATE with its
// row count, DELETE, and the fetch of the next selected row.
#pragma once

#include <cstdint>

#include "platform/cstring.h"

class CDatabase;
class SInfo;
class TOdbcDriver;
class TOdbcStorage;

class TDbTable {
public:
    // driver and database: not owned.
    TDbTable(TOdbcDriver* driver, CDatabase* database, const CString& name)
        : driver_(driver), database_(database), name_(name) {}
    virtual ~TDbTable() = default;
    TDbTable(const TDbTable&) = delete;
    TDbTable& operator=(const TDbTable&) = delete;

    // Each returns 1 when done; update 0 when no row matched.
    virtual int create(SInfo* record) = 0;
    virtual int insert(SInfo* record) = 0;
    virtual int update(SInfo* record) = 0;

    // "CREATE TABLE name (definitions)"; 1, and the table marked created.
    int createTable(const CString& definitions);
    // "INSERT INTO name (names) VALUES(values)"; 1.
    int insertRow(const CString& names, const CString& values);
    // Counts the rows of the condition first: 0 and nothing run when there are none, else
    // "UPDATE name SET assignments " and " WHERE condition" (when there is one), and 1.
    int updateRows(const CString& assignments, const CString& condition);
    // "SELECT count(*) FROM name" and " WHERE condition"; a failed step shows the ODBC
    // diagnostics and counts 0.
    std::uint32_t countRows(const CString& condition);
    // The driver's statement that empties the table, or with a condition removes its rows; 1.
    int deleteRows(const CString& condition = CString());
    // Fetches the next row of the storage's statement: 1 for a row (also one that came with a
    // warning, such as a value cut to its buffer), 0 when no row is left. A failed fetch shows the
    // ODBC diagnostics and throws a TDataStorageException*.
    int load(TOdbcStorage* storage);

    // Appends "," and the item, the comma only when the list is not empty.
    static void appendList(CString& list, const CString& item);

    const CString& name() const { return name_; }
    TOdbcDriver* driver() const { return driver_; }
    CDatabase* database() const { return database_; }
    int created() const { return created_; }
    int bound() const { return bound_; }
    void setBound(int bound) { bound_ = bound; }

protected:
    // Runs a statement; a refusal is thrown as a TSqlException* carrying the statement.
    void execute(const CString& sql);

private:
    int created_ = 0;
    int bound_ = 0;
    TOdbcDriver* driver_;
    CDatabase* database_;
    CString name_;
};
