/*
 * Checks the parameter and scenario editors, which work on one shared set of options. Values and
 * parameters are matched by position: a scenario's value at index i belongs to parameter i and
 * carries a copy of that parameter's name and default. Adding, deleting, moving or storing a
 * parameter therefore has to reach each scenario as well, and the tests compare the data and the
 * list box lines after such steps. An editor is activated on its boxes before it is used, and
 * leaving it detaches the lists from them.
 */
#include "pages/scenario_editor.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "chart/general_options.h"
#include "foundation/testing/test_list_box.h"

using tv::testing::BoxLines;
using tv::testing::TestListBox;

namespace {

class ScenarioEditorTest : public ::testing::Test {
protected:
    PARAM_ITEM* Param(const char* name, const char* value) {
        auto* p = new PARAM_ITEM;
        p->name = name;
        p->value = value;
        options.params.Add(p);
        return p;
    }
    // A scenario with its own values given in order (an empty text: the default applies).
    SCEN_ITEM* Scenario(const char* name, std::vector<const char*> values) {
        auto* s = new SCEN_ITEM;
        s->name = name;
        for (std::size_t i = 0; i < values.size(); ++i) {
            auto* v = new SCEN_VALUE;
            v->value = values[i];
            // Parameters have to be added before the scenario, since the name and default are
            // copied here. A value past the last parameter stays without them, which the
            // out-of-step test uses.
            if (i < options.params.GetCount()) {
                v->paramName = options.params.GetAt(static_cast<std::uint32_t>(i))->name;
                v->defaultValue = options.params.GetAt(static_cast<std::uint32_t>(i))->value;
            }
            s->values.Add(v);
        }
        options.scenarios.Add(s);
        return s;
    }
    // Every value of the scenario as its line shows it.
    std::vector<std::string> Values(std::uint32_t scenario) {
        // Reads the list itself, not a box, so a scenario that is not shown can be checked too.
        std::vector<std::string> lines;
        const LBLIST<SCEN_VALUE>& values = options.scenarios.GetAt(scenario)->values;
        for (std::uint32_t i = 0; i < values.GetCount(); ++i) lines.push_back(values.GetAt(i)->ToString().str());
        return lines;
    }
    // Choose takes no position: it reads the one selected in the box, so the selection has to be
    // set first.
    void SelectParam(int position) {
        paramBox.get()->SetCurSel(position);
        params.Choose();
    }

