// WRITE_VISITOR: moves a chart through its chart data file (".qvd"). One body per class lists
// that class's fields once; it is compiled for each direction (a writer and a reader with the
// same steps), so the field order is the same both ways.
// READ_VISITOR (read_visitor.h) is the same visitor opened for reading.
//
// Writing builds the file in memory; Commit stores it through a safe replacement, so a failed
// save leaves the previous file as it was. Reading takes the whole file into memory first and
// checks every count and length against what is left of the file and of the enclosing record.
#pragma once

#include <cstdint>
#include <memory>

#include "chart/chart_record_framing.h"
#include "chart/visitor.h"
#include "foundation/plist.h"
#include "platform/cstring.h"

class EntityNodeGraphic;
class RUN_TIME;
class LPOINT;
class LRECT;

class WRITE_VISITOR : public VISITOR {
public:
    // Writing (flag set): an empty file image, stored by Commit. With the flag clear nothing is
    // opened; READ_VISITOR then loads the file.
    WRITE_VISITOR(const char* fileName, int writingFlag);
    ~WRITE_VISITOR() override;
    WRITE_VISITOR(const WRITE_VISITOR&) = delete;
    WRITE_VISITOR& operator=(const WRITE_VISITOR&) = delete;

    // Writing: replaces the file with what was written. A CFileException* passes to the caller.
    void Commit();
    int IsWriting() const { return writing ? 1 : 0; }
    const CString& GetPath() const { return path; }
    // The bytes written so far (or the file being read).
    const std::vector<std::uint8_t>& GetImage() const;
    // Reading: the chart path the file was written with.
    const CString& GetStoredPath() const { return storedChartPath; }

    // Primitives, each moving one field in the visitor's direction. The visits themselves do
    // not go through these: each visit's fields are one body compiled once per direction (see
    // Writer and Reader below).
    void Long(std::int32_t& field);
    void Long(std::uint32_t& field);
    void Short(std::uint16_t& field);
    void Short(std::int16_t& field);
    void Byte(std::uint8_t& field);
    void String(CString& field);
    void TimeUnit(TIME_UNIT& field);
    void RunTime(RUN_TIME& field);
    void TimeAmPm(TIME_AMPM& field);
    void Point(LPOINT& field);
    void PointList(PLIST<LPOINT>& list);
    void RectBlock(LRECT& field);
    void GlobalBlock(EntityNodeGraphic& graphic);
    // An enumerated code: a value outside first..last read from the file becomes fallback.
    void Code(std::int32_t& field, std::int32_t first, std::int32_t last, std::int32_t fallback);

    // The version in effect: writing stores and writes current; reading reads the stored one.
    std::uint16_t SerializeVersion(std::uint16_t current);
    void WriteTypeTag(std::uint16_t type);
    std::uint16_t ReadTypeTag();
    // A new symbol read from the file; throws IOEXCEPTION for a kind without a class.
    SYMBOL* ReadSymbol();

    int VisitTimeUnit(TIME_UNIT* value) override;
    int VisitTimeAmPm(TIME_AMPM* value) override;
    int VisitChart(CHART* target) override;
    int VisitGeneralOptions(GENERAL_OPTIONS* options) override;
    int VisitGlibOptions(GLIB_OPTIONS* options) override;
    int VisitGlibInfo(GLIB_INFO* info) override;
    int VisitMapItem(MAP_ITEM* item) override;
    int VisitScenItem(SCEN_ITEM* item) override;
    int VisitParamItem(PARAM_ITEM* item) override;
    int VisitVariableItem(VARIABLE_ITEM* item) override;
    int VisitAttributeItem(ATTRIBUTE_ITEM* item) override;
    int VisitExtFile(EXT_FILE* item) override;
    int VisitSymbol(SYMBOL* symbol) override;
    int VisitNode(NODE* node) override;
    int VisitLinkNode(LINK_NODE* node) override;
    int VisitEntityNode(ENTITY_NODE* node) override;
    int VisitResourceNode(RESOURCE_NODE* node) override;
    int VisitActivityNode(ACTIVITY_NODE* node) override;
    int VisitStorageNode(STORAGE_NODE* node) override;
    int VisitConn(CONN* conn) override;
    int VisitUnknownConn(UNKNOWN_CONN* conn) override;
    int VisitArrival(ARRIVAL* conn) override;
    int VisitContArv(CONT_ARV* conn) override;
    int VisitPeriodicArv(PERIODIC_ARV* conn) override;
    int VisitOrderedArv(ORDERED_ARV* conn) override;
    int VisitSchedArv(SCHED_ARV* conn) override;
    int VisitDailyArv(DAILY_ARV* conn) override;
    int VisitRoute(ROUTE* conn) override;
    int VisitPercentRtg(PERCENT_RTG* conn) override;
    int VisitCreateRtg(CREATE_RTG* conn) override;
    int VisitAttachRtg(ATTACH_RTG* conn) override;
    int VisitDetachRtg(DETACH_RTG* conn) override;
    int VisitMergeRtg(MERGE_RTG* conn) override;
    int VisitConditionalRtg(CONDITIONAL_RTG* conn) override;
    int VisitPickupRtg(PICKUP_RTG* conn) override;
    int VisitOrderedRtg(ORDERED_RTG* conn) override;
    int VisitAlternateRtg(ALTERNATE_RTG* conn) override;
    int VisitRenegeRtg(RENEGE_RTG* conn) override;
    int VisitElseRtg(ELSE_RTG* conn) override;
    int VisitResourceConn(RESOURCE_CONN* conn) override;
    int VisitGetFreeRes(GET_FREE_RES* conn) override;
    int VisitGetKeepRes(GET_KEEP_RES* conn) override;
    int VisitFreeRes(FREE_RES* conn) override;
    int VisitAlternateRes(ALTERNATE_RES* conn) override;
    int VisitOrderSig(ORDER_SIG* conn) override;

protected:
    // The file's bytes, or null when the file could not be read (openProblem says why).
    std::unique_ptr<ChartRecordFraming> file;
    CString openProblem;

private:
    // The two directions of the fields' bodies (write_visitor.cpp): the writing one tests no
    // direction per field and holds the buffer in hand, not behind this visitor.
    class Writer;
    class Reader;
    // Calls step with this visitor's direction.
    template <class Step>
    void InDirection(Step&& step);
    template <class Object>
    int Visit(Object* object);
    template <class Object>
    void WriteFields(Object* object);

    // Writing always has its buffer; reading may not (openProblem then says why).
    ChartRecordFraming& File() {
        if (!file) NoFile();
        return *file;
    }
    [[noreturn]] void NoFile() const;

    bool writing;
    CString path;
    std::uint16_t version = 0;
    std::uint16_t typeTag = 0;
    CHART* chart = nullptr;
    CString storedChartPath;
};
