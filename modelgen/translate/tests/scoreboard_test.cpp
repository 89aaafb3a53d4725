/*
 * Checks the variables and text graphics that a scoreboard table adds to a model. The fixture puts
 * entities into the model and into the list handed to the scoreboard, runs one build, then turns
 * what the model holds into strings, so a whole table is compared in a single expectation. The
 * comparisons depend on model order: variables and locations are read in the order they were
 * added. The hidden and unit tests make a fresh model for each build, because they compare or
 * repeat whole tables.
 */
#include "modelgen/translate/scoreboard.h"

#include <gtest/gtest.h>

#include "modelgen/model/qv_entity.h"
#include "modelgen/model/qv_location.h"
#include "modelgen/model/qv_location_graphic.h"
#include "modelgen/model/qv_variable.h"
#include "modelgen/translate/tests/model_under_test.h"

namespace {

class Scoreboard : public ::testing::Test {
protected:
    // "Entity_" first, then chart entities; statistics 1 means off.
    void Entities(const std::vector<std::pair<const char*, int>>& chartEntities) {
        // Built in (last argument 1), so it gets variables but no column and no _EntStats_
        // variable, even with statistics 2.
        AddEntity(new QV_ENTITY("Entity_", 2, 1));
        for (const auto& [name, statistics] : chartEntities) AddEntity(new QV_ENTITY(name, statistics, 0));
    }
    // The same object goes into both lists. The order of calls sets the order of the columns and
    // of the variables.
    void AddEntity(QV_ENTITY* entity) {
        run.model.Add(entity);
        entities.Add(entity);
    }
    void Build(const char* unit, int hidden) {
        // The scoreboard is gone when this returns, so the checks can rely only on what it left in
        // the model.
        SCOREBOARD scoreboard(&run.model, entities, unit);
        scoreboard.Build(LPOINT(1, 1), hidden, 12);
    }
    std::vector<std::string> VariableTexts() {
        std::vector<std::string> result;
        for (QV_VARIABLE* v : run.List<QV_VARIABLE>(QV_ELEMENT::VARIABLE)) {
            std::string text = std::string(v->name.c_str()) + " " + std::to_string(v->dataType) + "/" +
                               std::to_string(v->statistics) + "=" + v->initialValue.c_str();
            // The rectangle is added only for a displayed variable, so a text without "@" also
            // asserts that the variable is not drawn.
            if (v->displayed) {
                text += " @" + std::to_string(v->displayFirst.x) + "," + std::to_string(v->displayFirst.y) + "-" +
                        std::to_string(v->displaySecond.x) + "," + std::to_string(v->displaySecond.y);
            }
            result.push_back(text);
        }
        return result;
    }
    // Location name, then its text graphic: position, size, style, text and frame values.
    std::vector<std::string> Pieces() {
        std::vector<std::string> result;
        for (QV_LOCATION* location : run.List<QV_LOCATION>(QV_ELEMENT::LOCATION)) {
            EXPECT_EQ(location->capacity, "1");
            EXPECT_EQ(location->firstSetting, 1);
            EXPECT_EQ(location->secondSetting, 1);
            EXPECT_EQ(location->graphics.GetCount(), 1u);
            // The cast is unchecked: this helper suits only models in which each location has a
            // text graphic first.
            auto* text = static_cast<QV_TEXT_LG*>(location->graphics.GetAt(0));
            char line[300];
            std::snprintf(line, sizeof line, "%s (%d,%d) %ux%u s%u '%s' [%d %d %u %u]", location->name.c_str(),
                          text->position.x, text->position.y, text->width, text->height, text->textStyle,
                          text->text.c_str(), text->frame.firstColour, text->frame.secondColour, text->frame.firstByte,
                          text->frame.secondByte);
            result.push_back(line);
        }
        return result;
    }

