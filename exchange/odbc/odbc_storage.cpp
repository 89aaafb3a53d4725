/*
 * Moves exchange records between chart objects and the tables of an exchange file over one ODBC
 * connection. An export runs open(), a put() for each record and then close(), which commits and
 * puts a work file, if there is one, in place. An import runs openForRead(), loads the tables and
 * then calls get(), which looks up a record's row among the loaded rows and copies it into the
 * chart. The list of table names that tables() builds is shared state: putRow(), bind() and load()
 * go by it instead of asking the database. Column binding uses one statement handle held by the
 * storage, so a new binding replaces the one before.
 */
#include "exchange/odbc/odbc_storage.h"

#include <algorithm>
#include <string>
#include <vector>

#include "exchange/arrival_infos.h"
#include "exchange/chart_item_infos.h"
#include "exchange/node_infos.h"
#include "exchange/odbc/sql_exceptions.h"
#include "exchange/routing_infos.h"
#include "platform/cstring.h"
#include "platform/os/system.h"

using tv::exchange::TableId;

namespace {

// Frees a statement however the block is left.
class StatementGuard {
public:
    explicit StatementGuard(tv::odbc::Handle statement) : statement_(statement) {}
    ~StatementGuard() {
        // The handle may be null: tables() also guards what a failed allocation left behind.
        if (statement_) tv::odbc::FreeStmt(statement_, tv::odbc::kDrop);
    }
    // A copy would free the same handle a second time.
    StatementGuard(const StatementGuard&) = delete;
    StatementGuard& operator=(const StatementGuard&) = delete;

private:
    tv::odbc::Handle statement_;
};

// What a record's Matches compares, as one key: a loaded row can belong only to a record of
// its key, so a look-up reads just the rows of that key.
std::string MatchKey(const SOptionsInfo&) { return {}; }
// Two records that Matches would pair must have equal keys here, or the look-up passes over the
// row. The key may be coarser than Matches, which still has the last word in FirstMatch. The
// options overload gives one constant key, so every options row is a candidate.
std::string MatchKey(const SExternalFilesInfo& r) { return r.fileType.str(); }
std::string MatchKey(const SScenariosInfo& r) { return r.name.str(); }
std::string MatchKey(const SActivityInfo& r) { return r.name.str(); }
std::string MatchKey(const SEntityInfo& r) { return r.name.str(); }
std::string MatchKey(const SResourceInfo& r) { return r.name.str(); }
std::string MatchKey(const SStorageInfo& r) { return r.name.str(); }
// The arrival kinds derived from SArrivalInfo use this overload too, and the routing kinds use the
// next one, so a kind's own rows and its base rows are both found by id.
std::string MatchKey(const SArrivalInfo& r) { return std::to_string(r.id); }
std::string MatchKey(const SRoutingInfo& r) { return std::to_string(r.id); }
// A parameter row belongs to its scenario.
std::string ScenarioKey(const SInfo& r) { return static_cast<const SScenParamInfo&>(r).scenarioName.str(); }

template <class Row>
std::string RowKey(const SInfo& row) {
    // The cast is unchecked: Row must be the type of the rows that the table holds. It also
    // selects the MatchKey overload.
    return MatchKey(static_cast<const Row&>(row));
}

// The loaded rows, in list order, that may belong to the record.
template <class Row, class R>
const std::vector<const SInfo*>& Candidates(const R& record, const TExchangeTable& table) {
    return table.rowsOfKey(MatchKey(record), RowKey<Row>);
}

// The first loaded row, in list order, that belongs to the record.
template <class Row, class R>
const Row* FirstMatch(const R& record, const TExchangeTable& table) {
    for (const SInfo* candidate : Candidates<Row>(record, table)) {
        const Row& row = static_cast<const Row&>(*candidate);
        // An equal key only makes a row a candidate. If several rows match, the first in list
        // order wins and the others are ignored.
        if (record.Matches(row)) return &row;
    }
    return nullptr;
}

// The record takes the first row that belongs to it and writes it into its chart object.
template <class Row, class R>
int Take(R* record, TExchangeTable& table) {
    const Row* row = FirstMatch<Row>(*record, table);
    if (!row) return 0;
    // Must come before CopyValues, while the record still holds the chart's own values.
    // UpdateSymbol comes last, when the new values are in. Without a matching row the record is
    // left untouched.
    table.noteAdjusted(*row, *record);
    record->CopyValues(*row);
    record->UpdateSymbol();
    return 1;
}

// A kind with a table of its own takes its base row's values too (the load joined them into its
// row): what the base row held that the chart cannot take as written is noted as well.
template <class BaseRow, class Row, class R>
int TakeWithBase(R* record, TExchangeTable& table, TExchangeTable& base) {
    // The base row is noted only if the kind's own row exists, because Take answers 0 otherwise
    // and nothing is taken. With arrival 7 in the Arrival table but not in ArvPeriodic, a periodic
    // record gets 0 and no note is made.
    if (FirstMatch<Row>(*record, table)) {
        if (const BaseRow* baseRow = FirstMatch<BaseRow>(*record, base)) base.noteAdjusted(*baseRow, *record);
    }
    return Take<Row>(record, table);
}

}  // namespace

