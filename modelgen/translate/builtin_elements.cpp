/*
 * Adds model elements that are not drawn as chart symbols: a built-in entity, the exit locations
 * with their processes, and fixed variables, attributes, arrays and macros, then what the chart's
 * options define. The work is in free functions that take their state as arguments; the TRANSLATOR
 * methods at the end feed them from the shared TRANS_COMMON and the translator's chart. Order
 * matters: the entity comes before the exit elements, and the arrays, sized by counting what the
 * model holds, come after the last entity, location and resource.
 */
#include "modelgen/translate/builtin_elements.h"

#include "chart/chart.h"
#include "chart/general_options.h"
#include "chart/glib_info.h"
#include "modelgen/model/model.h"
#include "modelgen/model/qv_array.h"
#include "modelgen/model/qv_arrival.h"
#include "modelgen/model/qv_attribute.h"
#include "modelgen/model/qv_entity.h"
#include "modelgen/model/qv_graphic.h"
#include "modelgen/model/qv_location.h"
#include "modelgen/model/qv_macro.h"
#include "modelgen/model/qv_process.h"
#include "modelgen/model/qv_routing.h"
#include "modelgen/model/qv_scenario.h"
#include "modelgen/model/qv_variable.h"
#include "modelgen/translate/subcharts.h"
#include "modelgen/translate/trans_common.h"
#include "modelgen/translate/translator.h"

