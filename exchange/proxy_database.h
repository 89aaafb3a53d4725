// TProxyDatabase: the storage the export and import commands make. It knows the file kind and the
// path, makes the ODBC storage with the driver that serves the kind when the file is opened,
// forwards every operation to it, skips records that carry no data, and deletes the ODBC storage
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

    int put(SOptionsInfo* record) override;
    int put(SExternalFilesInfo* record) override;
    int put(SScenariosInfo* record) override;
    int put(SScenParamInfo* record) override;
    int put(SActivityInfo* record) override;
    int put(SEntityInfo* record) override;
    int put(SResourceInfo* record) override;
    int put(SStorageInfo* record) override;
    int put(SContArvInfo* record) override;
    int put(SPeriodicArvInfo* record) override;
    int put(SOrderedArvInfo* record) override;
    int put(SSchedArvInfo* record) override;
    int put(SDailyArvInfo* record) override;
    int put(SAttachRtgInfo* record) override;
    int put(SConditionalRtgInfo* record) override;
    int put(SCreateRtgInfo* record) override;
    int put(SDetachRtgInfo* record) override;
    int put(SElseRtgInfo* record) override;
    int put(SOrderedRtgInfo* record) override;
    int put(SPercentageRtgInfo* record) override;
    int put(SPickupRtgInfo* record) override;
    int put(SRenegeRtgInfo* record) override;

    int get(SOptionsInfo* record) override;
    int get(SExternalFilesInfo* record) override;
    int get(SScenariosInfo* record) override;
    int get(SActivityInfo* record) override;
    int get(SEntityInfo* record) override;
    int get(SResourceInfo* record) override;
    int get(SStorageInfo* record) override;
    int get(SArrivalInfo* record) override;
    int get(SPeriodicArvInfo* record) override;
    int get(SOrderedArvInfo* record) override;
    int get(SSchedArvInfo* record) override;
    int get(SDailyArvInfo* record) override;
    int get(SAttachRtgInfo* record) override;
    int get(SConditionalRtgInfo* record) override;
    int get(SCreateRtgInfo* record) override;
    int get(SDetachRtgInfo* record) override;
    int get(SElseRtgInfo* record) override;
    int get(SOrderedRtgInfo* record) override;
    int get(SPercentageRtgInfo* record) override;
    int get(SPickupRtgInfo* record) override;
    int get(SRenegeRtgInfo* record) override;

    // An empty list of its own while no file is open.
    OLIST<CString>& tables() override;
    void forEachLoadedRow(tv::exchange::TableId table, const std::function<void(const SInfo&)>& each) override;

    int bindOptions(int on) override;
    int loadOptions() override;
    int bindExternalFiles(int on) override;
    int loadExternalFiles() override;
    int bindScenarios(int on) override;
    int loadScenarios() override;
    int bindScenParam(int on) override;
    int loadScenParam() override;
    int bindEntity(int on) override;
    int loadEntity() override;
    int bindActivity(int on) override;
    int loadActivity() override;
    int bindResource(int on) override;
    int loadResource() override;
    int bindStorage(int on) override;
    int loadStorage() override;
    int bindArrival(int on) override;
    int loadArrival() override;
    int bindArvPeriodic(int on) override;
    int loadArvPeriodic() override;
    int bindArvOrdered(int on) override;
    int loadArvOrdered() override;
    int bindArvScheduled(int on) override;
    int loadArvScheduled() override;
    int bindArvDailyPattern(int on) override;
    int loadArvDailyPattern() override;
    int bindRouting(int on) override;
    int loadRouting() override;
    int bindRtgPercentage(int on) override;
    int loadRtgPercentage() override;
    int bindRtgCreate(int on) override;
    int loadRtgCreate() override;
    int bindRtgAttach(int on) override;
    int loadRtgAttach() override;
    int bindRtgDetach(int on) override;
    int loadRtgDetach() override;
    int bindRtgConditional(int on) override;
    int loadRtgConditional() override;
    int bindRtgPickup(int on) override;
    int loadRtgPickup() override;
    int bindRtgRenege(int on) override;
    int loadRtgRenege() override;

    int NewSQLBind() override;
    void FreeSQLBind() override;
    int BindCol(std::uint16_t column, short cType, void* buffer, tv::odbc::Len bufferLength,
                tv::odbc::Len* indicator) override;
    void CloseSQLBind() override;
    tv::odbc::Handle GetSQLBind() override;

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