TOdbcStorage::TOdbcStorage(const CString& path, TOdbcDriver* driver) : path_(path), driver_(driver) {
    // The loop runs in the order of the TableId numbers, so a table's position in tables_ is its
    // id. Every table is handed pointers to the same connection, driver and problem list, which
    // belong to this storage.
    for (int i = 0; i < tv::exchange::kTableCount; ++i) {
        tables_.push_back(std::make_unique<TExchangeTable>(tv::exchange::DescriptionOf(static_cast<TableId>(i)),
                                                           &database_, driver_.get(), &problems_));
    }
}

// Without close() nothing the export wrote is kept: the transaction goes back with the
// connection, and a work file is removed with its holder.
TOdbcStorage::~TOdbcStorage() {
    tableNames_.RemoveAll();
    FreeSQLBind();
    disconnect();
}

int TOdbcStorage::connect(int forRead) {
    // While a work file is active the connection goes to it, yet the message below names path_,
    // the file the user chose. The call stands outside the try block, so a path the driver refuses
    // reaches the caller as the driver's own exception.
    const CString text = driver_->connectText(work_.active() ? work_.path() : path_, forRead);
    try {
        return database_.OpenEx(text, 0) ? 1 : 0;
    } catch (CDBException* e) {
        CString message;
        message.Format("The exchange file '%s' could not be opened: %s", path_.c_str(), e->m_strError.c_str());
        e->Delete();
        throw new TDataStorageException("TOdbcStorage::connect()", message);
    }
}

void TOdbcStorage::disconnect() {
    // Does nothing on a closed connection, so the destructor may call it after close() or
    // abandon().
    if (database_.IsOpen()) database_.Close();
}

int TOdbcStorage::open(int update) {
    // Stays 0 until the connection is open. If an earlier step fails, close() then discards the
    // work file instead of putting it in place.
    writing_ = 0;
    // A driver given a path it cannot reach may make a file of another name somewhere else and
    // answer success: the folder is checked first.
    const int slash = std::max(path_.ReverseFind('\\'), path_.ReverseFind('/'));
    // A bare file name, or one directly under a leading separator, has no folder to check.
    if (slash > 0) {
        const CString folder = path_.Left(slash);
        // "C:\flow.mdb" leaves "C:", which is a drive and not a folder name, so the existence test
        // is skipped for it.
        if (!(folder.GetLength() == 2 && folder[1] == ':') && !tv::FileExists(folder)) {
            CString message;
            message.Format("The exchange file '%s' cannot be written: the folder '%s' does not exist.", path_.c_str(),
                           folder.c_str());
            throw new TDataStorageException("TOdbcStorage::open()", message);
        }
    }
    // The old file must survive a failed export: a new file is made beside it (from a copy, to
    // update one where the driver cannot take its statements back) and put in its place by close.
    const int inOneTransaction = driver_->writesInOneTransaction();
    // Only an update through a driver with one transaction writes straight into the exchange file,
    // where a rollback can undo it. A new file goes through a work file with every driver, and so
    // does an update with the other drivers.
    if (!update || !inOneTransaction) work_.begin(path_, update != 0);
    const CString file = work_.active() ? work_.path() : path_;
    if (!update) {
        if (!driver_->createDatabase(file)) return 0;
        // A new file has no tables, so the empty list is already correct and refresh_ = 0 spares
        // the query. putRow() adds names as it creates tables.
        tableNames_.RemoveAll();
        refresh_ = 0;
    }
    // A return from here on leaves the work file in place; close(), abandon() or the destructor
    // removes it.
    if (!driver_->addDataSource(file)) return 0;
    if (!connect()) return 0;
    writing_ = 1;
    if (inOneTransaction) database_.BeginTrans();
    // A kept file is updated by key with every driver: emptying it first would lose what the
    // sections not written this time hold.
    updateMode_ = update ? 1 : 0;
    if (!update) return 1;
    // A kept file has tables that the list does not know yet. putRow() would try to create them
    // again if they were not read first.
    refresh_ = 1;
    tables();
    return 1;
}

