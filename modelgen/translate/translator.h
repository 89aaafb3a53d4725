// TRANSLATOR: turns a chart, with the subcharts its activities name, into the elements of one
// MODEL through a fixed sequence of passes over the chart's symbols, and has the model write its
// file. ROOT_TRANSLATOR drives a run on the top chart; each subchart file has a CHILD_TRANSLATOR
// that the root's passes reach through the subchart activities. The visits of each symbol kind
// live in translator_<kind>.cpp (nodes, arrivals, order signals, routings, resource
// connections, general options); the translation objects the visits attach to symbols are the
// TRN_ classes of trn_*.h; subcharts, builtin_elements and the rest serve them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "chart/chart_exceptions.h"
#include "chart/visitor.h"
#include "foundation/plist.h"
#include "modelgen/translate/trans_common.h"
#include "platform/cstring.h"

class MLOGIC;
class MODEL;
class QV_ELEMENT;
class QV_PROCESS;
class TRN_CONN;
class TRN_SUBCHART;

// A chart fault found deep in a translation step: only a message; the translator's error
// wrapping turns it into an xTransInternal naming chart, shape, pass and stage.
class xCString {
public:
    explicit xCString(const char* text) : text(text ? text : "") {}
    virtual ~xCString() = default;

    CString text;
};

// A fault of the user's chart found by the translation.
class xTransUser : public xChartUser {
public:
    xTransUser(SYMBOL* symbol, const char* message) : xChartUser(symbol, message, "Tallyvorence") {}
};

// A failure of the translation itself, with where it happened.
class xTransInternal : public xChartInternal {
public:
    // A null pass or stage name is kept as "<unknown>".
    xTransInternal(SYMBOL* symbol, const char* message, const char* chartPath, const char* passName,
                   const char* stageName);
    // "Error: ...\n\nChart: ...\nSymbol: ...\nPass: ...\nStage: ..." in the host's box.
    void Report() const override;
    // The text Report shows.
    CString ReportText() const;

    CString chartPath;
    const char* passName;
    const char* stageName;
};

class xTransAssert : public xChartInternal {
public:
    using xChartInternal::xChartInternal;
};

// ' ', '-', '(', ')' and '.' become '_', in place; the length is kept.
void NormalizeName(CString& name);

class TRANSLATOR : public VISITOR {
public:
    enum Pass { PASS_INIT = 0, PASS_STANDARD = 1, PASS_NODES = 2, PASS_MAPPING = 3, PASS_CONNECTIONS = 4,
                PASS_USER = 5, PASS_WRITE = 6 };

    TRANSLATOR(TRN_SUBCHART* parentSubchart, ACTIVITY_NODE* subchartSymbol, const CString& mapName);
    // Deletes the translation objects the chart's symbols own and leaves every symbol without one.
    ~TRANSLATOR() override;
    TRANSLATOR(const TRANSLATOR&) = delete;
    TRANSLATOR& operator=(const TRANSLATOR&) = delete;

    // Overridden visits; the bodies of the node, connection, subchart and built-in visits live
    // in the files named above.
    int VisitSymbol(SYMBOL* symbol) override;
    int VisitNode(NODE* node) override;
    int VisitEntityNode(ENTITY_NODE* node) override;
    int VisitResourceNode(RESOURCE_NODE* node) override;
    int VisitPlaceNode(PLACE_NODE* node) override;
    int VisitActivityNode(ACTIVITY_NODE* node) override;
    int VisitStorageNode(STORAGE_NODE* node) override;
    int VisitConn(CONN* conn) override;
    int VisitArrival(ARRIVAL* arrival) override;
    int VisitContArv(CONT_ARV* arrival) override;
    int VisitPeriodicArv(PERIODIC_ARV* arrival) override;
    int VisitOrderedArv(ORDERED_ARV* arrival) override;
    int VisitSchedArv(SCHED_ARV* arrival) override;
    int VisitDailyArv(DAILY_ARV* arrival) override;
    int VisitRoute(ROUTE* route) override;
    int VisitPercentRtg(PERCENT_RTG* route) override;
    int VisitCreateRtg(CREATE_RTG* route) override;
    int VisitAttachRtg(ATTACH_RTG* route) override;
    int VisitDetachRtg(DETACH_RTG* route) override;
    int VisitMergeRtg(MERGE_RTG* route) override;
    int VisitConditionalRtg(CONDITIONAL_RTG* route) override;
    int VisitPickupRtg(PICKUP_RTG* route) override;
    int VisitOrderedRtg(ORDERED_RTG* route) override;
    int VisitAlternateRtg(ALTERNATE_RTG* route) override;
    int VisitRenegeRtg(RENEGE_RTG* route) override;
    int VisitElseRtg(ELSE_RTG* route) override;
    int VisitResourceConn(RESOURCE_CONN* conn) override;
    int VisitGetFreeRes(GET_FREE_RES* conn) override;
    int VisitGetKeepRes(GET_KEEP_RES* conn) override;
    int VisitFreeRes(FREE_RES* conn) override;
    int VisitAlternateRes(ALTERNATE_RES* conn) override;
    int VisitOrderSig(ORDER_SIG* signal) override;
    // The destination statements, at the current place, of an attach or pickup routing of
    // another chart level that the connection mapping ended there.
    void TranslateCrossingIn(CONN* conn);

    // Pass 0: every symbol of the chart accepts the translator, then the resource connections
    // find their targets (every object exists by then).
    virtual void VisitAllSymbols();

    // The whole run on the top chart.
    void Translate(CHART* chart);
    void TranslateGeneralOptions(GENERAL_OPTIONS& options);
    void CreateStandardElements(int part);
    void TranslateNodes();
    void MapConnections();
    void TranslateConnections();
    void TranslateUserElements();
    void WriteModel();

