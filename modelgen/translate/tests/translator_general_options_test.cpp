/*
 * Checks how a chart's run options become the model's general element, main view, macros and
 * default shifts. The fixture holds one model, shift assigner, option set and chart: a test first
 * changes the options or the chart, then calls Translate, then reads the elements back from the
 * model. Tables that need an empty model for every row build their own ModelUnderTest inside the
 * loop. Descriptor macros are also made directly and through the translator, which takes its model
 * from the shared TRANS_COMMON.
 */
#include "modelgen/translate/translator_general_options.h"

#include <gtest/gtest.h>

#include "chart/chart.h"
#include "modelgen/model/model_exceptions.h"
#include "modelgen/model/qv_ext_file.h"
#include "modelgen/model/qv_general.h"
#include "modelgen/model/qv_location.h"
#include "modelgen/model/qv_macro.h"
#include "modelgen/model/qv_shift.h"
#include "modelgen/model/qv_view.h"
#include "modelgen/translate/shifts.h"
#include "modelgen/translate/tests/model_under_test.h"
#include "modelgen/translate/trans_common.h"
#include "modelgen/translate/translator.h"

namespace {

using translator_general_options::AddDescriptorMacros;

// Renders a macro as name=text, joining its text lines without a separator, so that one vector
// comparison covers names, values and model order. The check for an empty prompt is made here, so
// callers get it without asking.
std::vector<std::string> MacroTexts(const ModelUnderTest& run) {
    std::vector<std::string> result;
    for (QV_MACRO* macro : run.List<QV_MACRO>(QV_ELEMENT::MACRO)) {
        std::string text = std::string(macro->name.c_str()) + "=";
        for (const std::string& line : Lines(macro->text)) text += line;
        EXPECT_TRUE(macro->prompt.IsEmpty());
        result.push_back(text);
    }
    return result;
}

class GeneralOptionsTranslation : public ::testing::Test {
protected:
    void Translate() { translator_general_options::Translate(run.model, shifts, options, chart); }