int TOdbcStorage::openForRead() {
    writing_ = 0;
    // A work file left by an earlier export must go first, because connect() prefers it to path_
    // and the import would read the wrong file.
    work_.discard();
    if (!driver_->addDataSource(path_)) return 0;
    if (!connect(1)) return 0;
    updateMode_ = 0;
    refresh_ = 1;
    tables();
    return 1;
}

int TOdbcStorage::close() {
    // Statements go before their connection: a handle kept past it would be left dangling.
    FreeSQLBind();
    try {
        // The commit has to precede disconnect(), which would roll the transaction back.
        database_.CommitTrans();
    } catch (CDBException* e) {
        CString message;
        // The text is built before Delete, since it reads the message held by the exception.
        message.Format("The exchange file '%s' could not be written: %s", path_.c_str(), e->m_strError.c_str());
        e->Delete();
        disconnect();
        work_.discard();
        throw new TDataStorageException("TOdbcStorage::close()", message);
    }
    // The connection is closed before the work file is moved or removed, as Windows may refuse
    // either for a file that is still open. The failure branch above keeps the same order.
    disconnect();
    if (work_.active()) {
        // An export that never got its file open has nothing to put in place.
        if (!writing_) {
            work_.discard();
            return 1;
        }
        // Cleared before commit(), which can throw, so that a later close() does not take the
        // export for one still to be put in place.
        writing_ = 0;
        work_.commit();
        // The data source names the exchange file again, not the work file that is gone.
        driver_->addDataSource(path_);
    }
    return 1;
}

// Can be called at any stage, also after a failed open() or a finished close(), since each step
// does nothing when there is nothing to undo.
int TOdbcStorage::abandon() {
    FreeSQLBind();
    disconnect();  // an open transaction is rolled back with the connection
    work_.discard();
    writing_ = 0;
    return 1;
}