    // Built-in elements, subroutines, the chart's own variables and attributes.
    void CreateBuiltInEntity();
    void CreateExitElements();
    void CreateBuiltInVariables();
    void CreateBuiltInAttributes();
    void CreateBuiltInArrays();
    void CreateBuiltInMacros();
    void CreateBuiltInSubroutines();
    void AddChartVariables();
    void AddChartAttributes();
    // One macro per descriptor of a descriptive attribute's or variable's list.
    void AddDescriptorMacros(CString list);

    // Shared helpers of the visits.
    // Asked of most fields of every shape: inline, read in place as a comparison of the C text
    // with "0" reads it.
    static bool IsSet(const CString& text) {
        const char* at = text.c_str();
        return !text.IsEmpty() && !(at[0] == '0' && at[1] == '\0');
    }
    // Most values are whole numbers ("100"): read inline without strtod, to the same value.
    static double ToDouble(const CString& text) {
        const std::string& digits = text.str();
        if (digits.empty() || digits.size() > 9) return ParsedDouble(text);
        std::int32_t value = 0;
        for (char c : digits) {
            if (c < '0' || c > '9') return ParsedDouble(text);
            value = value * 10 + (c - '0');
        }
        return value;
    }
    // The text as strtod reads it.
    static double ParsedDouble(const CString& text);
    void AddElement(QV_ELEMENT* element);
    // The model's initialization logic.
    MLOGIC& InitLogic();
    // The element number of the entity of that name (letter case aside), 0 when none.
    std::uint16_t FindEntityNumber(CString name);
    // Makes an entity element for a set name that has none yet.
    void EnsureEntity(const CString& name);
    // The named connection of this chart with conn's symbol name (and that source when given).
    TRN_CONN* FindNamedConn(TRN_CONN* conn, SYMBOL* source);

    ACTIVITY_NODE* GetSubchartSymbol() const { return subchartSymbol; }
    void SetIndex(int value);
    void SetIndexValue(int value) { index = value; }
    int GetIndex() const { return index; }
    const CString& GetIndexText() const { return indexText; }
    void SetInstance(int value) { instance = value; }
    int GetInstance() const { return instance; }
    bool IsFirstInstance() const { return instance == 1; }
    void ArmFirstRouting();
    // True when the routing about to join holder starts a new block: the first routing of the
    // pass, and in a later use the first routing each process gets in it (each use's routings
    // at a place form the block its routing-block statement selects).
    bool TakeFirstRouting(const QV_PROCESS* holder);
    void SetSelectedInstance(int value) { selectedInstance = value; }
    int GetSelectedInstance() const { return selectedInstance; }
    // The texts of the current pass and stage; null for a stage without a name.
    const char* GetPassName() const;
    const char* GetStageName() const;
    static const char* PassName(int pass);
    static const char* StageName(int stage);
    TRANS_COMMON& GetCommon() const { return TRANS_COMMON::Get(); }
    CHART* GetChart() const { return chart; }
    void SetChart(CHART* translated) { chart = translated; }

    RLIST<ENTITY_NODE> entities;
    RLIST<RESOURCE_NODE> resources;
    RLIST<PLACE_NODE> places;
    // The places that stand for a subchart use: the only ones with work in passes 3 and 5.
    RLIST<PLACE_NODE> subchartUses;
    RLIST<CONN> namedConns;
    // The resource connections met in pass 0, in chart order: they find their targets after it.
    RLIST<RESOURCE_CONN> resourceConns;
    TRN_SUBCHART* parentSubchart;
    ACTIVITY_NODE* subchartSymbol;
    CString indexText;
    int index = 0;
    int instance = 0;
    CHART* chart = nullptr;
    SYMBOL* current = nullptr;
    CString mapName;
    int pass = 0;
    int stage = 0;
    std::uint8_t firstRoutingPending = 0;
    // The processes that got a routing in this pass of a later use.
    std::vector<const QV_PROCESS*> blocksOpened;
    int selectedInstance = 1;
    int graphicCount = 20;
    // Set once DestroyTranslationObjects has left every symbol without an object.
    bool objectsDestroyed = false;

protected:
    // Steps of the run inside the error wrapping.
    void RunPasses();
    // The translator of the chart that holds the activity of this subchart's current use.
    TRANSLATOR* ChartAround() const;
    // Passes 3 and 5 at the places: only the subchart uses have work there.
    void AcceptSubchartUses();
    // Makes the resource connections of the chart find their targets.
    void ResolveResourceConns();
    // After the mapping: refuses a routing that leaves a subchart activity and that no routing
    // inside took up, and what hangs on a routing that another level took over.
    void RefuseConnectionsLostAcrossLevels();
    // Deletes the objects the chart's symbols own; every symbol is left without one.
    void DestroyTranslationObjects();
    // The symbol when it is one of this translator's chart, else null.
    SYMBOL* Selectable(SYMBOL* symbol);
    // An xTransInternal naming the current symbol, chart, pass and stage.
    xTransInternal InternalError(const char* message);
};

class ROOT_TRANSLATOR : public TRANSLATOR {
public:
    // One progress step, then the common state initialised for the model.
    explicit ROOT_TRANSLATOR(MODEL* model);
    // Resets the common state.
    ~ROOT_TRANSLATOR() override;

    int VisitChart(CHART* chart) override;
};

class CHILD_TRANSLATOR : public TRANSLATOR {
public:
    CHILD_TRANSLATOR(TRN_SUBCHART* parentSubchart, ACTIVITY_NODE* subchartSymbol, const CString& mapName)
        : TRANSLATOR(parentSubchart, subchartSymbol, mapName) {}
};
