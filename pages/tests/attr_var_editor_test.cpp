#include "pages/attr_var_editor.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "chart/chart.h"
#include "foundation/testing/test_list_box.h"
#include "platform/testing/recording_services.h"
#include "session/reserved_words.h"

using tv::testing::BoxLines;
using tv::testing::TestListBox;

namespace {

class AttrVarEditorTest : public ::testing::Test {
protected:
    void SetUp() override {
        LoadReservedWords();
        auto* rate = new VARIABLE_ITEM;
        rate->name = "Rate";
        rate->value = "3";
        chart.options.variables.Add(rate);
        auto* colour = new ATTRIBUTE_ITEM("Colour", 2, 1);
        chart.options.attributes.Add(colour);
        chart.options.RegisterNames(chart);
    }
    // What the page does when the name edit loses the focus: the typed name is stored, then checked.
    void Rename(AttrVarEditor& editor, const char* typed) {
        CString before = editor.Current()->name;
        editor.Current()->name = typed;
        editor.CheckName(before);
    }
    std::vector<std::string> Messages() {
        std::vector<std::string> texts;
        for (const auto& box : services.boxes) {
            EXPECT_TRUE(box.host);
            EXPECT_EQ(box.caption, kNameCheckCaption);
            EXPECT_EQ(box.flags, 48u);
            texts.push_back(box.text);
        }
        services.boxes.clear();
        return texts;
    }
    bool Registered(const char* name) { return chart.names.Find(name) != nullptr; }

