/*
 * Builds small charts in a temporary folder, translates them and checks the model file, the errors
 * and the state left in the chart. Most tests call GenerateModel, which takes only the chart, and
 * then read the written file back as raw bytes or as parsed sections. The tests of error mapping
 * and pass order create the MODEL themselves and hand the chart a translator through Accept, so
 * that a subclass can throw or take notes during the visits. A failed run is held to the same
 * cleanup as a good one: no model and no translation objects stay on the chart.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeinfo>
#include <vector>

#include "chart/chart.h"
#include "chart/chart_exceptions.h"
#include "foundation/list_exceptions.h"
#include "modelgen/graphics/tests/emf_builder.h"
#include "modelgen/model/model.h"
#include "modelgen/model/model_exceptions.h"
#include "modelgen/model/run_arena.h"
#include "modelgen/translate/generate_model.h"
#include "modelgen/translate/tests/chart_builder.h"
#include "modelgen/translate/trans_common.h"
#include "modelgen/translate/translator.h"
#include "modelgen/translate/trn_symbol.h"
#include "chart/active_chart.h"
#include "modelgen/graphics/testing/recording_graphics.h"
#include "platform/testing/recording_services.h"
#include "platform/testing/temp_folder.h"
#include "standins/simulator/mod_reader.h"

namespace {

class Generation : public ::testing::Test {
protected:
    Generation() : chart(folder.Path("plant.flo").c_str()), build(chart) {
        active.chart = &chart;
        graphics.defaultGlibPath = folder.Path("default.glb").c_str();
        // With this at 0 a run needs no default.glb, which the folder does not contain unless a
        // test writes it.
        chart.options.glib.useCustom = 0;
        installed.emplace(services);
    }

    std::string Bytes() const { return folder.Read("plant.MOD"); }
    modreader::Model ReadBack() const { return modreader::ReadModel(Bytes()); }

    // A symbol passes only with a null trnObject and with OwnsTrnObject true, so both a pointer
    // left behind and an ownership flag not set back after the run are caught.
    bool NoTranslationObjects() const {
        for (std::uint32_t i = 0; i < chart.GetSymbolCount(); ++i) {
            if (chart.GetSymbol(i)->trnObject || !chart.GetSymbol(i)->OwnsTrnObject()) return false;
        }
        return true;
    }

    // The order of the members matters. The folder comes first because the chart's path is made
    // from it, and build refers to the chart. The optional installed comes last and is thus
    // destroyed first, while the services it was given still exist.
    TempFolder folder;
    RecordingServices services;
    ScopedActiveChart active;
    RecordingGraphics graphics;
    CHART chart;
    ChartBuilder build;
    std::optional<tv::ScopedSeam<AppServices>> installed;
};

TEST_F(Generation, AnEmptyChartGivesAWholeModel) {
    GenerateModel(chart);
    EXPECT_EQ(chart.model, nullptr);
    EXPECT_EQ(chart.GetOrigin().x, 0);
    EXPECT_EQ(chart.GetOrigin().y, 130);
    // One step before the translator, eight from it.
    EXPECT_EQ(services.progressSteps.size(), 9u);
    EXPECT_TRUE(services.boxes.empty());
    const modreader::Model model = ReadBack();
    const std::vector<std::string>& init = model.general.initLogic;
    // Three lines are checked from the front and one from the back, so with fewer than four the
    // last check would fall on one of the first three.
    ASSERT_GE(init.size(), 4u);
    EXPECT_EQ(init[0], "ACTIVATE AnimationControl()");
    EXPECT_EQ(init[1], "ANIMATE 100");
    EXPECT_EQ(init[2], "ScoreBoardTimeFactor = 1");
    EXPECT_EQ(init.back(), "ACTIVATE ResetStatsAfterWarmup()");
}

TEST_F(Generation, ScoreboardFactorFollowsBothUnits) {
    struct Case {
        int scoreboardUnit;
        int timeUnit;
        const char* line;
    };
    // The factor is written as an expression and not worked out, so the text must match exactly:
    // units 2 and 3 give "1/(60*24)*(60*24)" although its value is 1.
    const Case cases[] = {
        {0, 0, "ScoreBoardTimeFactor = 1/60"},
        {1, 1, "ScoreBoardTimeFactor = 1/60"},
        {2, 3, "ScoreBoardTimeFactor = 1/(60*24)*(60*24)"},
        {0, 2, "ScoreBoardTimeFactor = 1*60"},
        {7, 1, "ScoreBoardTimeFactor = 1"},  // a unit the options page never offers
    };
    for (const Case& c : cases) {
        chart.options.scoreboardUnit = c.scoreboardUnit;
        chart.options.timeUnit = c.timeUnit;
        // Each round writes plant.MOD again from the same chart, so the lines read next belong to
        // the units just set.
        GenerateModel(chart);
        const std::vector<std::string> init = ReadBack().general.initLogic;
        ASSERT_GE(init.size(), 3u);
        EXPECT_EQ(init[2], c.line) << c.scoreboardUnit << "/" << c.timeUnit;
    }
}

TEST_F(Generation, TheSameChartTwiceGivesTheSameBytes) {
    auto* entity = build.Node<ENTITY_NODE>("Part");
    auto* drill = build.Node<ACTIVITY_NODE>("Drill (1)");
    auto* store = build.Node<STORAGE_NODE>("Store");
    build.Line<PERIODIC_ARV>(entity, drill);
    build.Line<PERCENT_RTG>(drill, store)->percentage = "100";
    GenerateModel(chart);
    const std::string first = Bytes();
    EXPECT_TRUE(NoTranslationObjects());
    EXPECT_EQ(tv::RunArena::Current(), nullptr);  // the run's memory went with it
    const modreader::Model model = ReadBack();
    // Gathers the element names from every section of the given type, in file order.
    auto names = [&](int typeId) {
        std::vector<std::string> out;
        for (const modreader::Section& section : model.sections) {
            if (section.typeId != typeId) continue;
            for (const modreader::Element& element : section.elements) out.push_back(element.name);
        }
        return out;
    };
    auto has = [](const std::vector<std::string>& list, const char* name) {
        return std::find(list.begin(), list.end(), name) != list.end();
    };
    EXPECT_TRUE(has(names(12), "Part"));
    // The blank and both brackets each become an underscore, so "Drill (1)" turns into
    // "Drill__1_". The storage is found under the same section type as the activity.
    EXPECT_TRUE(has(names(13), "Drill__1_"));
    EXPECT_TRUE(has(names(13), "Store"));
    // The cleaned name is stored back in the shape, so the second run starts from a chart that
    // differs from the one first built and must still write the same bytes.
    EXPECT_EQ(drill->name, "Drill__1_");
    GenerateModel(chart);
    EXPECT_EQ(Bytes(), first);
    EXPECT_EQ(entity->quantity, 1);  // the run's graphic numbers stay out of the chart
}

// The run leaves the objects whose every part lies in its arena to the arena. Shapes and lines
// whose objects hold parts outside it (points, action logic too long to keep in place, creation
// numbers, a long resource name) are freed one by one: under the leak check of the sanitizer
// builds a piece left over fails the test.
TEST_F(Generation, TranslationObjectsWithPartsOutsideTheArenaAreFreed) {
    auto* entity = build.Node<ENTITY_NODE>("Part");
    auto* drill = build.Node<ACTIVITY_NODE>("Drill");
    auto* press = build.Node<ACTIVITY_NODE>("Press");
    auto* store = build.Node<STORAGE_NODE>("Store");
    drill->logic = "WAIT N(5, 1) min, then some more";
    build.Line<PERIODIC_ARV>(entity, drill);
    // This line combines two of the cases: a long logic text and a list of points.
    auto* out = build.Line<PERCENT_RTG>(drill, press);
    out->percentage = "100";
    out->logic = "INC Counter_Of_Parts_Out, 1";
    out->points.Add(new LPOINT(160, 120));
    out->points.Add(new LPOINT(300, 120));
    auto* made = build.Line<CREATE_RTG>(press, store);
    made->newName = "Part";
    build.Line<PERCENT_RTG>(press, store)->percentage = "100";
    // A resource connection keeps its resource's name: a long one takes a heap piece.
    build.Line<GET_FREE_RES>(build.Node<RESOURCE_NODE>("Senior_machine_operator_on_shift"), drill);
    // The short name is the counterpart to the long one above, so both ways of keeping a name
    // occur in one run.
    build.Line<GET_FREE_RES>(build.Node<RESOURCE_NODE>("Clerk"), press);
    GenerateModel(chart);
    const std::string first = Bytes();
    EXPECT_TRUE(NoTranslationObjects());
    // The second run would trip over anything the first had freed but left referenced in the
    // chart, and the equal bytes show that the chart's own data was not altered.
    GenerateModel(chart);
    EXPECT_EQ(Bytes(), first);
    EXPECT_TRUE(NoTranslationObjects());
    EXPECT_EQ(out->points.GetCount(), 2u);
    EXPECT_EQ(out->points.GetAt(0)->y, 120);  // the run moved its own copy by the origin
}

TEST_F(Generation, AChartErrorIsShownOnceAndPassedOn) {
    auto* a = build.Node<ACTIVITY_NODE>("A");
    auto* b = build.Node<ACTIVITY_NODE>("B");
    // Neither end of this signal has an ordered arrival or ordered routing, which is what makes
    // the chart invalid.
    build.Line<ORDER_SIG>(a, b);
    const char* text = "Invalid order signal.\n\nOrder signals must be connected to ordered arrivals or ordered routings.";
    try {
        GenerateModel(chart);
        ADD_FAILURE() << "no error";
    } catch (const xChartBase& error) {
        // The handler would also accept derived classes, so typeid checks that the error is
        // exactly an xChartBase.
        EXPECT_EQ(typeid(error), typeid(xChartBase));
        EXPECT_EQ(error.symbol, a);
        EXPECT_EQ(error.symbolId, a->GetId());
        EXPECT_EQ(error.message, text);
        EXPECT_EQ(error.caption, "Tallyvorence");
    }
    // The run shows the message itself and then throws, so a caller that showed the error again
    // would give the user a second box.
    ASSERT_EQ(services.boxes.size(), 1u);
    EXPECT_EQ(services.boxes[0].text, text);
    EXPECT_EQ(chart.model, nullptr);
    EXPECT_TRUE(NoTranslationObjects());
    EXPECT_EQ(tv::RunArena::Current(), nullptr);
    // The error comes before anything is written, so not even a partial model file may exist.
    EXPECT_FALSE(folder.Exists("plant.MOD"));
}

TEST_F(Generation, ANamedConnectionIntoALinkShapeIsAChartError) {
    auto* a = build.Node<ACTIVITY_NODE>("A");
    auto* link = build.Node<LINK_NODE>("Link");
    // The name is what this error depends on; Line leaves it empty unless one is passed.
    auto* out = build.Line<PERCENT_RTG>(a, link, "Out");
    out->percentage = "100";
    try {
        GenerateModel(chart);
        ADD_FAILURE() << "no error";
    } catch (const xChartBase& error) {
        EXPECT_EQ(error.symbol, out);
        EXPECT_EQ(error.message, "Invalid connection Out:\n\nA named connection cannot end at a link shape.");
    }
    EXPECT_EQ(chart.model, nullptr);
}

TEST_F(Generation, AResourceConnectionBeforeItsActivityInTheChartFindsIt) {
    auto* clerk = build.Node<RESOURCE_NODE>("Clerk");
    auto* desk = build.Node<ACTIVITY_NODE>("Desk");
    desk->inputQueueCap = "0";
    auto* conn = build.Line<GET_FREE_RES>(clerk, desk);
    // The builder adds a line after the shapes it joins, so the test moves it to index 0, ahead of
    // both. RemoveAt must only take the pointer out of the list, since conn is inserted again
    // straight after.
    chart.symbols.RemoveAt(chart.Find(conn->GetId()));
    chart.symbols.InsertAt(conn, 0);
    GenerateModel(chart);
    bool found = false;
    // The loop keeps the whole temporary Model alive because sections is a data member of it. With
    // a function returning a reference in its place, the Model would be gone before the first pass
    // in versions before C++23.
    for (const modreader::Section& section : ReadBack().sections) {
        if (section.typeId != 17) continue;
        for (const modreader::Element& element : section.elements) {
            for (const modreader::LogicText& logic : element.logic) {
                // Once a line has matched, found stays true whatever the later lines contain.
                for (const std::string& line : logic.lines) found = found || line.find("JOINTLY GET (1 Clerk)") != std::string::npos;
            }
        }
    }
    EXPECT_TRUE(found);
}

TEST_F(Generation, AResourceOnASubchartActivityIsAChartError) {
    {
        // The subchart lives only in this block, so the run that follows has to work from Sub.flo
        // and Sub.emf in the folder.
        CHART sub(folder.Path("Sub.flo").c_str());
        sub.SetExtent(LRECT(0, 0, 200, 100));
        ChartBuilder parts(sub);
        parts.Node<STORAGE_NODE>("Shelf");
        sub.SaveData();
        folder.Write("Sub.emf", EmfBuilder().Bytes());
    }
    auto* clerk = build.Node<RESOURCE_NODE>("Clerk");
    auto* use = build.Node<ACTIVITY_NODE>("Use");
    // The subchart is given by its bare name, without folder or extension, and matches the two
    // files written above.
    use->subChart = "Sub";
    use->simulateSubChart = 1;
    auto* conn = build.Line<GET_FREE_RES>(clerk, use);
    // The resource connection comes first in the chart, before the activity's object exists.
    chart.symbols.RemoveAt(chart.Find(conn->GetId()));
    chart.symbols.InsertAt(conn, 0);
    try {
        GenerateModel(chart);
        ADD_FAILURE() << "no error";
    } catch (const xChartBase& error) {
        EXPECT_EQ(error.symbol, conn);
        // Find returns -1 when the text does not occur, so this asks only that the message
        // mentions the subchart.
        EXPECT_NE(error.message.Find("subchart"), -1) << error.message.c_str();
    }
    EXPECT_EQ(chart.model, nullptr);
    EXPECT_TRUE(NoTranslationObjects());
}

TEST_F(Generation, TheNameRegisterIsTheModelsOwn) {
    // A name the standard elements use is refused for a shape; the register is not emptied
    // between the general options and the shapes.
    build.Node<ENTITY_NODE>("WarmupTime");
    try {
        GenerateModel(chart);
        ADD_FAILURE() << "no error";
    } catch (const xChartUser& error) {
        // ErrorMapping below shows where this text comes from: an xDuplicateName from the model
        // turns into an xChartUser with this wording.
        EXPECT_EQ(error.message,
                  "The name 'WarmupTime' is already in use by another symbol.\nPlease choose a different name.");
        EXPECT_EQ(error.caption, "Tallyvorence");
    }
}

TEST_F(Generation, AGraphicsLibraryThatCannotBeCopiedIsAUserError) {
    // Turning the option on makes the run copy default.glb, which this test never writes, so the
    // copy must fail.
    chart.options.glib.useCustom = 1;
    try {
        GenerateModel(chart);
        ADD_FAILURE() << "no error";
    } catch (const xChartUser& error) {
        EXPECT_NE(error.message.Find("default.glb"), -1) << error.message.c_str();
    }
    EXPECT_EQ(services.boxes.size(), 1u);
    EXPECT_EQ(chart.model, nullptr);
}

TEST_F(Generation, TheChartsLibraryIsACompleteCopyNamedLikeTheChartsOtherFiles) {
    // A large file shows that the copy is complete and does not end after a first block.
    folder.Write("default.glb", std::string(100000, 'L'));
    CHART dotted(folder.Path("line.2.flo").c_str());
    // The fixture made its own chart the active one, so the switch is needed before this other
    // chart is translated.
    active.chart = &dotted;
    dotted.options.glib.useCustom = 1;
    GenerateModel(dotted);
    // "line.2" keeps its whole name, as its data and model files do.
    EXPECT_EQ(folder.Read("line.2.glb"), std::string(100000, 'L'));
    // Only ".flo" may be cut from "line.2.flo". Treating ".2" as an extension too would give
    // line.glb.
    EXPECT_FALSE(folder.Exists("line.glb"));
    EXPECT_TRUE(folder.Exists("line.2.MOD"));

    // A copy that cannot be made leaves the chart's library as it was.
    folder.Write("line.2.glb", "the user's pictures");
    graphics.defaultGlibPath = folder.Path("missing.glb").c_str();
    // The source is missing but the target exists, so the failure must show before the target is
    // emptied or overwritten.
    EXPECT_THROW(GenerateModel(dotted), xChartUser);
    EXPECT_EQ(folder.Read("line.2.glb"), "the user's pictures");
}

// A translator whose storage visit throws what the test gives it, in the node pass.
class ThrowingTranslator : public ROOT_TRANSLATOR {
public:
    ThrowingTranslator(MODEL* model, std::function<void()> fault) : ROOT_TRANSLATOR(model), fault(std::move(fault)) {}
    int VisitStorageNode(STORAGE_NODE* node) override {
        // The first pass goes through untouched, so the fault strikes in the middle of a run, with
        // the pass and stage names that the expected report contains.
        if (pass == PASS_NODES) fault();
        return ROOT_TRANSLATOR::VisitStorageNode(node);
    }
    std::function<void()> fault;
};

// Whatever is thrown during a visit must reach the caller as an xChartBase or a class derived from
// it, with the symbol being visited filled in where the error names none. The table gives a fault
// and the expected type, symbol, message and caption for each case.
TEST_F(Generation, ErrorMapping) {
    auto* store = build.Node<STORAGE_NODE>("Store");
    // A second chart, so that an error can carry a symbol that does not belong to the chart being
    // translated.
    CHART other("C:\\Charts\\sub.flo");
    ChartBuilder otherBuild(other);
    auto* elsewhere = otherBuild.Node<ACTIVITY_NODE>("Inner");
    const std::string path = chart.GetPath().c_str();
    struct Case {
        const char* what;
        std::function<void()> fault;
        const char* kind;  // the class that reaches the caller
        SYMBOL* symbol;
        std::string message;
        const char* caption;
    };
    // The end of the report text, the same for each internal error here, since each fault strikes
    // at the same storage, pass and stage.
    const std::string where = "\n\nChart: " + path + "\nSymbol: Store\nPass: Node translation\nStage: Places";
    // The faults include objects, a pointer made with new and a plain int. For the last two the
    // message is a fixed sentence, as they bring no text; xCString("Broken") keeps its own text
    // but arrives as an xTransInternal.
    const Case cases[] = {
        {"message only", [] { throw xCString("Broken"); }, typeid(xTransInternal).name(), store, "Broken",
         "Translator Exception"},
        {"user error", [store] { throw xTransUser(store, "Percent"); }, typeid(xChartBase).name(), store, "Percent",
         "Tallyvorence"},
        {"internal error", [store] { throw xTransInternal(store, "Inner", "p", "q", "r"); },
         typeid(xChartBase).name(), store, "Inner", "Translator Exception"},
        {"duplicate name", [] { throw xDuplicateName("Twice"); }, typeid(xChartUser).name(), store,
         "The name 'Twice' is already in use by another symbol.\nPlease choose a different name.", "Tallyvorence"},
        {"empty name", [] { throw xDuplicateName(""); }, typeid(xChartUser).name(), store,
         "A variable or array has no name.\nPlease give it a name.", "Tallyvorence"},
        {"model error", [] { throw xModelWrite("Disk"); }, typeid(xTransInternal).name(), store, "Disk",
         "Translator Exception"},
        {"list failure", [] { throw new X_LIST_NOMEM; }, typeid(xTransInternal).name(), store,
         "A translation error occurred.", "Translator Exception"},
        {"anything", [] { throw 42; }, typeid(xTransInternal).name(), store, "A translation error occurred.",
         "Translator Exception"},
        {"a subchart's shape", [elsewhere] { throw xChartUser(elsewhere, "Deep"); }, typeid(xChartBase).name(),
         nullptr, "Deep", "Tallyvorence"},
    };
    for (const Case& c : cases) {
        // Model and translator are made anew for each case, while the chart is shared, so each
        // failed run must leave it fit for the next.
        MODEL model(chart.GetPath(), kModelFileHeader);
        ThrowingTranslator translator(&model, c.fault);
        try {
            chart.Accept(translator);
            ADD_FAILURE() << c.what << ": no error";
        } catch (const xChartBase& error) {
            // Compares the names of the actual classes, because the handler takes the whole family
            // by its base.
            EXPECT_STREQ(typeid(error).name(), c.kind) << c.what;
            EXPECT_EQ(error.symbol, c.symbol) << c.what;
            EXPECT_EQ(error.message, c.message.c_str()) << c.what;
            EXPECT_EQ(error.caption, c.caption) << c.what;
            // Only xTransInternal has a report. For the other classes the cast gives null and the
            // check is left out; for "message only" the report is "Error: Broken" followed by
            // where.
            if (auto* internal = dynamic_cast<const xTransInternal*>(&error)) {
                EXPECT_EQ(internal->ReportText(), ("Error: " + c.message + where).c_str()) << c.what;
            }
            // For a shape of another chart the pointer is null, but its name and id are kept, so
            // the caller can still say which shape was meant.
            if (!c.symbol) {
                EXPECT_EQ(error.symbolName, "Inner") << c.what;
                EXPECT_EQ(error.symbolId, elsewhere->GetId()) << c.what;
            }
        }
    }
}

}  // namespace

namespace {

// Notes the pass and stage each visit of a storage sees, and whether the standard elements
// were made by then.
class RecordingTranslator : public ROOT_TRANSLATOR {
public:
    explicit RecordingTranslator(MODEL* model, bool deactivate = false)
        : ROOT_TRANSLATOR(model), deactivateAfterPass0(deactivate) {}
    int VisitStorageNode(STORAGE_NODE* node) override {
        // Noted before the base visit, so the entry shows the state the visit starts with and not
        // what it changes.
        std::string seen = std::string(GetPassName()) + "/" + GetStageName();
        if (TRANS_COMMON::Get().builtInEntity) seen += " +standard";
        visits.push_back(seen);
        int result = ROOT_TRANSLATOR::VisitStorageNode(node);
        // The base visit comes first, so the shape is active throughout its visit in the first
        // pass and inactive from then on.
        if (deactivateAfterPass0 && pass == PASS_INIT) TrnOf(node)->Deactivate();
        return result;
    }
    bool deactivateAfterPass0;
    std::vector<std::string> visits;
};

TEST_F(Generation, PassesRunInTheirOrderWithTheirStages) {
    build.Node<STORAGE_NODE>("Store");
    MODEL model(chart.GetPath(), kModelFileHeader);
    RecordingTranslator translator(&model);
    chart.Accept(translator);
    // Passes 3 and 5 have work only at subchart uses and visit no other place.
    const std::vector<std::string> expected = {
        "Initialization/All symbols",
        "Node translation/Places +standard",
        "Connection translation/Places +standard",
    };
    // The "+standard" mark is absent from the first entry and present in the second, so the
    // standard elements are made after the storage's first visit and before its node translation.
    EXPECT_EQ(translator.visits, expected);
    // The translator keeps the names of its last pass after Accept returns. The std::string makes
    // this a comparison of text and not of pointers.
    EXPECT_EQ(translator.GetPassName(), std::string("Write model file"));
    EXPECT_EQ(translator.GetStageName(), std::string("All symbols"));
}

// The places are not all visited in the last passes; an error after them still names the last
// place, as a walk over every place would leave it.
TEST_F(Generation, AFailedWriteNamesTheLastPlace) {
    build.Node<STORAGE_NODE>("First");
    build.Node<ACTIVITY_NODE>("Last");
    // The resource follows "Last" in the chart, yet the report must name "Last", because a
    // resource is not one of the places.
    build.Node<RESOURCE_NODE>("Clerk");
    // A folder with the model file's name makes it impossible to open that file for writing, so
    // the run fails only in its last pass.
    folder.MakeFolder("plant.MOD");
    MODEL model(chart.GetPath(), kModelFileHeader);
    ROOT_TRANSLATOR translator(&model);
    try {
        chart.Accept(translator);
        ADD_FAILURE() << "no error";
    } catch (const xTransInternal& error) {
        EXPECT_NE(error.ReportText().Find("\nSymbol: Last\nPass: Write model file\nStage: All symbols"), -1)
            << error.ReportText().c_str();
    }
}

TEST_F(Generation, AnInactiveShapeTakesPartInPass0Only) {
    build.Node<STORAGE_NODE>("Store");
    MODEL model(chart.GetPath(), kModelFileHeader);
    RecordingTranslator translator(&model, true);
    chart.Accept(translator);
    // The same chart with an active storage gives three visits in the test of the pass order; here
    // the later two must be missing.
    EXPECT_EQ(translator.visits, std::vector<std::string>{"Initialization/All symbols"});
}

}  // namespace