    GENERAL_OPTIONS options;
    TestListBox paramBox, scenarioBox, valueBox;
    ParameterEditor params{options};
    ScenarioEditor scenarios{options};
};

TEST_F(ScenarioEditorTest, OutOfStepScenariosAreRepairedByPosition) {
    Param("P", "5");
    Param("Q", "");
    // Long has a value too many, which is cut off; Short lacks the one for Q, which is added
    // empty. The third scenario has the right count but a wrong name and a wrong default.
    Scenario("Long", {"1", "2", "3"});
    Scenario("Short", {"9"});
    SCEN_ITEM* stale = Scenario("Stale names", {"4", ""});
    stale->values.GetAt(0)->paramName = "Old";
    stale->values.GetAt(1)->defaultValue = "x";
    EXPECT_FALSE(ScenarioValuesInStep(options));
    EXPECT_TRUE(AlignScenarioValues(options));
    EXPECT_TRUE(ScenarioValuesInStep(options));
    EXPECT_EQ(Values(0), (std::vector<std::string>{"P = 1", "Q = 2"}));
    // An empty own value shows the parameter's default followed by the mark. Q's default is empty
    // too, hence the two spaces.
    EXPECT_EQ(Values(1), (std::vector<std::string>{"P = 9", "Q =  (default)"}));
    EXPECT_EQ(Values(2), (std::vector<std::string>{"P = 4", "Q =  (default)"}));
    EXPECT_FALSE(AlignScenarioValues(options));  // only names and defaults were out of step then

    // No parameters at all: every value goes.
    GENERAL_OPTIONS bare;
    bare.scenarios.Add(new SCEN_ITEM);
    bare.scenarios.GetAt(0)->values.Add(new SCEN_VALUE("P", "1"));
    EXPECT_TRUE(AlignScenarioValues(bare));
    EXPECT_EQ(bare.scenarios.GetAt(0)->values.GetCount(), 0u);
}

// A run of the parameter page's steps over two scenarios; after every step each scenario holds
// one value per parameter at its position.
TEST_F(ScenarioEditorTest, EveryParameterStepKeepsTheScenariosInStep) {
    Param("P", "5");
    Param("Q", "");
    Scenario("Base", {"1", "2"});
    Scenario("Peak", {"", "8"});
    // Were a new parameter's value copied from the current one, Base would get a second 1 in the
    // first step.
    options.scenarios.GetAt(0)->values.current = 0;  // Base's current value overrides P
    params.Activate(paramBox.get());                   // Q current
    struct Step {
        const char* name;
        std::function<void()> run;
        // base and peak are the value lines of the two scenarios, paramLines those of the
        // parameter box, where a parameter with an empty value shows its name alone.
        std::vector<std::string> base, peak, paramLines;
    };
    // The steps build on each other: each starts from the state the one before left, so none can
    // be moved or dropped alone.
    const std::vector<Step> steps = {
        {"new parameter after Q: empty in every scenario, not a copy of an override",
         [&] { params.New(); },
         {"P = 1", "Q = 2", "Q =  (default)"},
         {"P = 5 (default)", "Q = 8", "Q =  (default)"},
         {"P = 5", "Q", "Q"}},
        {"renamed and defaulted, then stored: every scenario follows",
         [&] {
             params.Current()->name = "R";
             params.Current()->value = "7";
             params.StoreAndSync();
         },
         {"P = 1", "Q = 2", "R = 7 (default)"},
         {"P = 5 (default)", "Q = 8", "R = 7 (default)"},
         {"P = 5", "Q", "R = 7"}},
        {"R moved up", [&] { params.MoveUp(); }, {"P = 1", "R = 7 (default)", "Q = 2"},
         {"P = 5 (default)", "R = 7 (default)", "Q = 8"}, {"P = 5", "R = 7", "Q"}},
        {"R moved up again, then once more at the top (nothing)",
         [&] {
             params.MoveUp();
             params.MoveUp();
         },
         {"R = 7 (default)", "P = 1", "Q = 2"},
         {"R = 7 (default)", "P = 5 (default)", "Q = 8"},
         {"R = 7", "P = 5", "Q"}},
        {"P chosen and its default changed from 5 to 7",
         [&] {
             // R took position 0 in the step before, so P is at 1. Base keeps its own 1, while
             // Peak's empty value now shows 7.
             SelectParam(1);
             params.Current()->value = "7";
             params.StoreAndSync();
         },
         {"R = 7 (default)", "P = 1", "Q = 2"},
         {"R = 7 (default)", "P = 7 (default)", "Q = 8"},
         {"R = 7", "P = 7", "Q"}},
        {"P deleted", [&] { params.Delete(); }, {"R = 7 (default)", "Q = 2"}, {"R = 7 (default)", "Q = 8"}, {"R = 7", "Q"}},
        {"Q (now current) moved down: nothing below", [&] { params.MoveDown(); }, {"R = 7 (default)", "Q = 2"},
         {"R = 7 (default)", "Q = 8"}, {"R = 7", "Q"}},
        {"everything deleted, then once more", [&] {
             // Only R and Q are left, so two calls empty the list and the third finds nothing to
             // delete.
             params.Delete();
             params.Delete();
             params.Delete();
         },
         {}, {}, {}},
        {"a first parameter again", [&] { params.New(); }, {"Unnamed =  (default)"}, {"Unnamed =  (default)"}, {"Unnamed"}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.run();
        EXPECT_TRUE(ScenarioValuesInStep(options));
        EXPECT_EQ(Values(0), step.base);
        EXPECT_EQ(Values(1), step.peak);
        EXPECT_EQ(BoxLines(paramBox.get()), step.paramLines);
    }
    // Leaving unties the list from the box and empties the box.
    params.Leave();
    EXPECT_EQ(options.params.listBox, nullptr);
    EXPECT_TRUE(BoxLines(paramBox.get()).empty());
}

TEST_F(ScenarioEditorTest, AMovedParametersValueBecomesEachScenariosCurrentValue) {
    Param("P", "");
    Param("Q", "");
    Scenario("Base", {"1", "2"});
    // The value 1, that of P, is current. After Q moves up the order is 2, 1 and Q's 2 has to be
    // current at position 0. The index is the same before and after, so only the text shows that
    // the current value changed.
    options.scenarios.GetAt(0)->values.current = 0;
    params.Activate(paramBox.get());  // Q current
    params.MoveUp();
    const LBLIST<SCEN_VALUE>& values = options.scenarios.GetAt(0)->values;
    ASSERT_NE(values.GetCurrent(), nullptr);
    EXPECT_STREQ(values.GetCurrent()->value, "2");
    EXPECT_EQ(values.current, 0);
}

TEST_F(ScenarioEditorTest, ANewScenarioStartsWithEveryParameterAtItsDefault) {
    Param("P", "5");
    Param("Q", "");
    SCEN_ITEM* base = Scenario("Base", {"1", "2"});
    // The new scenario takes the name from the current one, but neither this flag nor the values 1
    // and 2.
    base->disabled = 1;
    scenarios.Activate(scenarioBox.get(), valueBox.get());
    EXPECT_EQ(BoxLines(scenarioBox.get()), std::vector<std::string>{"Base (disabled)"});
    EXPECT_EQ(BoxLines(valueBox.get()), (std::vector<std::string>{"P = 1", "Q = 2"}));
    EXPECT_TRUE(scenarios.CanNew());
    scenarios.New();
    EXPECT_EQ(BoxLines(scenarioBox.get()), (std::vector<std::string>{"Base (disabled)", "Base"}));
    EXPECT_EQ(BoxLines(valueBox.get()), (std::vector<std::string>{"P = 5 (default)", "Q =  (default)"}));
    EXPECT_EQ(scenarios.Current()->disabled, 0);
    // The value box now shows the new scenario, so the old one's list must have let go of it.
    EXPECT_EQ(base->values.listBox, nullptr);
    EXPECT_TRUE(ScenarioValuesInStep(options));
    // Out of step before: a new one still starts with one value per parameter.
    base->values.DeleteAll();
    scenarioBox.get()->SetCurSel(0);
    scenarios.Choose();
    EXPECT_TRUE(BoxLines(valueBox.get()).empty());
    scenarios.New();
    // Two because the values are made from the parameters P and Q; the current scenario had none
    // to copy.
    EXPECT_EQ(scenarios.Current()->values.GetCount(), 2u);
    EXPECT_EQ(options.scenarios.GetCount(), 3u);
}

TEST_F(ScenarioEditorTest, NewIsOfferedOnlyWithParametersAndFromNothingGivesUnnamed) {
    EXPECT_FALSE(scenarios.CanNew());
    Param("P", "5");
    scenarios.Activate(scenarioBox.get(), valueBox.get());
    EXPECT_EQ(scenarios.Current(), nullptr);
    EXPECT_EQ(scenarios.CurrentValue(), nullptr);
    scenarios.Delete();  // nothing to delete
    // With no current scenario there is no name to take over, so the fallback is used.
    scenarios.New();
    EXPECT_STREQ(scenarios.Current()->name, "Unnamed");
    EXPECT_EQ(BoxLines(valueBox.get()), std::vector<std::string>{"P = 5 (default)"});
}

// Nothing may be stored after a structural change (Esc, the close box, the last parameter
// deleted), so each one marks the options itself.
TEST_F(ScenarioEditorTest, AddingDeletingAndMovingMarkTheOptions) {
    Param("P", "5");
    Scenario("Base", {"1"});
    params.Activate(paramBox.get());
    scenarios.Activate(scenarioBox.get(), valueBox.get());
    struct Step {
        const char* name;
        std::function<void()> run;
        bool marks;
    };
    // P is alone at first. The new parameter goes after it to position 1, moves up to 0, where a
    // further move does nothing, and back down to 1. A step that changes nothing must leave the
    // mark unset.
    const std::vector<Step> steps = {
        {"new parameter", [&] { params.New(); }, true},
        {"parameter up", [&] { params.MoveUp(); }, true},
        {"parameter up at the top", [&] { params.MoveUp(); }, false},
        {"parameter down", [&] { params.MoveDown(); }, true},
        {"new scenario", [&] { scenarios.New(); }, true},
        {"delete scenario", [&] { scenarios.Delete(); }, true},
        {"delete parameter", [&] { params.Delete(); }, true},
        {"delete the last parameter", [&] { params.Delete(); }, true},
        {"delete without parameters", [&] { params.Delete(); }, false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        // Cleared before each step, so the mark seen afterwards was set by that step and not an
        // earlier one.
        options.modified = 0;
        step.run();
        EXPECT_EQ(options.modified, step.marks ? 1 : 0);
        EXPECT_TRUE(ScenarioValuesInStep(options));
    }
}

TEST_F(ScenarioEditorTest, ChoosingDeletingAndSettingValuesToTheirDefaults) {
    Param("P", "5");
    Param("Q", "6");
    Scenario("Base", {"1", ""});
    Scenario("Peak", {"", "8"});
    scenarios.Activate(scenarioBox.get(), valueBox.get());  // Peak, its value Q current
    EXPECT_STREQ(scenarios.Current()->name, "Peak");
    EXPECT_TRUE(scenarios.CanSetToDefault());
    // Empties Peak's own 8, so Q falls back to its default 6 and nothing is left to reset.
    scenarios.SetToDefault();
    EXPECT_EQ(BoxLines(valueBox.get()), (std::vector<std::string>{"P = 5 (default)", "Q = 6 (default)"}));
    EXPECT_FALSE(scenarios.CanSetToDefault());

    scenarioBox.get()->SetCurSel(0);
    scenarios.Choose();
    EXPECT_EQ(BoxLines(valueBox.get()), (std::vector<std::string>{"P = 1", "Q = 6 (default)"}));
    valueBox.get()->SetCurSel(0);
    scenarios.ChooseValue();
    EXPECT_STREQ(scenarios.CurrentValue()->value, "1");
    // Typed into the fields, then stored: both lines rewritten.
    scenarios.Current()->name = "Low";
    scenarios.CurrentValue()->value = "0.5";
    scenarios.Stored();
    EXPECT_EQ(BoxLines(scenarioBox.get()), (std::vector<std::string>{"Low", "Peak"}));
    EXPECT_EQ(BoxLines(valueBox.get())[0], "P = 0.5");

    // Low was at position 0; the scenario after it becomes current and the value box switches to
    // that one's values.
    scenarios.Delete();
    EXPECT_STREQ(scenarios.Current()->name, "Peak");
    EXPECT_EQ(BoxLines(valueBox.get()), (std::vector<std::string>{"P = 5 (default)", "Q = 6 (default)"}));
    scenarios.Delete();
    EXPECT_EQ(scenarios.Current(), nullptr);
    EXPECT_TRUE(BoxLines(valueBox.get()).empty());
    scenarios.Leave();
    EXPECT_EQ(options.scenarios.listBox, nullptr);
}

}  // namespace