OLIST<CString>& TOdbcStorage::tables() {
    // Connects by itself if the connection is closed, so putRow() can rely on this call for both
    // the connection and the list.
    if (!database_.IsOpen() && !connect()) {
        throw new TDataStorageException("TOdbcStorage::tables()", "Database is not open!");
    }
    if (!refresh_) return tableNames_;

    tv::odbc::Handle statement = nullptr;
    tv::odbc::Return rc = tv::odbc::AllocStmt(database_.m_hdbc, &statement);
    if (rc != tv::odbc::kSuccess) {
        ShowSQLError(nullptr, database_.m_hdbc, nullptr, rc);
        // Declared after the error is shown, so the handle is still there for the report and is
        // freed as the exception leaves the block.
        StatementGuard partial(statement);
        throw new TDataStorageException("TOdbcStorage::tables()", "SQLAllocStmt failed!");
    }
    StatementGuard guard(statement);
    // The listing is read one row at a time into one row's buffers: no rowset size is set.
    rc = tv::odbc::Tables(statement, "TABLE");
    if (rc != tv::odbc::kSuccess) {
        ShowSQLError(nullptr, database_.m_hdbc, statement, rc);
        throw new TDataStorageException("TOdbcStorage::tables()", "SQLTables failed!");
    }
    char name[130] = {};
    tv::odbc::Len nameLength = 0;
    // Column 3 of the SQLTables result is the table name. The buffer takes names of up to 129
    // bytes and their NUL.
    rc = tv::odbc::BindCol(statement, 3, tv::odbc::kCChar, name, sizeof name, &nameLength);
    if (rc != tv::odbc::kSuccess) {
        ShowSQLError(nullptr, database_.m_hdbc, statement, rc);
        throw new TDataStorageException("TOdbcStorage::tables()", "SQLTables failed!");
    }
    tableNames_.RemoveAll();
    // Stays 1 while the rows are read. If a fetch fails, the half-filled list is not taken for
    // complete and the next call reads it afresh.
    refresh_ = 1;
    for (;;) {
        rc = tv::odbc::Fetch(statement);
        if (rc == tv::odbc::kNoData) break;
        if (rc != tv::odbc::kSuccess) {
            ShowSQLError(nullptr, database_.m_hdbc, statement, rc);
            throw new TDataStorageException("TOdbcStorage::tables()", "SQLTables failed!");
        }
        tableNames_.Add(CString(name));
        // Cleared for the next row: for a null value the driver sets only the length indicator,
        // and the previous name would be added again.
        std::fill(std::begin(name), std::end(name), '\0');
    }
    refresh_ = 0;
    return tableNames_;
}

void TOdbcStorage::forEachLoadedRow(TableId id, const std::function<void(const SInfo&)>& each) {
    const PLIST<SInfo>& rows = table(id).rows();
    for (std::uint32_t i = 0; i < rows.GetCount(); ++i) each(*rows.GetAt(i));
}

// Looks only in the list held in memory, so it finds nothing until open(), openForRead() or
// tables() has filled it.
int TOdbcStorage::hasTable(const CString& name) {
    for (std::uint32_t i = 0; i < tableNames_.GetCount(); ++i) {
        if (tableNames_.GetAt(i) == name) return 1;
    }
    return 0;
}

int TOdbcStorage::putRow(SInfo* record, TExchangeTable& table) {
    try {
        // Reads the list only when refresh_ is set; for the later records of an export it costs no
        // query.
        tables();
        if (!hasTable(table.name())) {
            // A record whose sections select no column of the table makes no table.
            if (table.create(record)) tableNames_.Add(table.name());
        }
        if (updateMode_) {
            // The update is tried first and a row is inserted only when it changed none, so a
            // record already in the file is not doubled. A new file skips the attempt and inserts
            // directly.
            if (!table.update(record)) table.insert(record);
        } else {
            table.insert(record);
        }
    } catch (TSqlException* e) {
        e->report();
        // Rethrows the same exception object, so it must not be deleted here; the handler further
        // out does that.
        throw;
    }
    return 1;
}