    ModelUnderTest run;
    // Members are built in the order they are declared, and shifts takes the address of run.model,
    // so run has to stay above it.
    SHIFT_ASSG shifts{&run.model};
    GENERAL_OPTIONS options;
    CHART chart{"C:\\charts\\plant\\line.vsd"};
};

TEST_F(GeneralOptionsTranslation, GeneralElementFromTheRunOptions) {
    options.text = "notes";
    // Two days become the hour expression 2*24, which stays text and is not worked out to 48.
    options.runLength = RUN_TIME("2", RUN_TIME::DAY);
    options.replications = 3;
    options.timeUnit = GENERAL_OPTIONS::MODEL_DAYS;
    options.showAnimation = 0;
    options.glib.fileName = "C:\\charts\\plant\\line.glb";
    Translate();
    const QV_GENERAL* general = run.model.GetGeneral();
    EXPECT_EQ(general->text, "notes");
    EXPECT_EQ(general->runLength, "2*24");
    EXPECT_EQ(general->warmupName, "WarmupTime");
    EXPECT_EQ(general->replications, "3");
    EXPECT_EQ(general->timeUnit, 4);
    EXPECT_EQ(general->setting, 2);
    EXPECT_EQ(general->showAnimation, 0);
    EXPECT_EQ(general->graphicsLibrary, "C:\\charts\\plant\\line.glb");
    EXPECT_EQ(general->folder, "C:\\charts\\plant");
    EXPECT_TRUE(general->initLogic.IsEmpty());
}

TEST(GeneralElement, ModelTimeUnitCountsFromOneAndAnUnknownUnitIsMinutes) {
    // 9 and -1 match none of the four units, one too high and one negative; both must end as 2,
    // the number written for minutes.
    const std::pair<std::int32_t, int> cases[] = {{GENERAL_OPTIONS::MODEL_SECONDS, 1}, {GENERAL_OPTIONS::MODEL_MINUTES, 2},
                                                  {GENERAL_OPTIONS::MODEL_HOURS, 3},   {GENERAL_OPTIONS::MODEL_DAYS, 4},
                                                  {9, 2},                              {-1, 2}};
    for (auto [stored, written] : cases) {
        SCOPED_TRACE(stored);
        ModelUnderTest run;
        SHIFT_ASSG shifts(&run.model);
        GENERAL_OPTIONS options;
        options.timeUnit = stored;
        CHART chart("C:\\a.vsd");
        translator_general_options::Translate(run.model, shifts, options, chart);
        EXPECT_EQ(run.model.GetGeneral()->timeUnit, written);
    }
}

TEST_F(GeneralOptionsTranslation, MainViewHasTheChartsExtentFromTheOrigin) {
    // The size is the difference of the corners, 410 - 10 = 400 and 320 - 20 = 300; the offset of
    // 10 and 20 is dropped.
    chart.SetExtent(LRECT(10, 20, 410, 320));
    Translate();
    std::vector<QV_VIEW*> views = run.List<QV_VIEW>(QV_ELEMENT::VIEW);
    ASSERT_EQ(views.size(), 1u);
    EXPECT_EQ(views[0]->name, "Main");
    EXPECT_EQ(views[0]->x, 0);
    EXPECT_EQ(views[0]->y, 0);
    EXPECT_EQ(views[0]->width, 400);
    EXPECT_EQ(views[0]->height, 300);
}

TEST_F(GeneralOptionsTranslation, EmptyExtentGivesAnEmptyView) {
    // No extent has been set, yet the view must still be made, with size 0 by 0.
    Translate();
    EXPECT_EQ(run.List<QV_VIEW>(QV_ELEMENT::VIEW)[0]->width, 0);
    EXPECT_EQ(run.List<QV_VIEW>(QV_ELEMENT::VIEW)[0]->height, 0);
}

TEST_F(GeneralOptionsTranslation, DescriptorMacrosOfAttributesThenVariablesThenWarmup) {
    // Clears whatever the options start with, so that GetAt(0) and GetAt(1) below are the two
    // items added here.
    options.attributes.RemoveAll();
    options.attributes.Add(new ATTRIBUTE_ITEM("Colour", 2, 1));
    options.attributes.GetAt(0)->text = "Red\r\nBlue";
    options.attributes.Add(new ATTRIBUTE_ITEM("Weight", 1, 1));
    options.attributes.GetAt(1)->text = "Heavy\r\nLight";  // not descriptive: no macros
    auto* variable = new VARIABLE_ITEM;
    variable->name = "Level";
    variable->type = 2;
    variable->text = "Low\r\nMedium\r\nHigh";
    options.variables.Add(variable);
    options.warmupLength = RUN_TIME("8", RUN_TIME::HR);
    Translate();
    // Colour and the variable carry type 2 and give macros. Numbers start again at 1 for Level,
    // and the warmup macro comes after both lists.
    EXPECT_EQ(MacroTexts(run), (std::vector<std::string>{"Red=1", "Blue=2", "Low=1", "Medium=2", "High=3", "WarmupTime=8"}));
}

TEST(DescriptorMacros, OnlyLineFeedsSeparateAndEachListCountsFromOne) {
    struct Case {
        const char* list;
        std::vector<std::string> macros;
    };
    // In the fourth row the pieces are A, a lone carriage return and B: the middle one gets the
    // made-up name Macro1 but still takes number 2, so B is 3. In the last row the empty pieces at
    // the end give no macro, and the blank and the hyphen become underscores.
    const Case cases[] = {
        {"", {}},
        {"\r\n", {"Macro1=1"}},  // a lone carriage return is a piece: default name, takes a number
        {"One\r\n", {"One=1"}},
        {"A\r\n\r\nB", {"A=1", "Macro1=2", "B=3"}},
        {"Top shelf\nlow-cost\n\n", {"Top_shelf=1", "low_cost=2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        // Two rows expect the made-up name Macro1, so every row needs a model of its own.
        ModelUnderTest run;
        AddDescriptorMacros(run.model, c.list);
        EXPECT_EQ(MacroTexts(run), c.macros);
    }
}

// The translator's step works on the run's model.
TEST(DescriptorMacros, TranslatorAddsThemToTheRunsModel) {
    ModelUnderTest run;
    TRANS_COMMON& common = TRANS_COMMON::Get();
    // The translator is given no model as an argument; it works on the one that common points to,
    // so this must be set before the call.
    common.model = &run.model;
    CHILD_TRANSLATOR translator(nullptr, nullptr, "");
    translator.AddDescriptorMacros("Small\r\nLarge");
    // The shared object must not keep a pointer to the local run. With no model set, the last call
    // has to throw instead of losing the macro silently.
    common.model = nullptr;
    EXPECT_EQ(MacroTexts(run), (std::vector<std::string>{"Small=1", "Large=2"}));
    EXPECT_THROW(translator.AddDescriptorMacros("Lost"), xCString);
}

TEST(WarmupMacro, WarmupTextInHoursOrZero) {
    struct Case {
        const char* value;
        std::int32_t unit;
        const char* text;
    };
    // Hours pass unchanged, minutes are divided by 60 and days multiplied by 24, all as text. An
    // empty length must give 0, not an empty macro.
    for (const Case& c : {Case{"", RUN_TIME::MIN, "0"}, Case{"8", RUN_TIME::HR, "8"}, Case{"30", RUN_TIME::MIN, "30/60"},
                          Case{"1", RUN_TIME::DAY, "1*24"}}) {
        SCOPED_TRACE(c.text);
        ModelUnderTest run;
        SHIFT_ASSG shifts(&run.model);
        GENERAL_OPTIONS options;
        options.warmupLength = RUN_TIME(c.value, c.unit);
        CHART chart("C:\\a.vsd");
        translator_general_options::Translate(run.model, shifts, options, chart);
        // The warmup macro is added last, so back() finds it whatever descriptor macros come
        // before it.
        EXPECT_EQ(MacroTexts(run).back(), std::string("WarmupTime=") + c.text);
    }
}

TEST_F(GeneralOptionsTranslation, LastShiftFileEntryOfEachKindIsTheDefault) {
    // The arrival file stands between the two shift files to show that an entry of another kind
    // does not disturb the choice. The first row spells out std::tuple because the element type is
    // deduced from it.
    for (auto [kind, file, interrupt] : {std::tuple{EF_ACTIVITY_SHIFT_FILE, "first.sft", 0},
                                         {EF_ARRIVAL_FILE, "arrivals.dat", 0},
                                         {EF_ACTIVITY_SHIFT_FILE, "second.sft", 1}}) {
        auto* entry = new EXT_FILE(kind);
        entry->fileName = file;
        entry->interrupt = interrupt;
        options.extFiles.Add(entry);
    }
    // Translate hands the default shift files to the assigner, so it must run before the
    // assignments with an empty name, which fall back on them.
    Translate();
    shifts.AssignLocation("", 0, 4);
    shifts.AssignResource("", 0, 2);  // the resource entry of the defaults names no file
    shifts.AddShiftsToModel();
    std::vector<QV_EXT_FILE*> files = run.List<QV_EXT_FILE>(QV_ELEMENT::EXT_FILE);
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0]->fileName, "second.sft");
    std::vector<QV_SHIFT*> made = run.List<QV_SHIFT>(QV_ELEMENT::SHIFT);
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0]->priorities[0], "200");
    EXPECT_EQ(made[0]->locations.GetCount(), 1u);
    EXPECT_EQ(made[0]->resources.GetCount(), 0u);
}

TEST_F(GeneralOptionsTranslation, DescriptorOrChartElementNamedLikeAMacroIsADuplicate) {
    Translate();
    // Names are checked across element kinds: the macro already holds WarmupTime, so the
    // location's constructor throws.
    EXPECT_THROW(QV_LOCATION("WarmupTime", "1", 1, 1), xDuplicateName);

    ModelUnderTest again;
    EXPECT_THROW(AddDescriptorMacros(again.model, "Same\nOther\nSame"), xDuplicateName);
}

}  // namespace
