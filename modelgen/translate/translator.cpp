#include "modelgen/translate/translator.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

#include "chart/active_chart.h"
#include "chart/chart.h"
#include "chart/conn_symbols.h"
#include "chart/node_symbols.h"
#include "chart/route_symbols.h"
#include "foundation/list_exceptions.h"
#include "modelgen/model/model.h"
#include "modelgen/model/model_exceptions.h"
#include "modelgen/model/prefetch_lines.h"
#include "modelgen/model/qv_entity.h"
#include "modelgen/model/qv_general.h"
#include "modelgen/model/qv_graphic.h"
#include "modelgen/translate/logic_fragments.h"
#include "modelgen/translate/scoreboard.h"
#include "modelgen/translate/shifts.h"
#include "modelgen/translate/subcharts.h"
#include "modelgen/translate/trans_common.h"
#include "modelgen/translate/trn_resource_conn.h"
#include "modelgen/translate/trn_route.h"
#include "modelgen/translate/trn_subchart.h"
#include "platform/services/app_services.h"
#include "platform/cfile.h"

namespace {

// ' ', '(', ')', '-' and '.' lie within 15 of the space: one subtraction and a bit of a mask.
bool NeedsUnderscore(char c) {
    constexpr unsigned kMarked = 1u << (' ' - ' ') | 1u << ('(' - ' ') | 1u << (')' - ' ') | 1u << ('-' - ' ') |
                                 1u << ('.' - ' ');
    const unsigned offset = static_cast<unsigned char>(c) - static_cast<unsigned>(' ');
    return offset < 16 && ((kMarked >> offset) & 1u) != 0;
}

// From the first character that needs it on; apart, so that looking over a name that needs
// nothing (most) saves no registers.
[[gnu::noinline]] void UnderscoreFrom(CString& name, std::size_t i) {
    // The same bytes, writable: GetBuffer(0) neither grows nor moves them.
    char* const out = name.GetBuffer(0);
    const std::size_t n = name.str().size();
    for (; i < n; ++i) {
        if (NeedsUnderscore(out[i])) out[i] = '_';
    }
}

}  // namespace

void NormalizeName(CString& name) {
    // Every symbol's name passes here and few need a change: looked at in place first.
    const std::string& text = name.str();
    const char* const chars = text.data();
    const std::size_t n = text.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (NeedsUnderscore(chars[i])) return UnderscoreFrom(name, i);
    }
}

namespace {
const char* const kUnknown = "<unknown>";
const char* const kTranslationError = "A translation error occurred.";
}  // namespace

xTransInternal::xTransInternal(SYMBOL* symbol, const char* message, const char* path, const char* passText,
                               const char* stageText)
    : xChartInternal(symbol, message, "Translator Exception"),
      chartPath(path),
      passName(passText ? passText : kUnknown),
      stageName(stageText ? stageText : kUnknown) {}

CString xTransInternal::ReportText() const {
    CString text;
    text.Format("Error: %s\n\nChart: %s\nSymbol: %s\nPass: %s\nStage: %s", message.c_str(), chartPath.c_str(),
                symbolName.c_str(), passName, stageName);
    return text;
}

void xTransInternal::Report() const { ShowMessage(ReportText()); }

// ---------------------------------------------------------------------------------------------

TRANSLATOR::TRANSLATOR(TRN_SUBCHART* parent, ACTIVITY_NODE* activity, const CString& map)
    : parentSubchart(parent), subchartSymbol(activity), mapName(map) {}

TRANSLATOR::~TRANSLATOR() { DestroyTranslationObjects(); }

int TRANSLATOR::VisitSymbol(SYMBOL* symbol) {
    if (pass == PASS_INIT) NormalizeName(symbol->name);
    return 0;
}

