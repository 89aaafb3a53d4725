// TOdbcStorage: TDataStorage over ODBC. It owns the connection to one exchange file, the file's
// driver, the 21 exchange tables, the list of the tables the file holds and the one statement the
// tables read through. It creates a table on its first row, inserts or (in update mode) updates
// first, and on import finds the loaded row that belongs to each record.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "exchange/data_storage.h"
#include "exchange/odbc/exchange_table.h"
#include "exchange/odbc/export_work_file.h"
#include "exchange/odbc/odbc_driver.h"
#include "exchange/odbc/table_descriptions.h"
#include "exchange/problem_log.h"
#include "platform/odbc/database.h"

class TOdbcStorage : public TDataStorage {
public:
    // Takes ownership of the driver.
    TOdbcStorage(const CString& path, TOdbcDriver* driver);
    ~TOdbcStorage() override;
    TOdbcStorage(const TOdbcStorage&) = delete;
    TOdbcStorage& operator=(const TOdbcStorage&) = delete;

    // update 0: a new file is made, which replaces the old one when the export is closed. update
    // 1: the file is kept and each record updates the rows of its key, inserting when none
    // matched, so what the sections not written hold stays. The export is written in one
    // transaction where the driver has one; otherwise into a copy of the file, put in its place
    // when the export is closed.
    int open(int update) override;
    // Frees the reading statement, commits what the export wrote, closes the connection and puts
    // a new file in place of the old; 1. A commit or a replacement that fails is thrown as a
    // TDataStorageException*, and the old file is then as it was.
    int close() override;
    // Frees the reading statement and closes the connection without committing; the file is as
    // it was before the export. 1. The destructor ends an export so too.
    int abandon() override;
    int openForRead() override;

    // Every kind's put and get. Ordered routings are read back like else routings: their Routing
    // row, matched by Id.
    TV_EXCHANGE_RECORD_OVERRIDES
    // The base rows of the arrival and routing kinds.
    int put(SArrivalInfo* record);
    int put(SRoutingInfo* record);

    OLIST<CString>& tables() override;
    void forEachLoadedRow(tv::exchange::TableId table, const std::function<void(const SInfo&)>& each) override;

    int bind(tv::exchange::TableId table, int on) override;
    int load(tv::exchange::TableId table) override;

    // The statement the tables read through: made (0 when made; a failure throws), dropped,
    // a result column bound (0 when bound; a failure throws), and its handle (null when none).
    int NewSQLBind();
    void FreeSQLBind();
    int BindCol(std::uint16_t column, short cType, void* buffer, tv::odbc::Len bufferLength, tv::odbc::Len* indicator);
    void CloseSQLBind() { FreeSQLBind(); }
    tv::odbc::Handle GetSQLBind() { return statement_; }

    const OLIST<CString>& problems() override { return problems_.lines(); }

    // Opens the connection; a connection the driver refuses is thrown as a
    // TDataStorageException* naming the file and giving the driver's message.
    int connect(int forRead = 0);
    void disconnect();
    // Creates the table for the record's sections when the file lacks it, then inserts, or in
    // update mode updates and inserts when no row matched; 1.
    int putRow(SInfo* record, TExchangeTable& table);
    // Whether the name is in the current list (exact, case-sensitive).
    int hasTable(const CString& name);

    TExchangeTable& table(tv::exchange::TableId id) { return *tables_[static_cast<size_t>(id)]; }
    CDatabase& database() { return database_; }
    TOdbcDriver& driver() { return *driver_; }
    int updateMode() const { return updateMode_; }

private:
    OLIST<CString> tableNames_;
    int refresh_ = 1;
    int updateMode_ = 0;
    int writing_ = 0;  // an export opened its file
    CDatabase database_;
    CString path_;
    tv::odbc::Handle statement_ = nullptr;
    std::unique_ptr<TOdbcDriver> driver_;
    ProblemLog problems_;
    ExportWorkFile work_;
    std::vector<std::unique_ptr<TExchangeTable>> tables_;
};