namespace builtin_elements {
namespace {

// An array indexed by element number needs one cell more than there are elements; a model that
// large cannot be written, so it is refused instead of wrapping to a small array.
std::uint16_t CellCount(std::uint32_t elements, const char* what) {
    // 65534 elements give 65535 cells, the most 16 bits hold; 65535 elements would need 65536
    // cells, which the cast below would turn into 0.
    if (elements >= 0xFFFFu) {
        CString message;
        message.Format("The model has too many %s (%u) for its arrays.", what, static_cast<unsigned int>(elements));
        throw xCString(message);
    }
    return static_cast<std::uint16_t>(elements + 1);
}

// The result becomes an operand in the exit arrival's time expression, where an empty text would
// leave a "+" with nothing beside it.
CString HoursOrZero(RUN_TIME& time) {
    CString text = time.ToString();
    return text.IsEmpty() ? CString("0") : text;
}

// Turns the chart's type code into the model's: 1 becomes 4, the code the real arrays below use,
// and any other value becomes 2, the integer code.
std::uint16_t ItemType(std::int32_t chartType) { return chartType == 1 ? 4 : 2; }

}  // namespace

// Graphic 1 is added even when graphicCount is 0. With a count of 22, numbers 2 to 20 get the
// fixed 50 by 50 size, and 21 and 22 take library entries 0 and 1, so newLibraryEntries must
// already be filled in that order.
void CreateBuiltInEntity(TRANS_COMMON& common, std::int32_t graphicCount) {
    QV_ENTITY* entity = new QV_ENTITY("Entity_", 2, 1);
    common.builtInEntity = entity;
    entity->AddGraphic(new QV_GRAPHIC(1, 50, 50));
    common.model->Add(entity);
    common.entityElements.Add(entity);
    std::uint32_t entry = 0;
    for (std::int32_t i = 2; i <= graphicCount; ++i) {
        if (i <= 20) {
            entity->AddGraphic(new QV_GRAPHIC(static_cast<std::uint16_t>(i), 50, 50));
            continue;
        }
        if (entry >= common.newLibraryEntries.GetCount()) {
            throw xCString("The entity picture of a graphic number was not taken into the graphics library.");
        }
        // The graphic goes in under the library entry's own id, not under i, and with the entry's
        // height before its width.
        const GLIB_INFO* info = common.newLibraryEntries.GetAt(entry++);
        entity->AddGraphic(new QV_GRAPHIC(static_cast<std::uint16_t>(info->id), static_cast<std::uint16_t>(info->height),
                                          static_cast<std::uint16_t>(info->width)));
    }
}

// Builds the way out of the model: a group reaching _Exit_Route_ is split there and its pieces are
// routed to the same location again, while anything else goes on to _Final_Exit_, where the exit
// statistics are set.
void CreateExitElements(TRANS_COMMON& common, GENERAL_OPTIONS& options) {
    // Checked first, so a misordered run leaves no half of the exit elements in the model.
    QV_ENTITY* entity = common.builtInEntity;
    if (!entity) throw xCString("The built-in entity is made before the exit elements.");
    MODEL& model = *common.model;
    QV_LOCATION* exitRoute = new QV_LOCATION("_Exit_Route_", "INF", 1, 1);
    common.exitRouteLocation = exitRoute;
    model.Add(exitRoute);
    QV_LOCATION* finalExit = new QV_LOCATION("_Final_Exit_", "INF", 1, 1);
    model.Add(finalExit);

    const PLIST<LPOINT> noPoints;
    // "Route 2" in this logic means the second routing block added to this process below, so the
    // text and the order of the AddRouting calls must change together.
    QV_PROCESS* regroup = new QV_PROCESS(0, exitRoute->index);
    regroup->logic << "If (GroupQty() > 1) and (0 = LoadStatus)" << kLineMarker << "\tThen DoUngroup()" << kLineMarker
                   << "\tElse Route 2" << kLineMarker;
    model.Add(regroup);
    QV_PROCESS* ungrouped = new QV_PROCESS(0, exitRoute->index);
    ungrouped->logic << "UpdateAfterUngroup()" << kLineMarker;
    model.Add(ungrouped);

    regroup->AddRouting(new QV_ROUTING(exitRoute->index, noPoints, 1));
    QV_ROUTING* toFinal = new QV_ROUTING(finalExit->index, noPoints, 1);
    // Starts the second block; without it both routings would share the first one and "Route 2"
    // would have no block to choose.
    toFinal->SetNewBlock();
    regroup->AddRouting(toFinal);
    ungrouped->AddRouting(new QV_ROUTING(exitRoute->index, noPoints, 1));

    QV_PROCESS* leaving = new QV_PROCESS(0, finalExit->index);
    leaving->logic << "SetExitStats()" << kLineMarker;
    model.Add(leaving);
    // Destination 0 stands where the other routings give a location's index: this one leads to
    // neither of the exit locations.
    QV_ROUTING* out = new QV_ROUTING(0, noPoints, 1);
    out->logic << "MOVE FOR 0" << kLineMarker;
    out->SetMoveLogicFlag();
    leaving->AddRouting(out);

    const CString run = HoursOrZero(options.runLength);
    const CString warmup = HoursOrZero(options.warmupLength);
    const CString at = run + " + " + warmup + " HR";
    // The same text is passed as two of the arrival's arguments. A run length of "40" and an empty
    // warmup make it "40 + 0 HR". The name must stay equal to the one CreateBuiltInEntity gives
    // its entity.
    model.Add(new QV_ARRIVAL("Entity_", entity->index, exitRoute->index, at, "1", "1", at));
}

void CreateBuiltInVariables(MODEL& model) {
    static const char* const kIntegers[][2] = {{"Serializer", "0"},  {"HighSpeed", "1"},   {"BatchQuantity", "1"},
                                               {"BatchCost", "1"},   {"BatchVATime", "1"}, {"ArrivalQty", "1"}};
    // Each row is a name and its starting value, added with type code 2. Names are not checked
    // against the model here, unlike in AddChartVariables.
    for (const auto& variable : kIntegers) model.Add(new QV_VARIABLE(variable[0], 2, 1, variable[1]));
    // What "%f" makes of 1.0, written out: formatting a real cost more than the other
    // variables together, every generation.
    model.Add(new QV_VARIABLE("ScoreBoardTimeFactor", 4, 1, "1.000000"));
}

// The first three attributes give way to one of the same name already in the model; the others are
// added without a check. Each subchart index then gets its own attribute, so index 3 makes
// RoutingBlock_3.
void CreateBuiltInAttributes(MODEL& model, const std::vector<int>& subchartIndexes) {
    struct Attribute {
        const char* name;
        std::uint16_t type;
        bool unlessPresent;
    };
    static const Attribute kAttributes[] = {
        {"Name", 2, true},        {"Cost", 4, true},       {"VATime", 4, true},    {"GraphicID", 2, false},
        {"ProcessStartTime", 4, false}, {"CreatedQty", 2, false}, {"LastResQty", 2, false},
        {"LastResTime", 4, false}, {"ReBatchQty", 2, false}, {"LoadStatus", 2, false}};
    for (const Attribute& attribute : kAttributes) {
        if (attribute.unlessPresent && model.NameExists(attribute.name, QV_ELEMENT::ATTRIBUTE)) continue;
        model.Add(new QV_ATTRIBUTE(attribute.name, 1, attribute.type));
    }
    for (int index : subchartIndexes) {
        CString name;
        name.Format("RoutingBlock_%d", index);
        model.Add(new QV_ATTRIBUTE(name, 1, 2));
    }
}

// Counts are taken at the moment of the call, so an element added later would have no cell. With
// 12 entities the arrays get 13 cells, which lets the element number itself be the index up to 12.
void CreateBuiltInArrays(TRANS_COMMON& common) {
    MODEL& model = *common.model;
    // A negative count is taken as 0 and gives one cell; cast to unsigned as it is, it would be
    // refused as too many.
    const std::uint16_t signals = CellCount(static_cast<std::uint32_t>(common.orderSignalCount < 0 ? 0 : common.orderSignalCount),
                                            "order signals");
    model.Add(new QV_ARRAY("Sig_OnOrder", signals, 2));

    const std::uint16_t entities = CellCount(model.GetCount(QV_ELEMENT::ENTITY), "entities");
    static const char* const kEntityIntegers[] = {"Ent_InitialGraphic", "Ent_Statistics"};
    static const char* const kEntityReals[] = {"Ent_CumVATime", "Ent_CumCycleTime", "Ent_CumCost", "Ent_InitialCost",
                                               "Ent_CostPerMinute"};
    for (const char* name : kEntityIntegers) model.Add(new QV_ARRAY(name, entities, 2));
    for (const char* name : kEntityReals) model.Add(new QV_ARRAY(name, entities, 4));

    const std::uint16_t locations = CellCount(model.GetCount(QV_ELEMENT::LOCATION), "locations");
    model.Add(new QV_ARRAY("Act_CostPerMinute", locations, 4));
    model.Add(new QV_ARRAY("Act_CostPerUse", locations, 4));
    const std::uint16_t resources = CellCount(model.GetCount(QV_ELEMENT::RESOURCE), "resources");
    model.Add(new QV_ARRAY("Res_CostPerMinute", resources, 4));
    model.Add(new QV_ARRAY("Res_CostPerUse", resources, 4));
}

void CreateBuiltInMacros(TRANS_COMMON& common, const GENERAL_OPTIONS& options) {
    MODEL& model = *common.model;
    model.Add(new QV_MACRO("JOINTLYGET", "JOINTLY GET", ""));
    CString count;
    // The built-in entity is in this list too, so it is subtracted: with five others the macro
    // reads "5". The cast comes before the subtraction, so an empty list gives -1 and not a huge
    // unsigned number.
    count.Format("%d", static_cast<int>(common.entityElements.GetCount()) - 1);
    model.Add(new QV_MACRO("EntityCount", count, ""));
    // Scenario value i is for macro B + i: the parameters' macros follow B.
    const std::uint16_t first = QV_ELEMENT::pIndexNumbers(QV_ELEMENT::MACRO);
    // No other macro may be added between reading first and this loop, or the scenario values
    // would be matched to the wrong macros.
    for (std::uint32_t i = 0; i < options.params.GetCount(); ++i) {
        const PARAM_ITEM* param = options.params.GetAt(i);
        model.Add(new QV_MACRO(param->name, param->value, param->name));
    }
    for (std::uint32_t i = 0; i < options.scenarios.GetCount(); ++i) {
        const SCEN_ITEM* scenario = options.scenarios.GetAt(i);
        std::vector<CString> values;
        // Values are copied in list order because a scenario ties them to parameters by position,
        // not by name.
        for (std::uint32_t v = 0; v < scenario->values.GetCount(); ++v) values.push_back(scenario->values.GetAt(v)->value);
        model.Add(new QV_SCENARIO(scenario->name, values, scenario->disabled == 0, first));
    }
}

// A name the model already has is skipped, so whichever variable was added first keeps its type
// and value, be it a built-in one or an earlier entry of the same list.
void AddChartVariables(MODEL& model, const GENERAL_OPTIONS& options) {
    for (std::uint32_t i = 0; i < options.variables.GetCount(); ++i) {
        const VARIABLE_ITEM* item = options.variables.GetAt(i);
        if (model.NameExists(item->name, QV_ELEMENT::VARIABLE)) continue;
        model.Add(new QV_VARIABLE(item->name, ItemType(item->type), 3, item->value));
    }
}

// Run before the built-in attributes, this lets the chart's own Name, Cost or VATime stand; run
// after them, the chart's versions are skipped.
void AddChartAttributes(MODEL& model, const GENERAL_OPTIONS& options) {
    for (std::uint32_t i = 0; i < options.attributes.GetCount(); ++i) {
        const ATTRIBUTE_ITEM* item = options.attributes.GetAt(i);
        if (model.NameExists(item->name, QV_ELEMENT::ATTRIBUTE)) continue;
        model.Add(new QV_ATTRIBUTE(item->name, 1, ItemType(item->type)));
    }
}

}  // namespace builtin_elements

