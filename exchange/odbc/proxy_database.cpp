/*
 * Puts a thin gate in front of TOdbcStorage. Opening builds a fresh storage through makeStorage;
 * put, get, bind and load then reach it through open_, which throws while there is none. Those
 * calls run inside ForTheEngine, so a CDBException* leaves them as a TDatabaseFailure*. close and
 * abandon share finish, which keeps the storage's problems before deleting it.
 */
#include "exchange/odbc/proxy_database.h"

#include "exchange/arrival_infos.h"
#include "exchange/chart_item_infos.h"
#include "exchange/node_infos.h"
#include "exchange/odbc/odbc_storage.h"
#include "exchange/odbc/sql_exceptions.h"
#include "exchange/routing_infos.h"

TProxyDatabase::TProxyDatabase(int kind, const CString& path) : kind_(kind), path_(path) {}

TProxyDatabase::~TProxyDatabase() = default;

void TProxyDatabase::makeStorage(const char* operation) {
    // A null driver marks an unknown kind. The throw comes before storage_ is touched, so a
    // storage from an earlier open is still held afterwards.
    TOdbcDriver* driver = NewOdbcDriver(kind_);
    if (!driver) {
        CString message;
        message.Format("Unknown exchange file type %d: the type is 0 (Excel workbook) or 1 (Access database).", kind_);
        throw new TDataStorageException(operation, message);
    }
    // The storage owns the driver from here on. Assigning also destroys a storage still held, and
    // its destructor ends that export without committing.
    storage_ = std::make_unique<TOdbcStorage>(path_, driver);
}

TOdbcStorage& TProxyDatabase::open_(const char* operation) {
    if (!storage_) throw new TDataStorageException(operation, "The exchange file is not open!");
    return *storage_;
}

// The storage stays also when opening gave 0, so that close or the destructor removes it.
int TProxyDatabase::open(int update) {
    makeStorage("TProxyDatabase::open()");
    return ForTheEngine([&] { return storage_->open(update); });
}

int TProxyDatabase::openForRead() {
    makeStorage("TProxyDatabase::openForRead()");
    return ForTheEngine([&] { return storage_->openForRead(); });
}

int TProxyDatabase::close() { return finish(&TOdbcStorage::close); }

int TProxyDatabase::abandon() { return finish(&TOdbcStorage::abandon); }

int TProxyDatabase::finish(int (TOdbcStorage::*end)()) {
    // Ending twice is allowed: with nothing open the answer is 1 and lastProblems_ stays as it
    // was.
    if (!storage_) return 1;
    // If this throws, the storage is kept, so abandon can still be called on it.
    const int result = ForTheEngine([&] { return ((*storage_).*end)(); });
    lastProblems_ = storage_->problems();
    storage_.reset();
    return result;
}

template <class R>
int TProxyDatabase::putRecord(R* record) {
    // Tested before open_, so an empty record gives 1 even when no file is open.
    if (!record->HasData()) return 1;
    TOdbcStorage& storage = open_("TProxyDatabase::put()");
    return ForTheEngine([&] { return storage.put(record); });
}

template <class R>
int TProxyDatabase::getRecord(R* record) {
    if (!record->HasData()) return 1;
    TOdbcStorage& storage = open_("TProxyDatabase::get()");
    return ForTheEngine([&] { return storage.get(record); });
}

// One overload for each record type. The template keeps the static type, so storage.put picks the
// overload of that kind.
#define TV_PROXY_PUT(Record) \
    int TProxyDatabase::put(Record* r) { return putRecord(r); }
#define TV_PROXY_GET(Record) \
    int TProxyDatabase::get(Record* r) { return getRecord(r); }
TV_EXCHANGE_PUT_RECORDS(TV_PROXY_PUT)
TV_EXCHANGE_GET_RECORDS(TV_PROXY_GET)
#undef TV_PROXY_PUT
#undef TV_PROXY_GET

void TProxyDatabase::forEachLoadedRow(tv::exchange::TableId table, const std::function<void(const SInfo&)>& each) {
    // With no file open the callback is not called and nothing is thrown.
    if (storage_) storage_->forEachLoadedRow(table, each);
}

OLIST<CString>& TProxyDatabase::tables() {
    if (!storage_) return noTables_;
    // The lambda must spell out its reference result; otherwise it would return a copy of the
    // list.
    return ForTheEngine([&]() -> OLIST<CString>& { return storage_->tables(); });
}

// The refusal names the operation as the table's own member would: "TProxyDatabase::bindActivity()".
int TProxyDatabase::bind(tv::exchange::TableId table, int on) {
    const CString operation = CString("TProxyDatabase::bind") + tv::exchange::TableIdName(table) + "()";
    TOdbcStorage& storage = open_(operation.c_str());
    return ForTheEngine([&] { return storage.bind(table, on); });
}

int TProxyDatabase::load(tv::exchange::TableId table) {
    const CString operation = CString("TProxyDatabase::load") + tv::exchange::TableIdName(table) + "()";
    TOdbcStorage& storage = open_(operation.c_str());
    return ForTheEngine([&] { return storage.load(table); });
}

// A reference taken while the file is open ends with the storage, so ask again after close.
const OLIST<CString>& TProxyDatabase::problems() { return storage_ ? storage_->problems() : lastProblems_; }
