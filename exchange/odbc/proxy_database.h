// TProxyDatabase: the storage the export and import commands make. It knows the file kind and the
// path, makes the ODBC storage with the driver that serves the kind when the file is opened,
// forwards every operation to it (a database failure leaving as the engine takes it, a
// TDatabaseFailure*), skips records that carry no data, and deletes the ODBC storage
// when the file is closed. A kind other than 0 (Excel workbook) or 1 (Access database) is refused
// when the file is opened; any other call without an open file is refused the same way, so none
// reaches a storage that is not there.
#pragma once

#include <memory>

#include "exchange/data_storage.h"

class TOdbcStorage;

class TProxyDatabase : public TDataStorage {
public:
    TProxyDatabase(int kind, const CString& path);
    ~TProxyDatabase() override;
    TProxyDatabase(const TProxyDatabase&) = delete;
    TProxyDatabase& operator=(const TProxyDatabase&) = delete;

    int open(int update) override;
    // 1 when nothing was open.
    int close() override;
    int abandon() override;
    int openForRead() override;

    // A record that carries no data is skipped (1); any other goes to the open storage.
    TV_EXCHANGE_RECORD_OVERRIDES

    // An empty list of its own while no file is open.
    OLIST<CString>& tables() override;
    void forEachLoadedRow(tv::exchange::TableId table, const std::function<void(const SInfo&)>& each) override;

    int bind(tv::exchange::TableId table, int on) override;
    int load(tv::exchange::TableId table) override;

    // The open storage's, or the problems of the last storage closed.
    const OLIST<CString>& problems() override;

    int kind() const { return kind_; }
    const CString& path() const { return path_; }
    // The ODBC storage while the file is open, else null.
    TOdbcStorage* storage() const { return storage_.get(); }

private:
    // The storage, or a TDataStorageException* naming the operation when no file is open.
    TOdbcStorage& open_(const char* operation);
    void makeStorage(const char* operation);
    // Ends the storage's work by `end`, keeps its problems and lets it go.
    int finish(int (TOdbcStorage::*end)());
    template <class R>
    int putRecord(R* record);
    template <class R>
    int getRecord(R* record);

    int kind_;
    CString path_;
    std::unique_ptr<TOdbcStorage> storage_;
    OLIST<CString> noTables_;
    OLIST<CString> lastProblems_;
};
