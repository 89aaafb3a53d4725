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

    OLIST<CString>& tables() override;
    void forEachLoadedRow(tv::exchange::TableId table, const std::function<void(const SInfo&)>& each) override;

    int bindOptions(int on) override { return Bind("General_Options", on); }
    int loadOptions() override { return Load("General_Options"); }
    int bindExternalFiles(int on) override { return Bind("External_Files", on); }
    int loadExternalFiles() override { return Load("External_Files"); }
    int bindScenarios(int on) override { return Bind("Scenarios", on); }
    int loadScenarios() override { return Load("Scenarios"); }
    int bindScenParam(int on) override { return Bind("ScenariosParameters", on); }
    int loadScenParam() override { return Load("ScenariosParameters", "Scenarios"); }
    int bindEntity(int on) override { return Bind("Entity", on); }
    int loadEntity() override { return Load("Entity"); }
    int bindActivity(int on) override { return Bind("Activity", on); }
    int loadActivity() override { return Load("Activity"); }
    int bindResource(int on) override { return Bind("Resource", on); }
    int loadResource() override { return Load("Resource"); }
    int bindStorage(int on) override { return Bind("Storage", on); }
    int loadStorage() override { return Load("Storage"); }
    int bindArrival(int on) override { return Bind("Arrival", on); }
    int loadArrival() override { return Load("Arrival"); }
    int bindArvPeriodic(int on) override { return Bind("Arrival_Periodic", on); }
    int loadArvPeriodic() override { return Load("Arrival_Periodic", "Arrival"); }
    int bindArvOrdered(int on) override { return Bind("Arrival_Ordered", on); }
    int loadArvOrdered() override { return Load("Arrival_Ordered", "Arrival"); }
    int bindArvScheduled(int on) override { return Bind("Arrival_Scheduled", on); }
    int loadArvScheduled() override { return Load("Arrival_Scheduled", "Arrival"); }
    int bindArvDailyPattern(int on) override { return Bind("Arrival_Daily_Pattern", on); }
    int loadArvDailyPattern() override { return Load("Arrival_Daily_Pattern", "Arrival"); }
    int bindRouting(int on) override { return Bind("Routing", on); }
    int loadRouting() override { return Load("Routing"); }
    int bindRtgPercentage(int on) override { return Bind("Routing_Percentage", on); }
    int loadRtgPercentage() override { return Load("Routing_Percentage", "Routing"); }
    int bindRtgCreate(int on) override { return Bind("Routing_Create", on); }
    int loadRtgCreate() override { return Load("Routing_Create", "Routing"); }
    int bindRtgAttach(int on) override { return Bind("Routing_Attach", on); }
    int loadRtgAttach() override { return Load("Routing_Attach", "Routing"); }
    int bindRtgDetach(int on) override { return Bind("Routing_Detach", on); }
    int loadRtgDetach() override { return Load("Routing_Detach", "Routing"); }
    int bindRtgConditional(int on) override { return Bind("Routing_Conditional", on); }
    int loadRtgConditional() override { return Load("Routing_Conditional", "Routing"); }
    int bindRtgPickup(int on) override { return Bind("Routing_Pickup", on); }
    int loadRtgPickup() override { return Load("Routing_Pickup", "Routing"); }
    int bindRtgRenege(int on) override { return Bind("Routing_Renege", on); }
    int loadRtgRenege() override { return Load("Routing_Renege", "Routing"); }

    int NewSQLBind() override { return 0; }
    void FreeSQLBind() override {}
    int BindCol(std::uint16_t, short, void*, tv::odbc::Len, tv::odbc::Len*) override { return 0; }
    void CloseSQLBind() override {}
    tv::odbc::Handle GetSQLBind() override { return nullptr; }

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
    int Bind(const std::string& table, int on);
    int Load(const std::string& table, const char* base = nullptr);
    // The rows the last load of the table brought in.
    const std::vector<SInfo*>& Loaded(const std::string& table) { return loaded[table]; }
    template <class Row, class Record>
    int Find(const std::string& table, Record* record);

    std::map<std::string, std::vector<SInfo*>> loaded;
    std::set<std::string> bound;
    OLIST<CString> tableNames;
};
