/*
 * Pins down the elements that the generator adds to each model by itself, first by calling the
 * creating functions one at a time on a bare model, then by generating whole charts and reading
 * the result back. The Describe helpers turn an element into one line of text, so a whole list is
 * compared at once and in order. Order matters throughout, because elements refer to each other by
 * number and numbers follow creation. The unit tests therefore call the functions in a fixed
 * sequence, with the built-in entity made before the exit elements.
 */
#include "modelgen/translate/builtin_elements.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "chart/general_options.h"
#include "chart/glib_info.h"
#include "modelgen/model/qv_array.h"
#include "modelgen/model/qv_arrival.h"
#include "modelgen/model/qv_attribute.h"
#include "modelgen/model/qv_entity.h"
#include "modelgen/model/qv_graphic.h"
#include "modelgen/model/qv_location.h"
#include "modelgen/model/qv_macro.h"
#include "modelgen/model/qv_process.h"
#include "modelgen/model/qv_resource.h"
#include "modelgen/model/qv_routing.h"
#include "modelgen/model/qv_scenario.h"
#include "modelgen/model/qv_variable.h"
#include "modelgen/translate/tests/model_under_test.h"
#include "modelgen/translate/tests/translation_run.h"
#include "modelgen/translate/trans_common.h"
#include "modelgen/translate/translator.h"

namespace {

using namespace builtin_elements;

// The model is a member of run and common only borrows it, so TearDown clears the pointer before
// the members are destroyed.
class BuiltInElements : public ::testing::Test {
protected:
    void SetUp() override { common.model = &run.model; }
    void TearDown() override { common.model = nullptr; }

    // T can't be checked against typeId by the compiler, so the two must name the same element
    // kind. The texts come in the order of the model's list.
    template <class T>
    std::vector<std::string> Described(int typeId, std::string (*describe)(T*)) {
        std::vector<std::string> result;
        for (T* element : run.List<T>(typeId)) result.push_back(describe(element));
        return result;
    }