int TOdbcStorage::put(SOptionsInfo* r) { return putRow(r, table(TableId::Options)); }
int TOdbcStorage::put(SExternalFilesInfo* r) { return putRow(r, table(TableId::ExternalFiles)); }
int TOdbcStorage::put(SScenariosInfo* r) { return putRow(r, table(TableId::Scenarios)); }
int TOdbcStorage::put(SScenParamInfo* r) { return putRow(r, table(TableId::ScenParam)); }
int TOdbcStorage::put(SActivityInfo* r) { return putRow(r, table(TableId::Activity)); }
int TOdbcStorage::put(SEntityInfo* r) { return putRow(r, table(TableId::Entity)); }
int TOdbcStorage::put(SResourceInfo* r) { return putRow(r, table(TableId::Resource)); }
int TOdbcStorage::put(SStorageInfo* r) { return putRow(r, table(TableId::Storage)); }
int TOdbcStorage::put(SArrivalInfo* r) { return putRow(r, table(TableId::Arrival)); }
int TOdbcStorage::put(SRoutingInfo* r) { return putRow(r, table(TableId::Routing)); }
// The cast selects the SArrivalInfo overload; without it the function would call itself without
// end. This kind has no table of its own, so the base row is all it writes.
int TOdbcStorage::put(SContArvInfo* r) { return put(static_cast<SArrivalInfo*>(r)); }
// A kind with its own table writes two rows from one record, the base row first. If that fails,
// putRow() throws and the second row is not attempted.
int TOdbcStorage::put(SPeriodicArvInfo* r) {
    return put(static_cast<SArrivalInfo*>(r)) ? putRow(r, table(TableId::ArvPeriodic)) : 0;
}
int TOdbcStorage::put(SOrderedArvInfo* r) {
    return put(static_cast<SArrivalInfo*>(r)) ? putRow(r, table(TableId::ArvOrdered)) : 0;
}
int TOdbcStorage::put(SSchedArvInfo* r) {
    return put(static_cast<SArrivalInfo*>(r)) ? putRow(r, table(TableId::ArvScheduled)) : 0;
}
int TOdbcStorage::put(SDailyArvInfo* r) {
    return put(static_cast<SArrivalInfo*>(r)) ? putRow(r, table(TableId::ArvDailyPattern)) : 0;
}
int TOdbcStorage::put(SAttachRtgInfo* r) {
    return put(static_cast<SRoutingInfo*>(r)) ? putRow(r, table(TableId::RtgAttach)) : 0;
}
int TOdbcStorage::put(SConditionalRtgInfo* r) {
    return put(static_cast<SRoutingInfo*>(r)) ? putRow(r, table(TableId::RtgConditional)) : 0;
}
int TOdbcStorage::put(SCreateRtgInfo* r) {
    return put(static_cast<SRoutingInfo*>(r)) ? putRow(r, table(TableId::RtgCreate)) : 0;
}
int TOdbcStorage::put(SDetachRtgInfo* r) {
    return put(static_cast<SRoutingInfo*>(r)) ? putRow(r, table(TableId::RtgDetach)) : 0;
}
// Else and ordered routings consist of the base row alone, and the matching get() overloads read
// them back from the Routing table.
int TOdbcStorage::put(SElseRtgInfo* r) { return put(static_cast<SRoutingInfo*>(r)); }
int TOdbcStorage::put(SOrderedRtgInfo* r) { return put(static_cast<SRoutingInfo*>(r)); }
int TOdbcStorage::put(SPercentageRtgInfo* r) {
    return put(static_cast<SRoutingInfo*>(r)) ? putRow(r, table(TableId::RtgPercentage)) : 0;
}
int TOdbcStorage::put(SPickupRtgInfo* r) {
    return put(static_cast<SRoutingInfo*>(r)) ? putRow(r, table(TableId::RtgPickup)) : 0;
}
int TOdbcStorage::put(SRenegeRtgInfo* r) {
    return put(static_cast<SRoutingInfo*>(r)) ? putRow(r, table(TableId::RtgRenege)) : 0;
}

