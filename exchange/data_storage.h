// TDataStorage: the storage interface through which the export engine writes a chart's exchange
// records into an exchange file and reads them back: one put and one get per record kind, the
// opening and closing of the file, the list of its tables, a bind and a load per exchange table,
// and the statement services the tables read through.
#pragma once

#include <cstdint>
#include <functional>

#include "foundation/olist.h"
#include "platform/cstring.h"
#include "platform/odbc/odbc.h"

class SInfo;
class SOptionsInfo;
class SExternalFilesInfo;
class SScenariosInfo;
class SScenParamInfo;
class SActivityInfo;
class SEntityInfo;
class SResourceInfo;
class SStorageInfo;
class SArrivalInfo;
class SContArvInfo;
class SPeriodicArvInfo;
class SOrderedArvInfo;
class SSchedArvInfo;
class SDailyArvInfo;
class SRoutingInfo;
class SAttachRtgInfo;
class SConditionalRtgInfo;
class SCreateRtgInfo;
class SDetachRtgInfo;
class SElseRtgInfo;
class SOrderedRtgInfo;
class SPercentageRtgInfo;
class SPickupRtgInfo;
class SRenegeRtgInfo;

namespace tv::exchange {
enum class TableId;
}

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

    // Writes the record's row or rows, creating a table the file lacks; 1 when written. A
    // database failure is thrown as a TSqlException*, a failure of the storage itself as a
    // TDataStorageException*.
    virtual int put(SOptionsInfo* record) = 0;
    virtual int put(SExternalFilesInfo* record) = 0;
    virtual int put(SScenariosInfo* record) = 0;
    virtual int put(SScenParamInfo* record) = 0;
    virtual int put(SActivityInfo* record) = 0;
    virtual int put(SEntityInfo* record) = 0;
    virtual int put(SResourceInfo* record) = 0;
    virtual int put(SStorageInfo* record) = 0;
    virtual int put(SContArvInfo* record) = 0;
    virtual int put(SPeriodicArvInfo* record) = 0;
    virtual int put(SOrderedArvInfo* record) = 0;
    virtual int put(SSchedArvInfo* record) = 0;
    virtual int put(SDailyArvInfo* record) = 0;
    virtual int put(SAttachRtgInfo* record) = 0;
    virtual int put(SConditionalRtgInfo* record) = 0;
    virtual int put(SCreateRtgInfo* record) = 0;
    virtual int put(SDetachRtgInfo* record) = 0;
    virtual int put(SElseRtgInfo* record) = 0;
    virtual int put(SOrderedRtgInfo* record) = 0;
    virtual int put(SPercentageRtgInfo* record) = 0;
    virtual int put(SPickupRtgInfo* record) = 0;
    virtual int put(SRenegeRtgInfo* record) = 0;

    // Finds among the loaded rows the one that belongs to the record, copies its values into the
    // record and has the record write them into its chart object; 1 when found, 0 when not.
    // Continuous arrivals come as plain SArrivalInfo records of type "Continuous".
    virtual int get(SOptionsInfo* record) = 0;
    virtual int get(SExternalFilesInfo* record) = 0;
    virtual int get(SScenariosInfo* record) = 0;
    virtual int get(SActivityInfo* record) = 0;
    virtual int get(SEntityInfo* record) = 0;
    virtual int get(SResourceInfo* record) = 0;
    virtual int get(SStorageInfo* record) = 0;
    virtual int get(SArrivalInfo* record) = 0;
    virtual int get(SPeriodicArvInfo* record) = 0;
    virtual int get(SOrderedArvInfo* record) = 0;
    virtual int get(SSchedArvInfo* record) = 0;
    virtual int get(SDailyArvInfo* record) = 0;
    virtual int get(SAttachRtgInfo* record) = 0;
    virtual int get(SConditionalRtgInfo* record) = 0;
    virtual int get(SCreateRtgInfo* record) = 0;
    virtual int get(SDetachRtgInfo* record) = 0;
    virtual int get(SElseRtgInfo* record) = 0;
    virtual int get(SOrderedRtgInfo* record) = 0;
    virtual int get(SPercentageRtgInfo* record) = 0;
    virtual int get(SPickupRtgInfo* record) = 0;
    virtual int get(SRenegeRtgInfo* record) = 0;

    // Hands each row the last load of the table brought in to `each`, in file order (none when
    // the table was not loaded).
    virtual void forEachLoadedRow(tv::exchange::TableId table, const std::function<void(const SInfo&)>& each) = 0;

    // The names of the tables the open file holds; the list lives as long as the storage.
    virtual OLIST<CString>& tables() = 0;

    // bind(1) runs the table's SELECT and binds its columns (the rows of an earlier load are
    // dropped), bind(0) releases them; load reads every row into the table's row list. Each
    // gives 0 when the file has no such table.
    virtual int bindOptions(int on) = 0;
    virtual int loadOptions() = 0;
    virtual int bindExternalFiles(int on) = 0;
    virtual int loadExternalFiles() = 0;
    virtual int bindScenarios(int on) = 0;
    virtual int loadScenarios() = 0;
    virtual int bindScenParam(int on) = 0;
    virtual int loadScenParam() = 0;
    virtual int bindEntity(int on) = 0;
    virtual int loadEntity() = 0;
    virtual int bindActivity(int on) = 0;
    virtual int loadActivity() = 0;
    virtual int bindResource(int on) = 0;
    virtual int loadResource() = 0;
    virtual int bindStorage(int on) = 0;
    virtual int loadStorage() = 0;
    virtual int bindArrival(int on) = 0;
    virtual int loadArrival() = 0;
    virtual int bindArvPeriodic(int on) = 0;
    virtual int loadArvPeriodic() = 0;
    virtual int bindArvOrdered(int on) = 0;
    virtual int loadArvOrdered() = 0;
    virtual int bindArvScheduled(int on) = 0;
    virtual int loadArvScheduled() = 0;
    virtual int bindArvDailyPattern(int on) = 0;
    virtual int loadArvDailyPattern() = 0;
    virtual int bindRouting(int on) = 0;
    virtual int loadRouting() = 0;
    virtual int bindRtgPercentage(int on) = 0;
    virtual int loadRtgPercentage() = 0;
    virtual int bindRtgCreate(int on) = 0;
    virtual int loadRtgCreate() = 0;
    virtual int bindRtgAttach(int on) = 0;
    virtual int loadRtgAttach() = 0;
    virtual int bindRtgDetach(int on) = 0;
    virtual int loadRtgDetach() = 0;
    virtual int bindRtgConditional(int on) = 0;
    virtual int loadRtgConditional() = 0;
    virtual int bindRtgPickup(int on) = 0;
    virtual int loadRtgPickup() = 0;
    virtual int bindRtgRenege(int on) = 0;
    virtual int loadRtgRenege() = 0;

    // The statement the tables read through: made (0 when made; a failure throws), dropped,
    // a result column bound (0 when bound; a failure throws), and its handle (null when none).
    virtual int NewSQLBind() = 0;
    virtual void FreeSQLBind() = 0;
    virtual int BindCol(std::uint16_t column, short cType, void* buffer, tv::odbc::Len bufferLength,
                        tv::odbc::Len* indicator) = 0;
    virtual void CloseSQLBind() = 0;
    virtual tv::odbc::Handle GetSQLBind() = 0;

    // What the work so far could not carry over as it stands, one line each, in the order met: a
    // text cut to its column (on export or import), the rows of an arrival that could not be
    // updated. The engine reports them when the export or import ends and calls it incomplete.
    virtual const OLIST<CString>& problems() = 0;
};
