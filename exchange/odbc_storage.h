// TOdbcStorage: TDataStorage over ODBC. It owns the connection to one exchange file, the file's
// driver, the 21 exchange tables, the list of the tables the file holds and the one statement the
// tables read through. It creates a table on its first row, inserts or (in update mode) updates
// first, and on import finds the loaded row that belongs to each record.
#pragma once

#include <memory>
#include <vector>

#include "exchange/data_storage.h"
#include "exchange/exchange_table.h"
#include "exchange/export_work_file.h"
#include "exchange/odbc_driver.h"
#include "exchange/problem_log.h"
#include "exchange/table_descriptions.h"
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
    // The base rows of the arrival and routing kinds.
    int put(SArrivalInfo* record);
    int put(SRoutingInfo* record);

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
    // Ordered routings are read back like else routings: their Routing row, matched by Id.
    int get(SOrderedRtgInfo* record) override;
    int get(SPercentageRtgInfo* record) override;
    int get(SPickupRtgInfo* record) override;
    int get(SRenegeRtgInfo* record) override;

    OLIST<CString>& tables() override;
    void forEachLoadedRow(tv::exchange::TableId table, const std::function<void(const SInfo&)>& each) override;

    int bindOptions(int on) override { return bindTable(tv::exchange::TableId::Options, on); }
    int loadOptions() override { return loadTable(tv::exchange::TableId::Options); }
    int bindExternalFiles(int on) override { return bindTable(tv::exchange::TableId::ExternalFiles, on); }
    int loadExternalFiles() override { return loadTable(tv::exchange::TableId::ExternalFiles); }
    int bindScenarios(int on) override { return bindTable(tv::exchange::TableId::Scenarios, on); }
    int loadScenarios() override { return loadTable(tv::exchange::TableId::Scenarios); }
    int bindScenParam(int on) override { return bindTable(tv::exchange::TableId::ScenParam, on); }
    int loadScenParam() override { return loadTable(tv::exchange::TableId::ScenParam); }
    int bindEntity(int on) override { return bindTable(tv::exchange::TableId::Entity, on); }
    int loadEntity() override { return loadTable(tv::exchange::TableId::Entity); }
    int bindActivity(int on) override { return bindTable(tv::exchange::TableId::Activity, on); }
    int loadActivity() override { return loadTable(tv::exchange::TableId::Activity); }
    int bindResource(int on) override { return bindTable(tv::exchange::TableId::Resource, on); }
    int loadResource() override { return loadTable(tv::exchange::TableId::Resource); }
    int bindStorage(int on) override { return bindTable(tv::exchange::TableId::Storage, on); }
    int loadStorage() override { return loadTable(tv::exchange::TableId::Storage); }
    int bindArrival(int on) override { return bindTable(tv::exchange::TableId::Arrival, on); }
    int loadArrival() override { return loadTable(tv::exchange::TableId::Arrival); }
    int bindArvPeriodic(int on) override { return bindTable(tv::exchange::TableId::ArvPeriodic, on); }
    int loadArvPeriodic() override { return loadTable(tv::exchange::TableId::ArvPeriodic); }
    int bindArvOrdered(int on) override { return bindTable(tv::exchange::TableId::ArvOrdered, on); }
    int loadArvOrdered() override { return loadTable(tv::exchange::TableId::ArvOrdered); }
    int bindArvScheduled(int on) override { return bindTable(tv::exchange::TableId::ArvScheduled, on); }
    int loadArvScheduled() override { return loadTable(tv::exchange::TableId::ArvScheduled); }
    int bindArvDailyPattern(int on) override { return bindTable(tv::exchange::TableId::ArvDailyPattern, on); }
    int loadArvDailyPattern() override { return loadTable(tv::exchange::TableId::ArvDailyPattern); }
    int bindRouting(int on) override { return bindTable(tv::exchange::TableId::Routing, on); }
    int loadRouting() override { return loadTable(tv::exchange::TableId::Routing); }
    int bindRtgPercentage(int on) override { return bindTable(tv::exchange::TableId::RtgPercentage, on); }
    int loadRtgPercentage() override { return loadTable(tv::exchange::TableId::RtgPercentage); }
    int bindRtgCreate(int on) override { return bindTable(tv::exchange::TableId::RtgCreate, on); }
    int loadRtgCreate() override { return loadTable(tv::exchange::TableId::RtgCreate); }
    int bindRtgAttach(int on) override { return bindTable(tv::exchange::TableId::RtgAttach, on); }
    int loadRtgAttach() override { return loadTable(tv::exchange::TableId::RtgAttach); }
    int bindRtgDetach(int on) override { return bindTable(tv::exchange::TableId::RtgDetach, on); }
    int loadRtgDetach() override { return loadTable(tv::exchange::TableId::RtgDetach); }
    int bindRtgConditional(int on) override { return bindTable(tv::exchange::TableId::RtgConditional, on); }
    int loadRtgConditional() override { return loadTable(tv::exchange::TableId::RtgConditional); }
    int bindRtgPickup(int on) override { return bindTable(tv::exchange::TableId::RtgPickup, on); }
    int loadRtgPickup() override { return loadTable(tv::exchange::TableId::RtgPickup); }
    int bindRtgRenege(int on) override { return bindTable(tv::exchange::TableId::RtgRenege, on); }
    int loadRtgRenege() override { return loadTable(tv::exchange::TableId::RtgRenege); }

    int NewSQLBind() override;
    void FreeSQLBind() override;
    int BindCol(std::uint16_t column, short cType, void* buffer, tv::odbc::Len bufferLength,
                tv::odbc::Len* indicator) override;
    void CloseSQLBind() override { FreeSQLBind(); }
    tv::odbc::Handle GetSQLBind() override { return statement_; }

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
    int bindTable(tv::exchange::TableId id, int on);
    int loadTable(tv::exchange::TableId id);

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