int TOdbcStorage::get(SOptionsInfo* r) { return Take<SOptionsInfo>(r, table(TableId::Options)); }
int TOdbcStorage::get(SExternalFilesInfo* r) { return Take<SExternalFilesInfo>(r, table(TableId::ExternalFiles)); }
int TOdbcStorage::get(SActivityInfo* r) { return Take<SActivityInfo>(r, table(TableId::Activity)); }
int TOdbcStorage::get(SEntityInfo* r) { return Take<SEntityInfo>(r, table(TableId::Entity)); }
int TOdbcStorage::get(SResourceInfo* r) { return Take<SResourceInfo>(r, table(TableId::Resource)); }
int TOdbcStorage::get(SStorageInfo* r) { return Take<SStorageInfo>(r, table(TableId::Storage)); }
int TOdbcStorage::get(SArrivalInfo* r) { return Take<SArrivalInfo>(r, table(TableId::Arrival)); }
// The two template arguments name the base row type and the own row type, and the two tables
// follow in the opposite order: own table first, then base.
int TOdbcStorage::get(SPeriodicArvInfo* r) {
    return TakeWithBase<SArrivalInfo, SPeriodicArvInfo>(r, table(TableId::ArvPeriodic), table(TableId::Arrival));
}
int TOdbcStorage::get(SOrderedArvInfo* r) {
    return TakeWithBase<SArrivalInfo, SOrderedArvInfo>(r, table(TableId::ArvOrdered), table(TableId::Arrival));
}
int TOdbcStorage::get(SAttachRtgInfo* r) {
    return TakeWithBase<SRoutingInfo, SAttachRtgInfo>(r, table(TableId::RtgAttach), table(TableId::Routing));
}
int TOdbcStorage::get(SConditionalRtgInfo* r) {
    return TakeWithBase<SRoutingInfo, SConditionalRtgInfo>(r, table(TableId::RtgConditional), table(TableId::Routing));
}
int TOdbcStorage::get(SCreateRtgInfo* r) {
    return TakeWithBase<SRoutingInfo, SCreateRtgInfo>(r, table(TableId::RtgCreate), table(TableId::Routing));
}
int TOdbcStorage::get(SDetachRtgInfo* r) {
    return TakeWithBase<SRoutingInfo, SDetachRtgInfo>(r, table(TableId::RtgDetach), table(TableId::Routing));
}
int TOdbcStorage::get(SElseRtgInfo* r) { return Take<SRoutingInfo>(r, table(TableId::Routing)); }
int TOdbcStorage::get(SOrderedRtgInfo* r) { return Take<SRoutingInfo>(r, table(TableId::Routing)); }
int TOdbcStorage::get(SPercentageRtgInfo* r) {
    return TakeWithBase<SRoutingInfo, SPercentageRtgInfo>(r, table(TableId::RtgPercentage), table(TableId::Routing));
}
int TOdbcStorage::get(SPickupRtgInfo* r) {
    return TakeWithBase<SRoutingInfo, SPickupRtgInfo>(r, table(TableId::RtgPickup), table(TableId::Routing));
}
int TOdbcStorage::get(SRenegeRtgInfo* r) {
    return TakeWithBase<SRoutingInfo, SRenegeRtgInfo>(r, table(TableId::RtgRenege), table(TableId::Routing));
}

int TOdbcStorage::get(SScenariosInfo* r) {
    if (!Take<SScenariosInfo>(r, table(TableId::Scenarios))) return 0;
    std::uint32_t j = 0;
    for (const SInfo* row : table(TableId::ScenParam).rowsOfKey(r->name.str(), ScenarioKey)) {
        const auto& param = static_cast<const SScenParamInfo&>(*row);
        // Only matching rows advance j. If the second of three rows does not match, the first and
        // third are set as parameters 0 and 1.
        if (r->MatchesParam(param)) r->SetParamValue(param, j++);
    }
    return 1;
}

int TOdbcStorage::get(SSchedArvInfo* r) {
    // A schedule has many rows in its own table, so its single values come from the one Arrival
    // row and its entries from ArvScheduled. Without the Arrival row the answer is 0, even if
    // entries are there.
    const SArrivalInfo* row = FirstMatch<SArrivalInfo>(*r, table(TableId::Arrival));
    if (!row) return 0;
    table(TableId::Arrival).noteAdjusted(*row, *r);
    // The qualified call copies only the arrival part; the entries are set one by one below.
    r->SArrivalInfo::CopyValues(*row);
    r->UpdateSymbol();
    std::uint32_t k = 0;
    for (const SInfo* row : Candidates<SSchedArvInfo>(*r, table(TableId::ArvScheduled))) {
        const auto& entry = static_cast<const SSchedArvInfo&>(*row);
        if (!r->Matches(entry)) continue;
        // A note needs a chart entry to compare with. With two entries in the chart and three
        // matching rows, rows 0 and 1 are noted, while SetEntry is called for all three.
        if (k < r->GetEntryCount()) table(TableId::ArvScheduled).noteAdjusted(entry, *r, k, true);
        r->SetEntry(entry.entry, k++);
    }
    return 1;
}