namespace {

// The kind of shape that becomes a named model element, or null for one that makes none.
const char* NamedElementKind(NODE* node) {
    if (node->AsActivityNode()) return "An activity";
    if (node->AsStorageNode()) return "A storage";
    if (node->AsResourceNode()) return "A resource";
    if (node->AsEntityNode()) return "An entity";
    return nullptr;
}

// Unnamed, the shape's elements would get made-up names ("Location1") and its queues names
// that a second unnamed shape repeats ("_inQ").
void RefuseUnnamed(NODE* node) {
    const char* kind = NamedElementKind(node);
    if (!kind) return;
    // Looked at in place: every shape is asked.
    const std::string& name = node->name.str();
    if (name.find_first_not_of(" \t\n\r\v\f") != std::string::npos) return;
    CString text;
    text.Format("%s (shape id %lu) has no name.\nPlease give it a name.", kind,
                static_cast<unsigned long>(node->GetId()));
    throw xChartUser(node, text, "Tallyvorence");
}

}  // namespace

int TRANSLATOR::VisitNode(NODE* node) {
    VisitSymbol(node);
    if (pass == PASS_INIT) RefuseUnnamed(node);
    return 0;
}

int TRANSLATOR::VisitConn(CONN* conn) {
    VisitSymbol(conn);
    if (pass == PASS_INIT && IsSet(conn->name)) namedConns.Add(conn);
    return 0;
}