    ModelUnderTest run;
    TRANS_COMMON common;
    GENERAL_OPTIONS options;
};

// Gives "number:first x second" without the blanks, such as "21:30x40", so both the numbering and
// the order of the two sizes are tested.
std::vector<std::string> Graphics(const QV_ENTITY& entity) {
    std::vector<std::string> result;
    for (std::uint32_t i = 0; i < entity.graphics.GetCount(); ++i) {
        const QV_GRAPHIC* g = entity.graphics.GetAt(i);
        result.push_back(std::to_string(g->number) + ":" + std::to_string(g->firstSize) + "x" + std::to_string(g->secondSize));
    }
    return result;
}

// The entity must be reachable in three ways: in the model, as common.builtInEntity and in
// common.entityElements, which later steps read.
TEST_F(BuiltInElements, BuiltInEntityIsEntityOneWithTheTwentyStandardGraphics) {
    CreateBuiltInEntity(common, 20);
    ASSERT_EQ(run.model.GetCount(QV_ELEMENT::ENTITY), 1u);
    QV_ENTITY* entity = run.List<QV_ENTITY>(QV_ELEMENT::ENTITY)[0];
    EXPECT_EQ(entity->name, "Entity_");
    EXPECT_EQ(entity->index, 1);
    EXPECT_EQ(entity->statistics, 2);
    EXPECT_EQ(entity->builtIn, 1);
    EXPECT_EQ(common.builtInEntity, entity);
    ASSERT_EQ(common.entityElements.GetCount(), 1u);
    // The expected list is built from 1 to 20, so a gap or a wrong start in the numbering fails as
    // well as a wrong size.
    std::vector<std::string> expected;
    for (int i = 1; i <= 20; ++i) expected.push_back(std::to_string(i) + ":50x50");
    EXPECT_EQ(Graphics(*entity), expected);
}

// The library entries carry 40, 30 and 64, 48, and the graphics come out as 30x40 and 48x64: the
// two sizes change places on the way. The request for 22 graphics is the 20 standard ones plus
// these two.
TEST_F(BuiltInElements, CustomPicturesFollowWithTheirLibrarySizesHeightFirst) {
    common.newLibraryEntries.Add(new GLIB_INFO(21, 22, 40, 30));
    common.newLibraryEntries.Add(new GLIB_INFO(22, 23, 64, 48));
    CreateBuiltInEntity(common, 22);
    std::vector<std::string> graphics = Graphics(*common.builtInEntity);
    ASSERT_EQ(graphics.size(), 22u);
    // List positions count from 0 and graphic numbers from 1, so position 19 is the last standard
    // graphic and 20 the first custom one.
    EXPECT_EQ(graphics[19], "20:50x50");
    EXPECT_EQ(graphics[20], "21:30x40");
    EXPECT_EQ(graphics[21], "22:48x64");
}

// The call asks for graphics up to 23 while the library holds a picture for 21 alone, so the
// lookup has to fail with an exception.
TEST_F(BuiltInElements, GraphicNumberWithoutItsLibraryPictureIsAnErrorNotACrash) {
    common.newLibraryEntries.Add(new GLIB_INFO(21, 22, 40, 30));
    EXPECT_THROW(CreateBuiltInEntity(common, 23), xCString);
}

// Optional parts are written only when set, so an expected text without "block" or "move" also
// asserts that the flag is off. Move logic lines follow in brackets.
std::string DescribeRouting(const QV_ROUTING* r) {
    std::string text = "->" + std::to_string(r->destination) + " rule" + std::to_string(r->rule) + " q" + r->quantity.c_str();
    if (r->newBlock) text += " block";
    if (r->moveLogicFlag) text += " move";
    for (std::uint32_t i = 0; i < r->logic.GetCount(); ++i) text += std::string(" [") + r->logic.Line(i).c_str() + "]";
    return text;
}

// Reads as entity, location, logic lines after bars, then the routings. "E0@L3 |SetExitStats()
// ->0" is a process of entity number 0 at location 3 with a routing to 0.
std::string DescribeProcess(QV_PROCESS* p) {
    std::string text = "E" + std::to_string(p->entity) + "@L" + std::to_string(p->location);
    for (const std::string& line : Lines(p->logic)) text += " |" + line;
    for (std::uint32_t i = 0; i < p->routings.GetCount(); ++i) text += " " + DescribeRouting(p->routings.GetAt(i));
    return text;
}

TEST_F(BuiltInElements, ExitLocationsProcessesRoutingsAndClosingArrival) {
    // It takes number 1, so the exit locations become 2 and 3. Fixed numbers in the creating code
    // would show up as wrong references below.
    run.model.Add(new QV_LOCATION("Earlier", "1", 1, 1));  // exit numbers follow the model's counter
    CreateBuiltInEntity(common, 20);
    CreateExitElements(common, options);
    std::vector<QV_LOCATION*> locations = run.List<QV_LOCATION>(QV_ELEMENT::LOCATION);
    ASSERT_EQ(locations.size(), 3u);
    EXPECT_EQ(common.exitRouteLocation, locations[1]);
    // These are list positions, not location numbers: position 0 is the location added by the
    // test.
    for (int i : {1, 2}) {
        EXPECT_EQ(locations[i]->capacity, "INF");
        EXPECT_EQ(locations[i]->firstSetting, 1);
        EXPECT_EQ(locations[i]->secondSetting, 1);
    }
    EXPECT_EQ(run.Names<QV_LOCATION>(QV_ELEMENT::LOCATION), (std::vector<std::string>{"Earlier", "_Exit_Route_", "_Final_Exit_"}));
    // Three processes are expected, though four literals are written: the first two are joined by
    // the compiler into one text, a process with two routings.
    EXPECT_EQ(Described<QV_PROCESS>(QV_ELEMENT::PROCESS, DescribeProcess),
              (std::vector<std::string>{
                  "E0@L2 |If (GroupQty() > 1) and (0 = LoadStatus) |\tThen DoUngroup() |\tElse Route 2 ->2 rule1 q1 block "
                  "->3 rule1 q1 block",
                  "E0@L2 |UpdateAfterUngroup() ->2 rule1 q1 block",
                  "E0@L3 |SetExitStats() ->0 rule1 q1 block move [MOVE FOR 0]"}));
    std::vector<QV_ARRIVAL*> arrivals = run.List<QV_ARRIVAL>(QV_ELEMENT::ARRIVAL);
    ASSERT_EQ(arrivals.size(), 1u);
    EXPECT_EQ(arrivals[0]->entity, 1);
    // The arrival points at the exit route location by its number in this model, 2, not at a fixed
    // 1.
    EXPECT_EQ(arrivals[0]->location, 2);
    EXPECT_EQ(arrivals[0]->occurrences, "1");
    EXPECT_EQ(arrivals[0]->quantity, "1");
    EXPECT_EQ(Lines(arrivals[0]->logic), (std::vector<std::string>{"Name = Entity_"}));
}

// The entity is needed by the exit elements, so the call must refuse before it adds anything. The
// zero counts and the null pointer prove that no half-made set remains.
TEST_F(BuiltInElements, ExitElementsBeforeTheBuiltInEntityAreRefusedWithNothingAdded) {
    EXPECT_THROW(CreateExitElements(common, options), xCString);
    EXPECT_EQ(run.model.GetCount(QV_ELEMENT::LOCATION), 0u);
    EXPECT_EQ(run.model.GetCount(QV_ELEMENT::PROCESS), 0u);
    EXPECT_EQ(common.exitRouteLocation, nullptr);
}

// A plain TEST, because each case needs a fresh model and options of its own. The times are
// written as expressions and not worked out: a run of 90 minutes with a warmup of 2 hours gives
// "90/60 + 2 HR", and 3 days give "3*24 + 0 HR".
TEST(BuiltInClosingArrival, ArrivesOnceAtTheEndOfWarmupPlusRun) {
    struct Case {
        const char* run;
        std::int32_t runUnit;
        const char* warmup;
        const char* expected;
    };
    // The first case leaves both lengths empty; each must turn into 0 so that the expression stays
    // complete.
    for (const Case& c : {Case{"", RUN_TIME::HR, "", "0 + 0 HR"}, Case{"40", RUN_TIME::HR, "", "40 + 0 HR"},
                          Case{"40", RUN_TIME::HR, "8", "40 + 8 HR"}, Case{"90", RUN_TIME::MIN, "2", "90/60 + 2 HR"},
                          Case{"3", RUN_TIME::DAY, "", "3*24 + 0 HR"}}) {
        SCOPED_TRACE(c.expected);
        ModelUnderTest run;
        TRANS_COMMON common;
        common.model = &run.model;
        GENERAL_OPTIONS options;
        options.runLength = RUN_TIME(c.run, c.runUnit);
        options.warmupLength = RUN_TIME(c.warmup, RUN_TIME::HR);
        CreateBuiltInEntity(common, 20);
        CreateExitElements(common, options);
        QV_ARRIVAL* arrival = run.List<QV_ARRIVAL>(QV_ELEMENT::ARRIVAL)[0];
        EXPECT_EQ(arrival->frequency, c.expected);
        // First time and frequency hold the same expression, so both are checked against the one
        // expected text.
        EXPECT_EQ(arrival->firstTime, c.expected);
        // Cleared here as in the fixture's TearDown, since common is destroyed before run at the
        // end of each pass.
        common.model = nullptr;
    }
}

// Gives name, data type, statistics and initial value, as in "HighSpeed 2/1=1".
std::string DescribeVariable(QV_VARIABLE* v) {
    return std::string(v->name.c_str()) + " " + std::to_string(v->dataType) + "/" + std::to_string(v->statistics) + "=" +
           v->initialValue.c_str();
}

// The order is part of the test: the scoreboard and chart variables that come later are numbered
// after these seven.
TEST_F(BuiltInElements, SevenBuiltInVariables) {
    CreateBuiltInVariables(run.model);
    EXPECT_EQ(Described<QV_VARIABLE>(QV_ELEMENT::VARIABLE, DescribeVariable),
              (std::vector<std::string>{"Serializer 2/1=0", "HighSpeed 2/1=1", "BatchQuantity 2/1=1", "BatchCost 2/1=1",
                                        "BatchVATime 2/1=1", "ArrivalQty 2/1=1", "ScoreBoardTimeFactor 4/1=1.000000"}));
}

// The two numbers are the classification and then the data type, so "VATime 1/4" has data type 4.
std::string DescribeAttribute(QV_ATTRIBUTE* a) {
    return std::string(a->name.c_str()) + " " + std::to_string(a->classification) + "/" + std::to_string(a->dataType);
}

// The attribute added first keeps its place and its lower-case spelling, and no second Cost
// appears. The expected 13 are that one, the 9 other built-in attributes and 3 routing blocks, one
// for each index passed.
TEST_F(BuiltInElements, AttributesSkipThoseTheModelHoldsAndOneRoutingBlockPerSubchart) {
    run.model.Add(new QV_ATTRIBUTE("cost", 1, 2));  // names compare without regard to case
    CreateBuiltInAttributes(run.model, {1, 2, 3});
    EXPECT_EQ(Described<QV_ATTRIBUTE>(QV_ELEMENT::ATTRIBUTE, DescribeAttribute),
              (std::vector<std::string>{"cost 1/2", "Name 1/2", "VATime 1/4", "GraphicID 1/2", "ProcessStartTime 1/4",
                                        "CreatedQty 1/2", "LastResQty 1/2", "LastResTime 1/4", "ReBatchQty 1/2",
                                        "LoadStatus 1/2", "RoutingBlock_1 1/2", "RoutingBlock_2 1/2", "RoutingBlock_3 1/2"}));
}

// Ten is the full built-in set when the model starts empty, including the Cost that the test above
// finds already there.
TEST_F(BuiltInElements, NoSubchartNoRoutingBlock) {
    CreateBuiltInAttributes(run.model, {});
    EXPECT_FALSE(run.model.NameExists("RoutingBlock_1", QV_ELEMENT::ATTRIBUTE));
    EXPECT_EQ(run.model.GetCount(QV_ELEMENT::ATTRIBUTE), 10u);
}

// Gives name, size in brackets and data type, as in "Act_CostPerUse[3] 4".
std::string DescribeArray(QV_ARRAY* a) {
    return std::string(a->name.c_str()) + "[" + std::to_string(a->size) + "] " + std::to_string(a->dataType);
}

// Each size is a count plus one: 4 signals give 5, 3 entities give 4, 2 locations give 3 and 1
// resource gives 2. The different counts make it visible when an array is sized by the wrong kind
// of element.
TEST_F(BuiltInElements, ArraysSizedByElementNumberWithOneSpareCell) {
    // Added to the model and not to common.entityElements, so the expected size of 4 shows that
    // the model's count is used.
    for (const char* name : {"A", "B", "C"}) run.model.Add(new QV_ENTITY(name, 2, 0));
    run.model.Add(new QV_LOCATION("L1", "1", 1, 1));
    run.model.Add(new QV_LOCATION("L2", "1", 1, 1));
    run.model.Add(new QV_RESOURCE("R1", "1", LPOINT(0, 0)));
    common.orderSignalCount = 4;
    CreateBuiltInArrays(common);
    EXPECT_EQ(Described<QV_ARRAY>(QV_ELEMENT::ARRAY, DescribeArray),
              (std::vector<std::string>{"Sig_OnOrder[5] 2", "Ent_InitialGraphic[4] 2", "Ent_Statistics[4] 2",
                                        "Ent_CumVATime[4] 4", "Ent_CumCycleTime[4] 4", "Ent_CumCost[4] 4",
                                        "Ent_InitialCost[4] 4", "Ent_CostPerMinute[4] 4", "Act_CostPerMinute[3] 4",
                                        "Act_CostPerUse[3] 4", "Res_CostPerMinute[2] 4", "Res_CostPerUse[2] 4"}));
}

// Zero signals still need the spare cell, so the size is 1 and not 0. The signal array is the
// first one made, hence position 0.
TEST_F(BuiltInElements, NoOrderSignalStillGivesAOneCellSignalArray) {
    CreateBuiltInArrays(common);
    EXPECT_EQ(run.List<QV_ARRAY>(QV_ELEMENT::ARRAY)[0]->size, 1);
}

// Text lines are joined without a separator, and the prompt follows the question mark; a macro
// without a prompt ends in "?".
std::string DescribeMacro(QV_MACRO* m) {
    std::string text = std::string(m->name.c_str()) + "=";
    for (const std::string& line : Lines(m->text)) text += line;
    return text + " ?" + m->prompt.c_str();
}

// Checks how scenario values find their macros by number. The macro already there is 1, the two
// built-in ones are 2 and 3, so the parameters Speed and Size become 4 and 5, and the scenario
// must carry those numbers.
TEST_F(BuiltInElements, MacrosParametersAndScenariosPointingAtTheParameterMacros) {
    run.model.Add(new QV_MACRO("WarmupTime", "0", ""));
    CreateBuiltInEntity(common, 20);
    // The list now holds the built-in entity and Part, yet EntityCount is expected to be 1: the
    // built-in one is not counted.
    common.entityElements.Add(new QV_ENTITY("Part", 2, 0));
    run.model.Add(common.entityElements.GetAt(1));
    for (const char* name : {"Speed", "Size"}) {
        auto* param = new PARAM_ITEM;
        param->name = name;
        // The second letter tells Speed from Size, giving them 5 and 7.
        param->value = name[1] == 'p' ? "5" : "7";
        options.params.Add(param);
    }
    auto* scenario = new SCEN_ITEM;
    scenario->name = "Fast";
    scenario->values.Add(new SCEN_VALUE("Speed", "5"));
    scenario->values.Add(new SCEN_VALUE("Size", "7"));
    // Set apart from the parameter's own 5, so the test can tell that the scenario's value is the
    // one written.
    scenario->values.GetAt(0)->value = "9";
    // The chart stores disabled and the model stores enabled, so 1 here must come out as 0.
    scenario->disabled = 1;
    options.scenarios.Add(scenario);
    CreateBuiltInMacros(common, options);

    std::vector<QV_MACRO*> macros = run.List<QV_MACRO>(QV_ELEMENT::MACRO);
    EXPECT_EQ(Described<QV_MACRO>(QV_ELEMENT::MACRO, DescribeMacro),
              (std::vector<std::string>{"WarmupTime=0 ?", "JOINTLYGET=JOINTLY GET ?", "EntityCount=1 ?", "Speed=5 ?Speed",
                                        "Size=7 ?Size"}));
    std::vector<QV_SCENARIO*> scenarios = run.List<QV_SCENARIO>(QV_ELEMENT::SCENARIO);
    ASSERT_EQ(scenarios.size(), 1u);
    EXPECT_EQ(scenarios[0]->enabled, 0);
    ASSERT_EQ(scenarios[0]->params.GetCount(), 2u);
    // Value i is for the macro at position B + i of the file, B counted from 1.
    EXPECT_EQ(scenarios[0]->params.GetAt(0)->macro, 4);
    EXPECT_EQ(scenarios[0]->params.GetAt(0)->value, "9");
    EXPECT_EQ(scenarios[0]->params.GetAt(1)->macro, 5);
    EXPECT_STREQ(macros[3]->name, "Speed");
}

// With no parameter macros the first free number is still given out: two built-in macros exist, so
// value 0 carries 3, although no macro of that number was made. A scenario left at its default
// setting comes out enabled.
TEST_F(BuiltInElements, ScenariosWithoutParametersStillCarryTheDrawnMacroNumber) {
    options.scenarios.Add(new SCEN_ITEM);
    options.scenarios.GetAt(0)->values.Add(new SCEN_VALUE("Gone", "1"));
    CreateBuiltInEntity(common, 20);
    CreateBuiltInMacros(common, options);
    EXPECT_EQ(run.List<QV_SCENARIO>(QV_ELEMENT::SCENARIO)[0]->params.GetAt(0)->macro, 3);
    EXPECT_EQ(run.List<QV_SCENARIO>(QV_ELEMENT::SCENARIO)[0]->enabled, 1);
}

// Chart items whose name the model already holds are passed over, and the built-in element stays
// as it was. The others are appended, with their chart type turned into a data type: 1 becomes 4,
// while 0 and 2 become 2.
TEST_F(BuiltInElements, ChartVariablesAndAttributesNotYetInTheModel) {
    CreateBuiltInVariables(run.model);
    CreateBuiltInAttributes(run.model, {});
    // Starts from an empty list, so that the expected tail contains just the attributes added
    // below.
    options.attributes.RemoveAll();
    struct Item {
        const char* name;
        std::int32_t type;
    };
    for (const Item& item : {Item{"HighSpeed", 1}, Item{"Rate", 1}, Item{"Count", 0}, Item{"Level", 2}}) {
        auto* variable = new VARIABLE_ITEM;
        variable->name = item.name;
        variable->type = item.type;
        variable->value = "3";
        options.variables.Add(variable);
    }
    for (const Item& item : {Item{"VATime", 0}, Item{"ID", 0}, Item{"Weight", 1}}) {
        options.attributes.Add(new ATTRIBUTE_ITEM(item.name, item.type, 1));
    }
    AddChartVariables(run.model, options);
    AddChartAttributes(run.model, options);
    std::vector<std::string> variables = Described<QV_VARIABLE>(QV_ELEMENT::VARIABLE, DescribeVariable);
    // The chart's HighSpeed had type 1 and value 3; seeing 2 and 1 here proves that it replaced
    // nothing.
    EXPECT_EQ(variables[1], "HighSpeed 2/1=1");
    // Skips the seven built-in variables; the ten built-in attributes are skipped in the same way
    // further down.
    EXPECT_EQ(std::vector<std::string>(variables.begin() + 7, variables.end()),
              (std::vector<std::string>{"Rate 4/3=3", "Count 2/3=3", "Level 2/3=3"}));
    std::vector<std::string> attributes = Described<QV_ATTRIBUTE>(QV_ELEMENT::ATTRIBUTE, DescribeAttribute);
    EXPECT_EQ(attributes[2], "VATime 1/4");
    EXPECT_EQ(std::vector<std::string>(attributes.begin() + 10, attributes.end()),
              (std::vector<std::string>{"ID 1/2", "Weight 1/4"}));
}

// The built-in elements of a whole run, read back from the file, around the chart's own ones:
// element numbers follow creation order, so the positions in each section are the contract.
class BuiltInElementsOfARun : public TranslationRun {
protected:
    // Returns the names of the first section of that type. A missing section gives an empty list,
    // the same as a section without elements.
    std::vector<std::string> Section(int typeId) const {
        for (const modreader::Section& section : file.sections) {
            if (section.typeId != typeId) continue;
            std::vector<std::string> names;
            for (const modreader::Element& element : section.elements) names.push_back(element.name);
            return names;
        }
        return {};
    }
};

// Builds a small chart that touches many kinds of elements, then checks the order in each section.
// The inputs are chosen for their traces: the entity's statistics of 2 puts it on the scoreboard,
// the shift file gives one external file and one shift, and the two text lines of Level give two
// macros.
TEST_F(BuiltInElementsOfARun, BuiltInsSurroundTheChartsElementsInCreationOrder) {
    ENTITY_NODE* part = build.Node<ENTITY_NODE>("Part");
    part->statistics = 2;
    ACTIVITY_NODE* drill = build.Node<ACTIVITY_NODE>("Drill");
    drill->shiftFile = "day.sft";
    STORAGE_NODE* store = build.Node<STORAGE_NODE>("Store");
    build.Line<PERIODIC_ARV>(part, drill);
    build.Line<PERCENT_RTG>(drill, store)->percentage = "100";
    chart.options.runLength = RUN_TIME("40", RUN_TIME::HR);
    chart.options.showScoreboard = 1;
    auto* level = new VARIABLE_ITEM;
    level->name = "Level";
    level->type = 2;
    level->text = "Low\r\nHigh";
    chart.options.variables.Add(level);
    auto* rate = new VARIABLE_ITEM;
    rate->name = "Rate";
    rate->type = 1;
    chart.options.variables.Add(rate);
    Generate();

    EXPECT_EQ(file.general.warmupName, "WarmupTime");
    EXPECT_EQ(Section(QV_ELEMENT::VIEW), (std::vector<std::string>{"Main"}));
    std::vector<std::string> entities = Section(QV_ELEMENT::ENTITY);
    ASSERT_EQ(entities.size(), 2u);
    EXPECT_EQ(entities[0], "Entity_");
    EXPECT_EQ(entities[1], "Part");

    // Exit locations before the chart's, the scoreboard's pieces after every other location.
    std::vector<std::string> locations = Section(QV_ELEMENT::LOCATION);
    // Two exit locations and seven scoreboard pieces are the least that can be there; the check
    // also keeps the iterator arithmetic below within the list.
    ASSERT_GE(locations.size(), 9u);
    EXPECT_EQ(locations[0], "_Exit_Route_");
    EXPECT_EQ(locations[1], "_Final_Exit_");
    // If Drill is missing, find returns end(), which is not before end() - 7, so absence fails
    // this check too.
    EXPECT_TRUE(std::find(locations.begin(), locations.end(), "Drill") < locations.end() - 7);
    // Two borders, one column head for the single scoreboard entity and four row heads make seven.
    // The scoreboard passes names with spaces, and they are read back with underscores.
    EXPECT_EQ(std::vector<std::string>(locations.end() - 7, locations.end()),
              (std::vector<std::string>{"_Outer_Border", "_Inner_Border", "Part_Label", "Qty_Processed_Label",
                                        "Cycle_Time_(min)_Label", "VA_Time_(min)_Label", "Cost_per_Unit_Label"}));
    // Arrays are sized before the scoreboard adds its locations.
    const std::uint16_t placeCells = static_cast<std::uint16_t>(locations.size() - 7 + 1);
    for (QV_ARRAY* array : Elements<QV_ARRAY>(QV_ELEMENT::ARRAY)) {
        std::string name = array->name.c_str();
        if (name.rfind("Ent_", 0) == 0) {
            // Two entities, the built-in one and Part, plus the spare cell.
            EXPECT_EQ(array->size, 3) << name;
        } else if (name.rfind("Act_", 0) == 0) {
            EXPECT_EQ(array->size, placeCells) << name;
        }
    }

    // Built-in variables, the scoreboard's, then the chart's own.
    std::vector<std::string> variables = Section(QV_ELEMENT::VARIABLE);
    // Seven built-in variables come first, then four statistics with a header and one variable for
    // each of the two entities. Entity_ has statistics variables although it is not on the
    // scoreboard, but no _EntStats_ variable. The chart's two variables close the list.
    const std::vector<std::string> expectedVariables{
        "Serializer", "HighSpeed", "BatchQuantity", "BatchCost", "BatchVATime", "ArrivalQty", "ScoreBoardTimeFactor",
        "Qty_Processed", "Qty_Processed_Entity_", "Qty_Processed_Part", "Avg_Cycle_Time", "Avg_Cycle_Time_Entity_",
        "Avg_Cycle_Time_Part", "Avg_VA_Time", "Avg_VA_Time_Entity_", "Avg_VA_Time_Part", "Avg_Cost",
        "Avg_Cost_Entity_", "Avg_Cost_Part", "_Scoreboard_Time_Units", "_EntStats_Part", "Level", "Rate"};
    EXPECT_EQ(variables, expectedVariables);
    // Position 7 is the header Qty_Processed, which is variable number 8 and holds that number as
    // its value.
    EXPECT_EQ(Elements<QV_VARIABLE>(QV_ELEMENT::VARIABLE)[7]->initialValue, "8");

    // The macros from the text of Level stand before the built-in ones, so EntityCount is at
    // position 4. Its value of 1 counts Part alone.
    EXPECT_EQ(Section(QV_ELEMENT::MACRO),
              (std::vector<std::string>{"Low", "High", "WarmupTime", "JOINTLYGET", "EntityCount"}));
    EXPECT_EQ(Lines(Elements<QV_MACRO>(QV_ELEMENT::MACRO)[4]->text), (std::vector<std::string>{"1"}));
    std::vector<std::string> subroutines = Section(QV_ELEMENT::SUBROUTINE);
    ASSERT_EQ(subroutines.size(), 28u);
    EXPECT_EQ(subroutines.front(), "ActTime");
    EXPECT_EQ(subroutines.back(), "ResetStatsAfterWarmup");
    // Drill's shift file is the first one registered, hence the number in the name.
    EXPECT_EQ(Section(QV_ELEMENT::EXT_FILE), (std::vector<std::string>{"Shift_1"}));
    EXPECT_EQ(Section(QV_ELEMENT::SHIFT).size(), 1u);

    std::vector<QV_ARRIVAL*> arrivals = Elements<QV_ARRIVAL>(QV_ELEMENT::ARRIVAL);
    ASSERT_FALSE(arrivals.empty());
    // The closing arrival is made before the chart's own arrivals.
    EXPECT_EQ(arrivals.front()->frequency, "40 + 0 HR");
    EXPECT_EQ(arrivals.front()->entity, 1);
    // Here the exit route is location 1, because nothing was added before it, unlike the 2 in the
    // unit test above.
    EXPECT_EQ(arrivals.front()->location, 1);
}

// The names come from different element kinds, among them a variable, a location, an array, a
// macro and a scoreboard variable, so a clash must be found across kinds and not just between
// activities.
TEST_F(BuiltInElementsOfARun, AChartElementNamedLikeABuiltInIsRefusedByName) {
    for (const char* name : {"Percent", "Serializer", "_Exit_Route_", "Sig_OnOrder", "JOINTLYGET", "Qty_Processed"}) {
        SCOPED_TRACE(name);
        // A new chart for each name, so that a refused one leaves nothing behind for the next.
        std::unique_ptr<CHART> other = NewChart();
        ChartBuilder(*other).Node<ACTIVITY_NODE>(name);
        try {
            Translate(*other);
            // Records the failure without leaving the loop, so the remaining names are still
            // tried.
            ADD_FAILURE() << "no error";
        } catch (const xChartBase& error) {
            EXPECT_EQ(std::string(error.message.c_str()),
                      std::string("The name '") + name + "' is already in use by another symbol.\nPlease choose a different name.");
        }
    }
}

// The register refuses an empty exact name; the user is told that a name is missing.
TEST_F(BuiltInElementsOfARun, AnUnnamedVariableIsRefusedForItsMissingName) {
    auto* unnamed = new VARIABLE_ITEM;
    unnamed->name = "";
    unnamed->type = 1;
    chart.options.variables.Add(unnamed);
    const xChartBase error = GenerateFails();
    EXPECT_EQ(std::string(error.message.c_str()), "A variable or array has no name.\nPlease give it a name.");
    EXPECT_EQ(std::string(error.caption.c_str()), "Tallyvorence");
}

}  // namespace