    ModelUnderTest run;
    RLIST<QV_ENTITY> entities;
};

TEST_F(Scoreboard, ShownTableWithStatisticsVariablesCellsAndLabels) {
    // Seven earlier variables shift the numbering, so a heading variable's initial value can be
    // told from a fixed number.
    for (int i = 1; i <= 7; ++i) run.model.Add(new QV_VARIABLE(("V" + std::to_string(i)).c_str(), 2, 1, "0"));
    Entities({{"Part", 2}, {"Quiet", 1}, {"Order", 2}});
    Build("min", 0);
    std::vector<std::string> variables = VariableTexts();
    variables.erase(variables.begin(), variables.begin() + 7);
    // Each heading variable starts with its own position among the model's variables: 7 earlier
    // ones make Qty_Processed number 8, and it plus four entity variables put Avg_Cycle_Time at
    // 13. Part has the column from x 126 to 206 and Order the next 80 units; Quiet leaves no gap.
    // Rows are 20 high, starting at y 36.
    EXPECT_EQ(variables, (std::vector<std::string>{
                             "Qty_Processed 2/1=8", "Qty_Processed_Entity_ 2/2=",
                             "Qty_Processed_Part 2/2= @126,36-206,56", "Qty_Processed_Quiet 2/2=",
                             "Qty_Processed_Order 2/2= @206,36-286,56",
                             "Avg_Cycle_Time 4/1=13", "Avg_Cycle_Time_Entity_ 4/2=",
                             "Avg_Cycle_Time_Part 4/2= @126,56-206,76", "Avg_Cycle_Time_Quiet 4/2=",
                             "Avg_Cycle_Time_Order 4/2= @206,56-286,76",
                             "Avg_VA_Time 4/1=18", "Avg_VA_Time_Entity_ 4/2=",
                             "Avg_VA_Time_Part 4/2= @126,76-206,96", "Avg_VA_Time_Quiet 4/2=",
                             "Avg_VA_Time_Order 4/2= @206,76-286,96",
                             "Avg_Cost 4/1=23", "Avg_Cost_Entity_ 4/2=", "Avg_Cost_Part 4/2= @126,96-206,116",
                             "Avg_Cost_Quiet 4/2=", "Avg_Cost_Order 4/2= @206,96-286,116",
                             "_Scoreboard_Time_Units 2/1=0", "_EntStats_Part 2/1=1", "_EntStats_Order 2/1=1"}));
    // Two columns of 80 make the outer border 140 + 160 = 300 wide and the inner one 10 + 160 =
    // 170. A location's name is its text with spaces turned into underscores, plus "_Label".
    EXPECT_EQ(Pieces(), (std::vector<std::string>{
                            "_Outer_Border (1,1) 300x130 s1 '' [12632256 0 1 3]",
                            "_Inner_Border (121,30) 170x90 s1 '' [16777215 0 1 4]",
                            "Part_Label (126,9) 80x20 s3 'Part' [12632256 0 1 1]",
                            "Order_Label (206,9) 80x20 s3 'Order' [12632256 0 1 1]",
                            "Qty_Processed_Label (6,36) 120x20 s1 'Qty Processed' [12632256 0 1 1]",
                            "Cycle_Time_(min)_Label (6,56) 120x20 s1 'Cycle Time (min)' [12632256 0 1 1]",
                            "VA_Time_(min)_Label (6,76) 120x20 s1 'VA Time (min)' [12632256 0 1 1]",
                            "Cost_per_Unit_Label (6,96) 120x20 s1 'Cost per Unit' [12632256 0 1 1]"}));
}

// Holds copies, since the model they are read from ends with the function that fills this.
struct Drawn {
    std::vector<std::string> variables;
    int displayed = 0;
    std::uint32_t locations = 0;
};

// The model is local, so the first run is destroyed before the second begins and both number their
// elements from the same start.
Drawn BuildWithTwoEntities(int hidden) {
    ModelUnderTest run;
    RLIST<QV_ENTITY> entities;
    for (auto [name, builtIn] : {std::pair{"Entity_", 1}, {"Part", 0}, {"Order", 0}}) {
        auto* entity = new QV_ENTITY(name, 2, builtIn);
        run.model.Add(entity);
        entities.Add(entity);
    }
    SCOREBOARD(&run.model, entities, "hrs").Build(LPOINT(1, 1), hidden, 12);
    Drawn drawn;
    for (QV_VARIABLE* v : run.List<QV_VARIABLE>(QV_ELEMENT::VARIABLE)) {
        drawn.variables.push_back(std::string(v->name.c_str()) + "=" + v->initialValue.c_str());
        drawn.displayed += v->displayed;
    }
    drawn.locations = run.model.GetCount(QV_ELEMENT::LOCATION);
    return drawn;
}

TEST(ScoreboardHidden, HiddenTableKeepsTheVariablesAndDrawsNothing) {
    Drawn shown = BuildWithTwoEntities(0);
    Drawn hidden = BuildWithTwoEntities(1);
    // The initial values are compared too, so hiding the table must not change the numbering.
    EXPECT_EQ(hidden.variables, shown.variables);
    // Four measures for each of two columns; Entity_ has none.
    EXPECT_EQ(shown.displayed, 8);
    EXPECT_EQ(hidden.displayed, 0);
    // Two borders, two column labels and four row heads.
    EXPECT_EQ(shown.locations, 8u);
    EXPECT_EQ(hidden.locations, 0u);
}

TEST_F(Scoreboard, AtMostTwelveColumnsButEveryEntityKeepsItsVariables) {
    std::vector<std::string> names;
    // All names are stored before the next loop takes pointers into them; growing the vector later
    // could leave those pointers dangling.
    for (int i = 1; i <= 15; ++i) names.push_back("E" + std::to_string(i));
    std::vector<std::pair<const char*, int>> list;
    for (const std::string& name : names) list.emplace_back(name.c_str(), 2);
    Entities(list);
    Build("min", 0);
    int displayed = 0;
    std::string lastDisplayed;
    for (QV_VARIABLE* v : run.List<QV_VARIABLE>(QV_ELEMENT::VARIABLE)) {
        if (v->displayed) {
            ++displayed;
            lastDisplayed = v->name.c_str();
        }
    }
    EXPECT_EQ(displayed, 4 * 12);
    // Avg_Cost is the last group, so its last displayed variable shows that the first twelve
    // entities got the columns.
    EXPECT_EQ(lastDisplayed, "Avg_Cost_E12");
    // E15 is past the last column and still has its statistics flag and its measures.
    EXPECT_TRUE(run.model.NameExists("_EntStats_E15", QV_ELEMENT::VARIABLE));
    EXPECT_TRUE(run.model.NameExists("Avg_Cost_E15", QV_ELEMENT::VARIABLE));
    std::vector<std::string> pieces = Pieces();
    // 140 + 12 * 80 = 1100, and the inner border below is 10 + 960 = 970.
    EXPECT_EQ(pieces[0], "_Outer_Border (1,1) 1100x130 s1 '' [12632256 0 1 3]");
    EXPECT_EQ(pieces[1], "_Inner_Border (121,30) 970x90 s1 '' [16777215 0 1 4]");
    // Index 13 follows two borders and eleven labels, so this is the twelfth label, at 126 + 11 *
    // 80 = 1006. The row heads start right after it, so there is no thirteenth.
    EXPECT_EQ(pieces[13], "E12_Label (1006,9) 80x20 s3 'E12' [12632256 0 1 1]");
    EXPECT_EQ(pieces[14], "Qty_Processed_Label (6,36) 120x20 s1 'Qty Processed' [12632256 0 1 1]");
}

TEST_F(Scoreboard, NoEntityWithStatisticsStillDrawsEmptyBorders) {
    Entities({{"Quiet", 1}});
    Build("min", 0);
    std::vector<std::string> pieces = Pieces();
    // Two borders and four row heads. The widths below are what remains with no columns: 140 and
    // 10.
    ASSERT_EQ(pieces.size(), 6u);
    EXPECT_EQ(pieces[0], "_Outer_Border (1,1) 140x130 s1 '' [12632256 0 1 3]");
    EXPECT_EQ(pieces[1], "_Inner_Border (121,30) 10x90 s1 '' [16777215 0 1 4]");
    EXPECT_TRUE(run.model.NameExists("Avg_Cost_Quiet", QV_ELEMENT::VARIABLE));
    EXPECT_FALSE(run.model.NameExists("_EntStats_Quiet", QV_ELEMENT::VARIABLE));
}

// The unit is matched without regard to letter case, while the row head keeps the spelling it was
// given: "DAYS" gives 2 and "Cycle Time (DAYS)".
TEST(ScoreboardUnits, UnitNameSetsTheTimeUnitsVariableAndTheRowHeads) {
    struct Case {
        const char* unit;
        const char* value;
        const char* cycleHead;
    };
    for (const Case& c : {Case{"min", "0", "Cycle Time (min)"}, Case{"hrs", "1", "Cycle Time (hrs)"},
                          Case{"days", "2", "Cycle Time (days)"}, Case{"DAYS", "2", "Cycle Time (DAYS)"}}) {
        SCOPED_TRACE(c.unit);
        ModelUnderTest run;
        RLIST<QV_ENTITY> none;
        SCOREBOARD(&run.model, none, c.unit).Build(LPOINT(1, 1), 0, 12);
        std::vector<QV_VARIABLE*> variables = run.List<QV_VARIABLE>(QV_ELEMENT::VARIABLE);
        // With no entities no _EntStats_ variable follows, so the units variable is the last one.
        EXPECT_EQ(variables.back()->name, "_Scoreboard_Time_Units");
        EXPECT_EQ(variables.back()->initialValue, c.value);
        std::vector<QV_LOCATION*> locations = run.List<QV_LOCATION>(QV_ELEMENT::LOCATION);
        // Without column labels the row heads start at index 2, which puts the cycle time head at
        // 3.
        EXPECT_EQ(static_cast<QV_TEXT_LG*>(locations[3]->graphics.GetAt(0))->text, c.cycleHead);
    }
}

}  // namespace