namespace {

// How many steps ahead a walk over a list of symbols asks for the lines it will read: at ten
// thousand shapes every symbol and object is cold, and one asked for early is on its way while
// the walk works on those before it. The symbol's own fields are asked for first; half as far
// ahead, where they have come, they tell the kind and the object of the symbol to ask for next.
constexpr std::uint32_t kSymbolsAhead = 8;
constexpr std::uint32_t kObjectsAhead = kSymbolsAhead / 2;
// The lines of an object that a visit reads first: its kind, state and lines.
constexpr std::size_t kObjectBytes = 4 * tv::kCacheLine;

// The helpers below that only ask for lines are forced inline: GCC finds such a function
// without effects and drops its calls, and the walks asked for nothing.
//
// The lines of a symbol's own fields: its kind, name, links, the pointer to its translation
// object, its type, chart and ownership of the object.
[[gnu::always_inline]] inline void PrefetchSymbol(const SYMBOL* symbol) { tv::PrefetchLines(symbol, sizeof(SYMBOL)); }

// The size of a symbol of that kind: a visit reads fields all over it.
std::size_t SymbolBytes(SYMBOL::SYMBOL_TYPE type) {
    switch (type) {
        case SYMBOL::ST_ENTITY_NODE: return sizeof(ENTITY_NODE);
        case SYMBOL::ST_ACTIVITY_NODE: return sizeof(ACTIVITY_NODE);
        case SYMBOL::ST_STORAGE_NODE: return sizeof(STORAGE_NODE);
        case SYMBOL::ST_RESOURCE_NODE: return sizeof(RESOURCE_NODE);
        case SYMBOL::ST_CONT_ARV: return sizeof(CONT_ARV);
        case SYMBOL::ST_PERIODIC_ARV: return sizeof(PERIODIC_ARV);
        case SYMBOL::ST_ORDERED_ARV: return sizeof(ORDERED_ARV);
        case SYMBOL::ST_SCHED_ARV: return sizeof(SCHED_ARV);
        case SYMBOL::ST_DAILY_ARV: return sizeof(DAILY_ARV);
        case SYMBOL::ST_PERCENT_RTG: return sizeof(PERCENT_RTG);
        case SYMBOL::ST_CREATE_RTG: return sizeof(CREATE_RTG);
        case SYMBOL::ST_ATTACH_RTG: return sizeof(ATTACH_RTG);
        case SYMBOL::ST_DETACH_RTG: return sizeof(DETACH_RTG);
        case SYMBOL::ST_MERGE_RTG: return sizeof(MERGE_RTG);
        case SYMBOL::ST_CONDITIONAL_RTG: return sizeof(CONDITIONAL_RTG);
        case SYMBOL::ST_PICKUP_RTG: return sizeof(PICKUP_RTG);
        case SYMBOL::ST_ORDERED_RTG: return sizeof(ORDERED_RTG);
        case SYMBOL::ST_ALTERNATE_RTG: return sizeof(ALTERNATE_RTG);
        case SYMBOL::ST_RENEGE_RTG: return sizeof(RENEGE_RTG);
        case SYMBOL::ST_ELSE_RTG: return sizeof(ELSE_RTG);
        case SYMBOL::ST_GET_KEEP_RES: return sizeof(GET_KEEP_RES);
        case SYMBOL::ST_GET_FREE_RES: return sizeof(GET_FREE_RES);
        case SYMBOL::ST_FREE_RES: return sizeof(FREE_RES);
        case SYMBOL::ST_ALTERNATE_RES: return sizeof(ALTERNATE_RES);
        case SYMBOL::ST_ORDER_SIG: return sizeof(ORDER_SIG);
        default: return sizeof(SYMBOL);
    }
}

// What a visit of the symbol reads: the rest of the symbol and the first lines of its object.
[[gnu::always_inline]] inline void PrefetchForVisit(const SYMBOL* symbol) {
    const std::size_t bytes = SymbolBytes(symbol->GetType());
    const char* rest = reinterpret_cast<const char*>(symbol) + sizeof(SYMBOL);
    if (bytes > sizeof(SYMBOL)) tv::PrefetchLines(rest, bytes - sizeof(SYMBOL));
    if (symbol->trnObject) tv::PrefetchLines(symbol->trnObject, kObjectBytes);
}

// The walk at step i of items[0..count) that visits each symbol asks for the own fields of the
// symbol kSymbolsAhead on and for all that a visit reads of the one kObjectsAhead on.
template <class T>
[[gnu::always_inline]] inline void PrefetchAhead(T* const* items, std::uint32_t count, std::uint32_t i) {
    if (i + kSymbolsAhead < count && items[i + kSymbolsAhead]) PrefetchSymbol(items[i + kSymbolsAhead]);
    if (i + kObjectsAhead < count && items[i + kObjectsAhead]) PrefetchForVisit(items[i + kObjectsAhead]);
}

// The teardown's walk reads of each symbol only its object and ownership, and of an object only
// the one it deletes.
[[gnu::always_inline]] inline void PrefetchTeardownAhead(SYMBOL* const* items, std::uint32_t count, std::uint32_t i) {
    if (i + kSymbolsAhead < count && items[i + kSymbolsAhead]) __builtin_prefetch(&items[i + kSymbolsAhead]->trnObject);
    if (i + kObjectsAhead >= count || !items[i + kObjectsAhead]) return;
    const SYMBOL* ahead = items[i + kObjectsAhead];
    if (ahead->trnObject && ahead->OwnsTrnObject()) __builtin_prefetch(ahead->trnObject);
}

// Room for every shape of the chart at once: grown a tenth at a time, a list of thousands of
// shapes is copied over and over. The new slots are left unfilled: a list reads only below its
// count, and Add writes each slot before that.
template <class T>
void MakeRoomFor(RLIST<T>& list, std::uint32_t count) {
    if (list.capacity > count) return;
    if (count == UINT32_MAX) throw new X_LIST_OVERFLOW;
    const std::uint32_t slots = count + 1;
    if (static_cast<std::uint64_t>(slots) > SIZE_MAX / sizeof(T*)) throw new X_LIST_NOMEM;
    T** fresh = new (std::nothrow) T*[slots];
    if (!fresh) throw new X_LIST_NOMEM;
    if (list.count) std::memcpy(fresh, list.items, list.count * sizeof(T*));
    delete[] list.items;
    list.items = fresh;
    list.capacity = slots;
}

}  // namespace

void TRANSLATOR::VisitAllSymbols() {
    SetCurrentRewriteRules(GetCommon().findList);
    pass = PASS_INIT;
    stage = 0;
    const std::uint32_t shapes = chart->GetSymbolCount();
    MakeRoomFor(entities, shapes);
    MakeRoomFor(resources, shapes);
    MakeRoomFor(places, shapes);
    MakeRoomFor(namedConns, shapes);
    for (std::uint32_t i = 0; i < chart->GetSymbolCount(); ++i) {
        PrefetchAhead(chart->symbols.items, chart->GetSymbolCount(), i);
        current = chart->GetSymbol(i);
        current->Accept(*this);
    }
    ResolveResourceConns();
}

