/*
 * Stands between a command and the ODBC storage, which exists from open or openForRead until close
 * or abandon. Opening picks a driver by kind and builds the storage; after that calls are
 * forwarded through open_, which throws when there is no storage. Cleanup and query calls such as
 * FreeSQLBind, tables and problems have a quiet answer instead. Ending the work copies the problem
 * list out before the storage is deleted, so a report can still be made afterwards.
 */
#include "exchange/proxy_database.h"

#include "exchange/arrival_infos.h"
#include "exchange/chart_item_infos.h"
#include "exchange/node_infos.h"
#include "exchange/odbc_storage.h"
#include "exchange/routing_infos.h"
#include "exchange/storage_exceptions.h"

TProxyDatabase::TProxyDatabase(int kind, const CString& path) : kind_(kind), path_(path) {}

// Defined here because the header only forward declares TOdbcStorage, and unique_ptr needs the
// complete type to delete it.
TProxyDatabase::~TProxyDatabase() = default;

// Both ways of opening pass their own name as operation, so the exception tells which call was
// refused. A kind of 5, for example, gets no driver and is thrown as "Unknown exchange file type
// 5: ...".
void TProxyDatabase::makeStorage(const char* operation) {
    TOdbcDriver* driver = NewOdbcDriver(kind_);
    if (!driver) {
        CString message;
        message.Format("Unknown exchange file type %d: the type is 0 (Excel workbook) or 1 (Access database).", kind_);
        throw new TDataStorageException(operation, message);
    }
    // The driver now belongs to the storage. A storage left from an earlier open is destroyed by
    // this assignment, which ends its export without a commit.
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

// Close and abandon differ only in the member function passed as end. With no storage the answer
// is 1, so a second close is harmless.
int TProxyDatabase::finish(int (TOdbcStorage::*end)()) {
    if (!storage_) return 1;
    // The parentheses are needed because a call binds tighter than .*, and unique_ptr offers no
    // ->* of its own. If end throws, the steps below are skipped: storage_ stays set and
    // problems() goes on reading from it.
    const int result = ((*storage_).*end)();
    // Copied before the reset, because problems() returns a reference into the storage about to be
    // deleted.
    lastProblems_ = storage_->problems();
    storage_.reset();
    return result;
}

// R keeps the record's own type, so overload resolution reaches the matching put: an SElseRtgInfo
// goes to the else overload, not to the one for its SRoutingInfo base. The data check comes first,
// so a record without data gives 1 even when no file is open.
template <class R>
int TProxyDatabase::putRecord(R* record) {
    if (!record->HasData()) return 1;
    return open_("TProxyDatabase::put()").put(record);
}

// A record without data is left untouched and counts as done with 1, by the same order of checks
// as putRecord.
template <class R>
int TProxyDatabase::getRecord(R* record) {
    if (!record->HasData()) return 1;
    return open_("TProxyDatabase::get()").get(record);
}

// Written out one by one because a virtual function can't be a template.
int TProxyDatabase::put(SOptionsInfo* r) { return putRecord(r); }
int TProxyDatabase::put(SExternalFilesInfo* r) { return putRecord(r); }
int TProxyDatabase::put(SScenariosInfo* r) { return putRecord(r); }
int TProxyDatabase::put(SScenParamInfo* r) { return putRecord(r); }
int TProxyDatabase::put(SActivityInfo* r) { return putRecord(r); }
int TProxyDatabase::put(SEntityInfo* r) { return putRecord(r); }
int TProxyDatabase::put(SResourceInfo* r) { return putRecord(r); }
int TProxyDatabase::put(SStorageInfo* r) { return putRecord(r); }
int TProxyDatabase::put(SContArvInfo* r) { return putRecord(r); }
int TProxyDatabase::put(SPeriodicArvInfo* r) { return putRecord(r); }
int TProxyDatabase::put(SOrderedArvInfo* r) { return putRecord(r); }
int TProxyDatabase::put(SSchedArvInfo* r) { return putRecord(r); }
int TProxyDatabase::put(SDailyArvInfo* r) { return putRecord(r); }
int TProxyDatabase::put(SAttachRtgInfo* r) { return putRecord(r); }
int TProxyDatabase::put(SConditionalRtgInfo* r) { return putRecord(r); }
int TProxyDatabase::put(SCreateRtgInfo* r) { return putRecord(r); }
int TProxyDatabase::put(SDetachRtgInfo* r) { return putRecord(r); }
int TProxyDatabase::put(SElseRtgInfo* r) { return putRecord(r); }
int TProxyDatabase::put(SOrderedRtgInfo* r) { return putRecord(r); }
int TProxyDatabase::put(SPercentageRtgInfo* r) { return putRecord(r); }
int TProxyDatabase::put(SPickupRtgInfo* r) { return putRecord(r); }
int TProxyDatabase::put(SRenegeRtgInfo* r) { return putRecord(r); }

// The kinds differ from those of put: SScenParamInfo and SContArvInfo have no get, while
// SArrivalInfo has one.
int TProxyDatabase::get(SOptionsInfo* r) { return getRecord(r); }
int TProxyDatabase::get(SExternalFilesInfo* r) { return getRecord(r); }
int TProxyDatabase::get(SScenariosInfo* r) { return getRecord(r); }
int TProxyDatabase::get(SActivityInfo* r) { return getRecord(r); }
int TProxyDatabase::get(SEntityInfo* r) { return getRecord(r); }
int TProxyDatabase::get(SResourceInfo* r) { return getRecord(r); }
int TProxyDatabase::get(SStorageInfo* r) { return getRecord(r); }
int TProxyDatabase::get(SArrivalInfo* r) { return getRecord(r); }
int TProxyDatabase::get(SPeriodicArvInfo* r) { return getRecord(r); }
int TProxyDatabase::get(SOrderedArvInfo* r) { return getRecord(r); }
int TProxyDatabase::get(SSchedArvInfo* r) { return getRecord(r); }
int TProxyDatabase::get(SDailyArvInfo* r) { return getRecord(r); }
int TProxyDatabase::get(SAttachRtgInfo* r) { return getRecord(r); }
int TProxyDatabase::get(SConditionalRtgInfo* r) { return getRecord(r); }
int TProxyDatabase::get(SCreateRtgInfo* r) { return getRecord(r); }
int TProxyDatabase::get(SDetachRtgInfo* r) { return getRecord(r); }
int TProxyDatabase::get(SElseRtgInfo* r) { return getRecord(r); }
int TProxyDatabase::get(SOrderedRtgInfo* r) { return getRecord(r); }
int TProxyDatabase::get(SPercentageRtgInfo* r) { return getRecord(r); }
int TProxyDatabase::get(SPickupRtgInfo* r) { return getRecord(r); }
int TProxyDatabase::get(SRenegeRtgInfo* r) { return getRecord(r); }

void TProxyDatabase::forEachLoadedRow(tv::exchange::TableId table, const std::function<void(const SInfo&)>& each) {
    // With no file open, each is not called at all.
    if (storage_) storage_->forEachLoadedRow(table, each);
}

// The empty list is a member because the caller receives a reference that must outlive the call.
OLIST<CString>& TProxyDatabase::tables() { return storage_ ? storage_->tables() : noTables_; }

// The suffix is pasted into the method names and into the error text: Options gives bindOptions
// and loadOptions, and a refused call names "TProxyDatabase::bindOptions()". A new table needs a
// line below and the matching pair in the header.
#define TV_PROXY_TABLE(Suffix)                                                                          \
    int TProxyDatabase::bind##Suffix(int on) { return open_("TProxyDatabase::bind" #Suffix "()").bind##Suffix(on); } \
    int TProxyDatabase::load##Suffix() { return open_("TProxyDatabase::load" #Suffix "()").load##Suffix(); }
TV_PROXY_TABLE(Options)
TV_PROXY_TABLE(ExternalFiles)
TV_PROXY_TABLE(Scenarios)
TV_PROXY_TABLE(ScenParam)
TV_PROXY_TABLE(Entity)
TV_PROXY_TABLE(Activity)
TV_PROXY_TABLE(Resource)
TV_PROXY_TABLE(Storage)
TV_PROXY_TABLE(Arrival)
TV_PROXY_TABLE(ArvPeriodic)
TV_PROXY_TABLE(ArvOrdered)
TV_PROXY_TABLE(ArvScheduled)
TV_PROXY_TABLE(ArvDailyPattern)
TV_PROXY_TABLE(Routing)
TV_PROXY_TABLE(RtgPercentage)
TV_PROXY_TABLE(RtgCreate)
TV_PROXY_TABLE(RtgAttach)
TV_PROXY_TABLE(RtgDetach)
TV_PROXY_TABLE(RtgConditional)
TV_PROXY_TABLE(RtgPickup)
TV_PROXY_TABLE(RtgRenege)
#undef TV_PROXY_TABLE

int TProxyDatabase::NewSQLBind() { return open_("TProxyDatabase::NewSQLBind()").NewSQLBind(); }

// Does nothing without a storage, so cleanup may run after the file was closed, whereas NewSQLBind
// and BindCol throw then.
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

// A reference taken while the file is open dies with the storage at close, so fetch the list again
// afterwards.
const OLIST<CString>& TProxyDatabase::problems() { return storage_ ? storage_->problems() : lastProblems_; }