int TOdbcStorage::get(SDailyArvInfo* r) {
    const SArrivalInfo* row = FirstMatch<SArrivalInfo>(*r, table(TableId::Arrival));
    if (!row) return 0;
    table(TableId::Arrival).noteAdjusted(*row, *r);
    r->SArrivalInfo::CopyValues(*row);
    r->UpdateSymbol();
    // One counter a day, so rows of different days may be mixed in the table; within a day they
    // keep list order.
    std::uint32_t nextOfDay[7] = {};
    for (const SInfo* row : Candidates<SDailyArvInfo>(*r, table(TableId::ArvDailyPattern))) {
        const auto& entry = static_cast<const SDailyArvInfo&>(*row);
        if (!r->Matches(entry)) continue;
        const std::int32_t day = SDailyArvInfo::DayFromText(entry.entry.dayOfWeek);
        // The record's row of this interval, counted over the days before it, for its value.
        std::uint32_t flat = nextOfDay[day];
        // If day 0 has 2 intervals and day 1 has 3, the second row of day 1 starts at 1 and gets
        // flat = 1 + 2 = 3. The counts are read afresh for each row, after the SetEntry calls
        // before it.
        for (std::int32_t d = 0; d < day; ++d) flat += r->GetEntryCount(d);
        // Noted only while the chart has an interval at this position of the day. SetEntry below
        // takes the position within the day, not the flat one.
        if (nextOfDay[day] < r->GetEntryCount(day)) table(TableId::ArvDailyPattern).noteAdjusted(entry, *r, flat, true);
        r->SetEntry(entry.entry, day, nextOfDay[day]++);
    }
    return 1;
}

int TOdbcStorage::bind(TableId id, int on) {
    TExchangeTable& t = table(id);
    // A table missing from the file is no error: the answer is 0 and nothing is bound. load()
    // treats it the same way.
    if (!hasTable(t.name())) return 0;
    if (on) t.bind(this);
    else t.unbind(this);
    return 1;
}

int TOdbcStorage::load(TableId id) {
    TExchangeTable& t = table(id);
    if (!hasTable(t.name())) return 0;
    const TExchangeTable* base = nullptr;
    if (const tv::exchange::TableSpec* baseSpec = t.spec().base) {
        for (auto& candidate : tables_) {
            // The base table is found by the address of its spec, not by name, so both must refer
            // to the same spec object. For a table without a base, base stays null.
            if (&candidate->spec() == baseSpec) base = candidate.get();
        }
    }
    t.load(this, base);
    return 1;
}

int TOdbcStorage::NewSQLBind() {
    // An earlier statement is dropped first, as overwriting its handle would leak it.
    if (statement_) FreeSQLBind();
    tv::odbc::Return rc = tv::odbc::AllocStmt(database_.m_hdbc, &statement_);
    if (rc != tv::odbc::kSuccess) {
        ShowSQLError(nullptr, database_.m_hdbc, nullptr, rc);
        // Drops whatever the failed call left in statement_, so that BindCol() does not take it
        // for a usable statement.
        FreeSQLBind();
        throw new TDataStorageException("TOdbcStorage::NewSQLBind()", "SQLAllocStmt failed!");
    }
    // 0 means success here and in BindCol(), unlike open() and close(), which answer 1; failures
    // are thrown.
    return 0;
}

void TOdbcStorage::FreeSQLBind() {
    if (!statement_) return;
    tv::odbc::FreeStmt(statement_, tv::odbc::kDrop);
    // Reset so that a second call does nothing; close() and the destructor both call this.
    statement_ = nullptr;
}

int TOdbcStorage::BindCol(std::uint16_t column, short cType, void* buffer, tv::odbc::Len bufferLength,
                          tv::odbc::Len* indicator) {
    // NewSQLBind() has to come first. The buffer and the indicator must outlive the binding,
    // because ODBC keeps their addresses and fills them at each fetch, not here.
    if (!statement_) throw new TDataStorageException("TOdbcStorage::BindCol()", "failed!");
    tv::odbc::Return rc = tv::odbc::BindCol(statement_, column, cType, buffer, bufferLength, indicator);
    if (rc != tv::odbc::kSuccess) {
        ShowSQLError(nullptr, database_.m_hdbc, statement_, rc);
        throw new TDataStorageException("TOdbcStorage::BindCol()", "failed!");
    }
    return 0;
}