void TRANSLATOR::ResolveResourceConns() {
    // Those pass 0 listed, not every shape of the chart looked at again.
    for (std::uint32_t i = 0; i < resourceConns.GetCount(); ++i) {
        RESOURCE_CONN* symbol = resourceConns.GetAt(i);
        TRN_SYMBOL* object = TrnOf(symbol);
        TRN_RESOURCE_CONN* conn = object ? object->AsResourceConn() : nullptr;
        if (!conn) continue;
        current = symbol;
        conn->ResolveTarget();
    }
}

namespace {

// The lines of a place that its connection pass visits, asked for a few places ahead in two
// steps: the lines' own fields two places on (the place's object has come by then), their objects
// one place on (where the lines have come).
constexpr std::uint32_t kLinesAhead = 2;
constexpr std::uint32_t kLineObjectsAhead = 1;
constexpr std::uint32_t kFewLines = 8;

[[gnu::always_inline]] inline const TRN_CONN_LIST* LinesOf(const SYMBOL* node) {
    const TRN_SYMBOL* object = TrnOf(node);
    return object && object->conns.GetCount() <= kFewLines ? &object->conns : nullptr;
}

template <class T>
[[gnu::always_inline]] inline void PrefetchLinesAhead(T* const* items, std::uint32_t count, std::uint32_t i) {
    if (i + kLinesAhead < count && items[i + kLinesAhead]) {
        if (const TRN_CONN_LIST* lines = LinesOf(items[i + kLinesAhead])) {
            for (std::uint32_t k = 0; k < lines->GetCount(); ++k) __builtin_prefetch(lines->Items()[k]);
        }
    }
    if (i + kLineObjectsAhead < count && items[i + kLineObjectsAhead]) {
        if (const TRN_CONN_LIST* lines = LinesOf(items[i + kLineObjectsAhead])) {
            for (std::uint32_t k = 0; k < lines->GetCount(); ++k) {
                if (SymbolTranslation* object = lines->Items()[k]->trnObject) __builtin_prefetch(object);
            }
        }
    }
}

// Lets every listed node whose object is active accept the translator.
template <class T>
void AcceptActive(TRANSLATOR& translator, RLIST<T>& nodes) {
    const bool lines = translator.pass == TRANSLATOR::PASS_CONNECTIONS;
    for (std::uint32_t i = 0; i < nodes.GetCount(); ++i) {
        PrefetchAhead(nodes.items, nodes.GetCount(), i);
        if (lines) PrefetchLinesAhead(nodes.items, nodes.GetCount(), i);
        T* node = nodes.GetAt(i);
        TRN_SYMBOL* object = TrnOf(node);
        if (!object || !object->IsActive()) continue;
        translator.current = node;
        node->Accept(translator);
    }
}

}  // namespace

void TRANSLATOR::TranslateNodes() {
    pass = PASS_NODES;
    stage = 1;
    AcceptActive(*this, entities);
    stage = 2;
    AcceptActive(*this, resources);
    stage = 3;
    AcceptActive(*this, places);
}

