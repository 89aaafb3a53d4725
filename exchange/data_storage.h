// TDataStorage: the storage interface through which the export engine writes a chart's exchange
// records into an exchange file and reads them back: one put and one get per record kind, the
// opening and closing of the file, the list of its tables, and a bind and a load per exchange
// table. A failure is thrown as one of the storage failures (exchange/storage_exceptions.h).
#pragma once

#include <functional>

#include "exchange/exchange_kinds.h"
#include "foundation/olist.h"
#include "platform/cstring.h"

class TDataStorage {
public:
    virtual ~TDataStorage() = default;

    // Prepares the file for an export (update: the export settings' update flag); 1 when ready.
    virtual int open(int update) = 0;
    // Ends the work on the file; 1.
    virtual int close() = 0;
    // Ends an export that failed: a storage that can take back what the export wrote leaves the
    // file as it was before the export; any other closes as close() does.
    virtual int abandon() { return close(); }
    // Opens an existing file for an import; 1 when open.
    virtual int openForRead() = 0;

    // Writes the record's row or rows, creating a table the file lacks; 1 when written. A refused
    // statement or a failure of the storage itself is thrown as a TStorageFailure*.
#define TV_EXCHANGE_PUT(Record) virtual int put(Record* record) = 0;
    TV_EXCHANGE_PUT_RECORDS(TV_EXCHANGE_PUT)
#undef TV_EXCHANGE_PUT

    // Finds among the loaded rows the one that belongs to the record, copies its values into the
    // record and has the record write them into its chart object; 1 when found, 0 when not.
    // Continuous arrivals come as plain SArrivalInfo records of type "Continuous".
#define TV_EXCHANGE_GET(Record) virtual int get(Record* record) = 0;
    TV_EXCHANGE_GET_RECORDS(TV_EXCHANGE_GET)
#undef TV_EXCHANGE_GET

    // Hands each row the last load of the table brought in to `each`, in file order (none when
    // the table was not loaded).
    virtual void forEachLoadedRow(tv::exchange::TableId table, const std::function<void(const SInfo&)>& each) = 0;

    // The names of the tables the open file holds; the list lives as long as the storage.
    virtual OLIST<CString>& tables() = 0;

    // bind(table, 1) runs the table's SELECT and binds its columns (the rows of an earlier load
    // are dropped), bind(table, 0) releases them; load reads every row into the table's row list.
    // Each gives 0 when the file has no such table.
    virtual int bind(tv::exchange::TableId table, int on) = 0;
    virtual int load(tv::exchange::TableId table) = 0;

    // What the work so far could not carry over as it stands, one line each, in the order met: a
    // text cut to its column (on export or import), the rows of an arrival that could not be
    // updated. The engine reports them when the export or import ends and calls it incomplete.
    virtual const OLIST<CString>& problems() = 0;
};