    RecordingServices services;
    tv::ScopedSeam<AppServices> installed{services};
    CHART chart{"C:\\charts\\plant.flo"};
    TestListBox box;
    AttrVarEditor variables{chart.options, chart.names, AttrVarEditor::VARIABLES};
    AttrVarEditor attributes{chart.options, chart.names, AttrVarEditor::ATTRIBUTES};
};

TEST_F(AttrVarEditorTest, RenamesAreMadeIdentifiersCheckedAndEnteredInTheNameTable) {
    variables.Activate(box.get());
    struct Row {
        const char* typed;
        const char* result;
        std::vector<std::string> messages;
    };
    const Row rows[] = {
        {"Queue", "Queue_", {ReservedNameMessage("Queue").str()}},
        {"Queue_", "Queue_", {}},                           // unchanged: nothing
        {"two words", "two_words", {}},
        {"price, net!", "price_net", {}},
        {"COLOUR", "price_net", {TakenNameMessage("COLOUR").str()}},  // an attribute's name, other case
        {"rate", "price_net", {TakenNameMessage("rate").str()}},      // taken, and not by this item
        {"Cost", "price_net", {TakenNameMessage("Cost").str()}},  // a built-in attribute's
        {"move for", "move_for", {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.typed);
        // Rate is at 0; work on a second variable.
        if (chart.options.variables.GetCount() == 1) variables.New();
        Rename(variables, row.typed);
        EXPECT_STREQ(variables.Current()->name, row.result);
        EXPECT_EQ(Messages(), row.messages);
        EXPECT_EQ(BoxLines(box.get()).back(), std::string(row.result) + " = 0");
        EXPECT_TRUE(Registered(row.result));
    }
    // Every old name let go: Rate, the five built-in attributes, Colour and the last name remain.
    EXPECT_EQ(chart.names.GetEntryCount(), 8);
    EXPECT_FALSE(Registered("Queue_"));
    EXPECT_FALSE(Registered("price_net"));
}

TEST_F(AttrVarEditorTest, AReservedNameWhoseUnderscoreFormIsTakenGetsBothMessagesAndGoesBack) {
    auto* taken = new VARIABLE_ITEM;
    taken->name = "queue_";
    chart.options.variables.Add(taken);
    chart.names.Add(new NAME_ENTRY("queue_"));
    variables.Activate(box.get());
    variables.New();
    Rename(variables, "x");
    Rename(variables, "QUEUE");
    EXPECT_EQ(Messages(), (std::vector<std::string>{ReservedNameMessage("QUEUE").str(), TakenNameMessage("QUEUE_").str()}));
    EXPECT_STREQ(variables.Current()->name, "x");
    EXPECT_TRUE(Registered("x"));
}

// The table knows no fresh "UnNamed" and no empty name: the lists are asked as well, and a name
// that is empty once made an identifier is given back, with the table as it was.
TEST_F(AttrVarEditorTest, ANameOfAFreshItemAnEmptyNameOrOneOfPunctuationIsGivenBack) {
    variables.Activate(box.get());
    variables.New();  // a fresh "UnNamed" at 1, not in the table
    struct Row {
        int line;  // the item renamed: 0 Rate, 1 the fresh "UnNamed"
        const char* typed;
        const char* kept;
        std::string message;
    };
    const Row rows[] = {
        {0, "unnamed", "Rate", TakenNameMessage("unnamed").str()},
        {0, "", "Rate", NamelessMessage().str()},
        {0, "!!", "Rate", NamelessMessage().str()},
        {1, "", "UnNamed", NamelessMessage().str()},
        {1, "RATE", "UnNamed", TakenNameMessage("RATE").str()},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.typed);
        box.get()->SetCurSel(row.line);
        variables.Choose();
        Rename(variables, row.typed);
        EXPECT_STREQ(variables.Current()->name, row.kept);
        EXPECT_EQ(Messages(), std::vector<std::string>{row.message});
        EXPECT_EQ(chart.names.Count("Rate"), 1);
        EXPECT_FALSE(Registered("UnNamed"));
        EXPECT_EQ(chart.names.GetEntryCount(), 7);  // Rate, five built-ins, Colour
    }
    EXPECT_EQ(BoxLines(box.get()), (std::vector<std::string>{"Rate = 3", "UnNamed = 0"}));
    // A second fresh item may not take the first's name in other letters either.
    variables.New();
    Rename(variables, "UNNAMED");
    EXPECT_EQ(Messages(), std::vector<std::string>{TakenNameMessage("UNNAMED").str()});
    EXPECT_STREQ(variables.Current()->name, "UnNamed");
}

// Fresh items share "UnNamed" while the sheet is open; closing is refused, naming the name, until
// every attribute and variable has one of its own.
TEST_F(AttrVarEditorTest, ClosingIsRefusedWhileTwoItemsShareAName) {
    variables.Activate(box.get());
    EXPECT_TRUE(variables.ReadyToClose());
    variables.New();
    EXPECT_TRUE(variables.ReadyToClose());  // one "UnNamed" alone is a name
    variables.New();
    EXPECT_FALSE(variables.ReadyToClose());
    EXPECT_FALSE(attributes.ReadyToClose());  // the attributes page sees the variables too
    EXPECT_EQ(Messages(), (std::vector<std::string>{SharedNameMessage("UnNamed").str(), SharedNameMessage("UnNamed").str()}));
    Rename(variables, "Total");
    EXPECT_TRUE(variables.ReadyToClose());
    EXPECT_TRUE(Messages().empty());

    // Names shared across the lists, in other letters, as a data file may hold them; items
    // without a name are not a shared name.
    chart.options.attributes.Add(new ATTRIBUTE_ITEM("TOTAL", 0, 1));
    EXPECT_STREQ(variables.SharedName(), "TOTAL");
    chart.options.attributes.GetAt(chart.options.attributes.GetCount() - 1)->name.Empty();
    chart.options.attributes.Add(new ATTRIBUTE_ITEM("", 0, 1));
    EXPECT_STREQ(variables.SharedName(), "");
    EXPECT_TRUE(attributes.ReadyToClose());
}

TEST_F(AttrVarEditorTest, NewItemsAreUnnamedAndEnterTheTableOnlyOnceRenamed) {
    variables.Activate(box.get());
    variables.New();
    variables.New();
    EXPECT_EQ(BoxLines(box.get()), (std::vector<std::string>{"Rate = 3", "UnNamed = 0", "UnNamed = 0"}));
    EXPECT_FALSE(Registered("UnNamed"));
    EXPECT_STREQ(variables.Current()->value, "0");
    // Leaving the name as it was adds nothing.
    Rename(variables, "UnNamed");
    EXPECT_FALSE(Registered("UnNamed"));
    // A new attribute copies the current one, user-made.
    attributes.Activate(box.get());
    ASSERT_TRUE(attributes.IsUserItem());  // Colour, the last
    attributes.New();
    EXPECT_STREQ(attributes.Current()->name, "UnNamed");
    EXPECT_EQ(attributes.Current()->type, 2);
    EXPECT_TRUE(attributes.IsUserItem());
}

TEST_F(AttrVarEditorTest, DeletingAnUnregisteredItemTakesNobodyElsesEntry) {
    variables.Activate(box.get());
    variables.New();
    Rename(variables, "UnNamed_Total");
    // Someone deliberately named an item "UnNamed": it is in the table.
    variables.New();
    Rename(variables, "x");
    Rename(variables, "UnNamed");
    EXPECT_TRUE(Registered("UnNamed"));
    // A fresh "UnNamed" (not in the table) deleted at once: the other keeps its entry.
    variables.New();
    variables.Delete();
    EXPECT_TRUE(Registered("UnNamed"));
    // A fresh "UnNamed" (not in the table) is renamed and deleted: the other keeps its entry.
    variables.New();
    Rename(variables, "Spare");
    Rename(variables, "UnNamed");
    EXPECT_EQ(Messages().size(), 1u);  // taken: given back
    variables.Delete();
    EXPECT_TRUE(Registered("UnNamed"));
    // And a fresh one renamed away leaves the other's entry too.
    variables.New();
    Rename(variables, "Other");
    EXPECT_TRUE(Registered("UnNamed"));
    EXPECT_TRUE(Registered("Other"));
    // Deleting the registered one frees its name.
    box.get()->SetCurSel(2);
    variables.Choose();
    ASSERT_STREQ(variables.Current()->name, "UnNamed");
    variables.Delete();
    EXPECT_FALSE(Registered("UnNamed"));
    EXPECT_TRUE(Messages().empty());
}

// Nothing may be stored after a structural change (Esc, the close box, an emptied list), so
// each one marks the options itself; a move that cannot happen changes nothing.
TEST_F(AttrVarEditorTest, AddingDeletingAndMovingMarkTheOptions) {
    variables.Activate(box.get());
    struct Step {
        const char* name;
        std::function<void()> run;
        bool marks;
    };
    const std::vector<Step> steps = {
        {"new", [&] { variables.New(); }, true},
        {"up", [&] { variables.MoveUp(); }, true},
        {"up at the top", [&] { variables.MoveUp(); }, false},
        {"down", [&] { variables.MoveDown(); }, true},
        {"down at the bottom", [&] { variables.MoveDown(); }, false},
        {"delete", [&] { variables.Delete(); }, true},
        {"delete the last", [&] { variables.Delete(); }, true},
        {"delete in an empty list", [&] { variables.Delete(); }, false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        chart.options.modified = 0;
        step.run();
        EXPECT_EQ(chart.options.modified, step.marks ? 1 : 0);
    }
    EXPECT_EQ(chart.options.variables.GetCount(), 0u);
}

TEST_F(AttrVarEditorTest, DeletingFreesTheNameForAnotherItem) {
    variables.Activate(box.get());
    ASSERT_STREQ(variables.Current()->name, "Rate");
    variables.Delete();
    EXPECT_FALSE(Registered("Rate"));
    EXPECT_EQ(variables.Current(), nullptr);
    variables.New();
    Rename(variables, "rate");
    EXPECT_TRUE(Messages().empty());
    EXPECT_STREQ(variables.Current()->name, "rate");
}

TEST_F(AttrVarEditorTest, BuiltInAttributesMoveButAreNotUserItems) {
    attributes.Activate(box.get());
    box.get()->SetCurSel(0);
    attributes.Choose();
    EXPECT_STREQ(attributes.Current()->name, "Name");
    EXPECT_FALSE(attributes.IsUserItem());
    EXPECT_FALSE(attributes.CanMoveUp());
    EXPECT_TRUE(attributes.CanMoveDown());
    attributes.MoveDown();
    EXPECT_EQ(BoxLines(box.get())[1], "Name");
    EXPECT_TRUE(attributes.CanMoveUp());
    attributes.Leave();
    EXPECT_TRUE(BoxLines(box.get()).empty());
    EXPECT_EQ(chart.options.attributes.listBox, nullptr);
    attributes.Leave();  // twice: nothing
}

}  // namespace