void TRANSLATOR::MapConnections() {
    pass = PASS_MAPPING;
    for (std::uint32_t i = 0; i < namedConns.GetCount(); ++i) {
        CONN* conn = namedConns.GetAt(i);
        current = conn;
        TRN_SYMBOL* object = TrnOf(conn);
        TRN_CONN* t = object ? object->AsConn() : nullptr;
        if (!t) continue;
        if (t->AsRoute() && parentSubchart && t->MapToParent(this, ChartAround(), index, instance)) continue;
        // A routing that an earlier use joined to the chart around goes on from its own end.
        SYMBOL* dest = t->OwnDest();
        if (!dest) continue;
        TRN_SYMBOL* destObject = TrnOf(dest);
        if (!destObject) {
            CString text;
            text.Format("Invalid connection %s:\n\nA named connection cannot end at a link shape.", conn->name.c_str());
            throw xTransUser(conn, text);
        }
        if (TRN_SUBCHART* subchart = destObject->AsSubchart()) {
            t->MapIntoSubchart(subchart->child,
                               GetCommon().subcharts->FindInstance(dest->AsActivityNode(), subchart->index));
        }
    }
    stage = 3;
    AcceptSubchartUses();
    if (parentSubchart) return;
    SubchartTable& table = *GetCommon().subcharts;
    // Without subcharts no routing is switched off or leaves a subchart use: nothing to refuse,
    // and every shape is not looked at again to find that out.
    if (table.GetSubchartCount() == 0) return;
    // Every use of every subchart has been joined by now: a use on one level may switch off a
    // connection of a subchart whose own mapping ran before it.
    RefuseConnectionsLostAcrossLevels();
    for (std::uint32_t i = 0; i < table.subcharts.GetCount(); ++i) {
        TRN_SUBCHART* subchart = table.subcharts.GetAt(i)->GetTrn();
        if (subchart && subchart->child) subchart->child->RefuseConnectionsLostAcrossLevels();
    }
}

TRANSLATOR* TRANSLATOR::ChartAround() const {
    // A subchart may be used on several chart levels: each use is joined to the level that holds it.
    TRANSLATOR* user = GetCommon().subcharts->FindUser(index, instance);
    return user ? user : parentSubchart->parent;
}

void TRANSLATOR::TranslateConnections() {
    pass = PASS_CONNECTIONS;
    ArmFirstRouting();
    stage = 1;
    AcceptActive(*this, entities);
    stage = 3;
    AcceptActive(*this, places);
    current = nullptr;
}

void TRANSLATOR::TranslateUserElements() {
    pass = PASS_USER;
    AddChartVariables();
    AddChartAttributes();
    stage = 3;
    AcceptSubchartUses();
}

void TRANSLATOR::AcceptSubchartUses() {
    // The other places are not visited again; an error after the walk still names the place
    // that a visit of every place would have left current at, the last active one.
    SYMBOL* last = current;
    for (std::uint32_t i = places.GetCount(); i-- > 0;) {
        TRN_SYMBOL* object = TrnOf(places.GetAt(i));
        if (object && object->IsActive()) {
            last = places.GetAt(i);
            break;
        }
    }
    AcceptActive(*this, subchartUses);
    current = last;
}

void TRANSLATOR::WriteModel() {
    pass = PASS_WRITE;
    stage = 0;
    GetCommon().model->Write();
}

namespace {

const char* ScoreboardFactor(int unit) {
    switch (unit) {
        case 1: return "1/60";
        case 2: return "1/(60*24)";
        default: return "1";  // minutes, also for a value the options page never offers
    }
}

const char* ModelUnitFactorSuffix(int modelUnit) {
    switch (modelUnit) {
        case GENERAL_OPTIONS::MODEL_SECONDS: return "/60";
        case GENERAL_OPTIONS::MODEL_HOURS: return "*60";
        case GENERAL_OPTIONS::MODEL_DAYS: return "*(60*24)";
        default: return "";
    }
}

}  // namespace

void TRANSLATOR::CreateStandardElements(int part) {
    pass = PASS_STANDARD;
    MLOGIC& init = InitLogic();
    if (part == 0) {
        init << "ACTIVATE AnimationControl()" << kLineMarker << "ANIMATE 100" << kLineMarker;
        CHART* active = tv::ActiveChart();
        const GENERAL_OPTIONS& unitOptions = active ? active->options : chart->options;
        init << "ScoreBoardTimeFactor = " << ScoreboardFactor(chart->options.scoreboardUnit)
             << ModelUnitFactorSuffix(unitOptions.GetModelUnit()) << kLineMarker;
        stage = 4;
        CreateBuiltInEntity();
        stage = 5;
        CreateExitElements();
        return;
    }
    stage = 6;
    CreateBuiltInVariables();
    stage = 7;
    CreateBuiltInAttributes();
    stage = 8;
    CreateBuiltInArrays();
    stage = 9;
    CreateBuiltInMacros();
    stage = 10;
    CreateBuiltInSubroutines();
    GetCommon().shiftAssignment->AddShiftsToModel();
    stage = 11;
    SCOREBOARD scoreboard(GetCommon().model, GetCommon().entityElements, chart->options.GetScoreboardUnitName());
    scoreboard.Build(LPOINT(1, 1), chart->options.showScoreboard == 0 ? 1 : 0, 12);
    InitLogic() << "ACTIVATE ResetStatsAfterWarmup()" << kLineMarker;
}

