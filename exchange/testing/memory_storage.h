// MemoryStorage: a TDataStorage for the engine's tests that keeps its "file" in memory. A put
// stores the record's rows as a file would give them back (every flag set, no chart object, the
// count columns normalised), table by table, base row first; bind and load bring a table's rows
// in, get finds the row of a record as the ODBC storage does. Every call is logged and passed to
// onCall first, which may throw to stand for a failure of the file or the driver.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "exchange/data_storage.h"
#include "exchange/sinfo.h"

class MemoryStorage : public TDataStorage {
public:
    MemoryStorage();
    ~MemoryStorage() override;

    int open(int update) override;
    int close() override;
    int openForRead() override;

    TV_EXCHANGE_RECORD_OVERRIDES

    OLIST<CString>& tables() override;
    void forEachLoadedRow(tv::exchange::TableId table, const std::function<void(const SInfo&)>& each) override;

    int bind(tv::exchange::TableId table, int on) override;
    int load(tv::exchange::TableId table) override;

    const OLIST<CString>& problems() override { return problemList; }

    // The rows of a table in the "file", in the order written.
    std::vector<const SInfo*> Rows(const std::string& table) const;
    // Adds a row to the "file" as a test's own fixture.
    void AddRow(const std::string& table, std::unique_ptr<SInfo> row);

    std::map<std::string, std::vector<std::unique_ptr<SInfo>>> file;
    std::vector<std::string> calls;
    std::function<void(const std::string& call)> onCall;
    int openAnswer = 1;
    int openForReadAnswer = 1;
    OLIST<CString> problemList;

private:
    void Call(const std::string& call);
    // The rows the last load of the table brought in.
    const std::vector<SInfo*>& Loaded(const std::string& table) { return loaded[table]; }
    template <class Row, class Record>
    int Find(const std::string& table, Record* record);

    std::map<std::string, std::vector<SInfo*>> loaded;
    std::set<std::string> bound;
    OLIST<CString> tableNames;
};
