#include "exchange/odbc/proxy_database.h"

#include "exchange/arrival_infos.h"
#include "exchange/chart_item_infos.h"
#include "exchange/node_infos.h"
#include "exchange/odbc/odbc_storage.h"
#include "exchange/routing_infos.h"
#include "exchange/storage_exceptions.h"

TProxyDatabase::TProxyDatabase(int kind, const CString& path) : kind_(kind), path_(path) {}

TProxyDatabase::~TProxyDatabase() = default;

void TProxyDatabase::makeStorage(const char* operation) {
    TOdbcDriver* driver = NewOdbcDriver(kind_);
    if (!driver) {
        CString message;
        message.Format("Unknown exchange file type %d: the type is 0 (Excel workbook) or 1 (Access database).", kind_);
        throw new TDataStorageException(operation, message);
    }
    storage_ = std::make_unique<TOdbcStorage>(path_, driver);
}

TOdbcStorage& TProxyDatabase::open_(const char* operation) {
    if (!storage_) throw new TDataStorageException(operation, "The exchange file is not open!");
    return *storage_;
}

// The storage stays also when opening gave 0, so that close or the destructor removes it.
int TProxyDatabase::open(int update) {
    makeStorage("TProxyDatabase::open()");
    return storage_->open(update);
}

int TProxyDatabase::openForRead() {
    makeStorage("TProxyDatabase::openForRead()");
    return storage_->openForRead();
}

int TProxyDatabase::close() { return finish(&TOdbcStorage::close); }

int TProxyDatabase::abandon() { return finish(&TOdbcStorage::abandon); }

int TProxyDatabase::finish(int (TOdbcStorage::*end)()) {
    if (!storage_) return 1;
    const int result = ((*storage_).*end)();
    lastProblems_ = storage_->problems();
    storage_.reset();
    return result;
}

template <class R>
int TProxyDatabase::putRecord(R* record) {
    if (!record->HasData()) return 1;
    return open_("TProxyDatabase::put()").put(record);
}

template <class R>
int TProxyDatabase::getRecord(R* record) {
    if (!record->HasData()) return 1;
    return open_("TProxyDatabase::get()").get(record);
}

#define TV_PROXY_PUT(Record) \
    int TProxyDatabase::put(Record* r) { return putRecord(r); }
#define TV_PROXY_GET(Record) \
    int TProxyDatabase::get(Record* r) { return getRecord(r); }
TV_EXCHANGE_PUT_RECORDS(TV_PROXY_PUT)
TV_EXCHANGE_GET_RECORDS(TV_PROXY_GET)
#undef TV_PROXY_PUT
#undef TV_PROXY_GET

void TProxyDatabase::forEachLoadedRow(tv::exchange::TableId table, const std::function<void(const SInfo&)>& each) {
    if (storage_) storage_->forEachLoadedRow(table, each);
}

OLIST<CString>& TProxyDatabase::tables() { return storage_ ? storage_->tables() : noTables_; }

// The refusal names the operation as the table's own member would: "TProxyDatabase::bindActivity()".
int TProxyDatabase::bind(tv::exchange::TableId table, int on) {
    const CString operation = CString("TProxyDatabase::bind") + tv::exchange::TableIdName(table) + "()";
    return open_(operation.c_str()).bind(table, on);
}

int TProxyDatabase::load(tv::exchange::TableId table) {
    const CString operation = CString("TProxyDatabase::load") + tv::exchange::TableIdName(table) + "()";
    return open_(operation.c_str()).load(table);
}

int TProxyDatabase::NewSQLBind() { return open_("TProxyDatabase::NewSQLBind()").NewSQLBind(); }

void TProxyDatabase::FreeSQLBind() {
    if (storage_) storage_->FreeSQLBind();
}

int TProxyDatabase::BindCol(std::uint16_t column, short cType, void* buffer, tv::odbc::Len bufferLength,
                            tv::odbc::Len* indicator) {
    return open_("TProxyDatabase::BindCol()").BindCol(column, cType, buffer, bufferLength, indicator);
}

void TProxyDatabase::CloseSQLBind() {
    if (storage_) storage_->CloseSQLBind();
}

tv::odbc::Handle TProxyDatabase::GetSQLBind() { return storage_ ? storage_->GetSQLBind() : nullptr; }

const OLIST<CString>& TProxyDatabase::problems() { return storage_ ? storage_->problems() : lastProblems_; }