// ---------------------------------------------------------------------------------------------

double TRANSLATOR::ParsedDouble(const CString& text) { return std::strtod(text.c_str(), nullptr); }

void TRANSLATOR::AddElement(QV_ELEMENT* element) { GetCommon().model->Add(element); }

MLOGIC& TRANSLATOR::InitLogic() { return GetCommon().model->GetGeneral()->initLogic; }

std::uint16_t TRANSLATOR::FindEntityNumber(CString name) {
    NormalizeName(name);
    RLIST<QV_ENTITY>& entityElements = GetCommon().entityElements;
    for (std::uint32_t i = 0; i < entityElements.GetCount(); ++i) {
        QV_ENTITY* entity = entityElements.GetAt(i);
        if (entity->GetName().CompareNoCase(name) == 0) return entity->index;
    }
    return 0;
}

void TRANSLATOR::EnsureEntity(const CString& name) {
    if (!IsSet(name) || FindEntityNumber(name) != 0) return;
    auto* entity = new QV_ENTITY(name, 2, 0);
    entity->AddGraphic(new QV_GRAPHIC(1, 50, 50));
    AddElement(entity);
    GetCommon().entityElements.Add(entity);
    InitLogic() << "Ent_Statistics[" << name << "] = 1" << kLineMarker;
}

TRN_CONN* TRANSLATOR::FindNamedConn(TRN_CONN* conn, SYMBOL* source) {
    for (std::uint32_t i = 0; i < namedConns.GetCount(); ++i) {
        CONN* candidate = namedConns.GetAt(i);
        if (candidate->name.CompareNoCase(conn->symbol->name) != 0) continue;
        TRN_SYMBOL* object = TrnOf(candidate);
        TRN_CONN* t = object ? object->AsConn() : nullptr;
        if (t && (!source || t->source == source)) return t;
    }
    return nullptr;
}

void TRANSLATOR::SetIndex(int value) {
    index = value;
    indexText.Format("%d", value);
}

void TRANSLATOR::ArmFirstRouting() {
    firstRoutingPending = 1;
    blocksOpened.clear();
}

bool TRANSLATOR::TakeFirstRouting(const QV_PROCESS* holder) {
    bool opens = firstRoutingPending != 0;
    firstRoutingPending = 0;
    if (!IsFirstInstance() && holder &&
        std::find(blocksOpened.begin(), blocksOpened.end(), holder) == blocksOpened.end()) {
        blocksOpened.push_back(holder);
        opens = true;
    }
    return opens;
}

const char* TRANSLATOR::PassName(int number) {
    static const char* const names[] = {"Initialization",         "Standard elements", "Node translation",
                                        "Connection mapping",     "Connection translation",
                                        "User Elements",          "Write model file"};
    return number >= 0 && number < 7 ? names[number] : nullptr;
}

const char* TRANSLATOR::StageName(int number) {
    static const char* const names[] = {"All symbols", "Entities",   "Resources", "Places",
                                        "Entities",    "Locations",  "Variables", "Attributes",
                                        "Arrays",      "Macros",     "Subroutines"};
    return number >= 0 && number < 11 ? names[number] : nullptr;
}

const char* TRANSLATOR::GetPassName() const { return PassName(pass); }

const char* TRANSLATOR::GetStageName() const { return StageName(stage); }

// ---------------------------------------------------------------------------------------------