// The translator's steps: the run's common state and the top chart's options.

void TRANSLATOR::CreateBuiltInEntity() { builtin_elements::CreateBuiltInEntity(TRANS_COMMON::Get(), graphicCount); }

void TRANSLATOR::CreateExitElements() { builtin_elements::CreateExitElements(TRANS_COMMON::Get(), chart->options); }

void TRANSLATOR::CreateBuiltInVariables() { builtin_elements::CreateBuiltInVariables(*TRANS_COMMON::Get().model); }

void TRANSLATOR::CreateBuiltInAttributes() {
    std::vector<int> indexes;
    const SubchartTable* table = TRANS_COMMON::Get().subcharts;
    // Without a subchart table the list stays empty and no RoutingBlock_ attributes are made.
    if (table) {
        for (int i = 0; i < table->GetSubchartCount(); ++i) indexes.push_back(table->GetSubchartIndex(i));
    }
    builtin_elements::CreateBuiltInAttributes(*TRANS_COMMON::Get().model, indexes);
}

void TRANSLATOR::CreateBuiltInArrays() { builtin_elements::CreateBuiltInArrays(TRANS_COMMON::Get()); }

void TRANSLATOR::CreateBuiltInMacros() { builtin_elements::CreateBuiltInMacros(TRANS_COMMON::Get(), chart->options); }

void TRANSLATOR::AddChartVariables() { builtin_elements::AddChartVariables(*TRANS_COMMON::Get().model, chart->options); }

void TRANSLATOR::AddChartAttributes() { builtin_elements::AddChartAttributes(*TRANS_COMMON::Get().model, chart->options); }