void TRANSLATOR::Translate(CHART* translated) {
    AppServices& services = tv::Services();
    services.ProgressStep();
    chart = translated;
    chart->SetOrigin(LPOINT(0, 130));
    TRANS_COMMON& common = GetCommon();
    common.usedArea = chart->GetExtent();
    services.ProgressStep();
    common.subchartsEnabled = chart->options.disableSubprocesses == 0 ? 1 : 0;
    common.InitForChart(*chart);
    instance = 1;
    RunPasses();
}

SYMBOL* TRANSLATOR::Selectable(SYMBOL* symbol) {
    // Looked up rather than asked: the symbol may belong to a subchart, which is destroyed
    // before the error reaches the caller. A fault path only, so the scan costs nothing.
    for (std::uint32_t i = 0; symbol && i < chart->GetSymbolCount(); ++i) {
        if (chart->GetSymbol(i) == symbol) return symbol;
    }
    return nullptr;
}

namespace {

// The error with only a symbol of the top chart offered for selection; the id and name that
// it was made with travel in any case.
template <class E>
E Located(E error, SYMBOL* selectable) {
    error.symbol = selectable;
    return error;
}

}  // namespace

void TRANSLATOR::RunPasses() {
    try {
        tv::Services().ProgressStep();
        TranslateGeneralOptions(chart->options);
        VisitAllSymbols();
        graphicCount = GetCommon().graphicCount;
        tv::Services().ProgressStep();
        MapConnections();
        CreateStandardElements(0);
        tv::Services().ProgressStep();
        TranslateNodes();
        tv::Services().ProgressStep();
        TranslateConnections();
        CreateStandardElements(1);
        tv::Services().ProgressStep();
        TranslateUserElements();
        WriteModel();
    } catch (const xCString& error) {
        throw InternalError(error.text);
    } catch (const xChartBase& error) {
        xChartBase copy = error;
        throw Located(copy, Selectable(error.symbol));
    } catch (const xDuplicateName& error) {
        throw Located(xChartUser(current, error.UserText(), "Tallyvorence"), Selectable(current));
    } catch (const xMODEL& error) {
        throw InternalError(error.text);
    } catch (X_BASE* error) {
        delete error;
        throw InternalError(kTranslationError);
    } catch (CFileException* error) {
        delete error;
        throw InternalError(kTranslationError);
    } catch (...) {
        throw InternalError(kTranslationError);
    }
}

xTransInternal TRANSLATOR::InternalError(const char* message) {
    return Located(xTransInternal(current, message, chart->GetPath(), GetPassName(), GetStageName()),
                   Selectable(current));
}

void TRANSLATOR::DestroyTranslationObjects() {
    // The root's destructor and the base's both come here: the second walk would read every
    // symbol once more only to find it without an object.
    if (!chart || objectsDestroyed) return;
    objectsDestroyed = true;
    SYMBOL* const* symbols = chart->symbols.items;
    const std::uint32_t count = chart->GetSymbolCount();
    for (std::uint32_t i = 0; i < count; ++i) {
        PrefetchTeardownAhead(symbols, count, i);
        SYMBOL* symbol = chart->GetSymbol(i);
        if (!symbol->trnObject) continue;
        SymbolTranslation* object = symbol->trnObject;
        symbol->trnObject = nullptr;
        // An object left to the arena goes with it, undestroyed: its symbol does not own it.
        if (symbol->OwnsTrnObject()) delete object;
        symbol->SetOwnsTrnObject(1);
    }
}

// ---------------------------------------------------------------------------------------------

ROOT_TRANSLATOR::ROOT_TRANSLATOR(MODEL* model) : TRANSLATOR(nullptr, nullptr, "") {
    tv::Services().ProgressStep();
    GetCommon().Init(model);
}

ROOT_TRANSLATOR::~ROOT_TRANSLATOR() {
    // The translation objects go first: subchart objects own child translators that still
    // point into the common state.
    DestroyTranslationObjects();
    GetCommon().Reset();
    SetCurrentRewriteRules(nullptr);
}

int ROOT_TRANSLATOR::VisitChart(CHART* translated) {
    Translate(translated);
    return 0;
}
