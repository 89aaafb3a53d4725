#include "chart/logic_builder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chart/general_options.h"
#include "chart/symbol_kinds.h"
#include "platform/list_box_lines.h"

namespace {

// Tests play the user by writing to selection and then calling OnFilterChange, because setting the
// field notifies nobody. A selection of -1 means that nothing is chosen.
class FakeFilter : public BuilderFilterBox {
public:
    void ResetContent() override { items.clear(); }
    void AddString(const char* text) override { items.push_back(text); }
    int GetCurSel() const override { return selection; }
    void SetCurSel(int index) override { selection = index; }
    std::vector<std::string> items;
    int selection = -1;
};

// Gathers pasted text instead of replacing it, so a second, unwanted paste would show up as a
// longer string. Focus calls are counted for the same purpose.
class FakeEdit : public BuilderLogicEdit {
public:
    void ReplaceSel(const char* text) override { pasted += text; }
    void SetFocus() override { ++focused; }
    std::string pasted;
    int focused = 0;
};

std::vector<std::string> Names(LBLIST<BUILDER_ITEM>& list) {
    std::vector<std::string> names;
    for (std::uint32_t i = 0; i < list.GetCount(); ++i) names.push_back(list.GetAt(i)->name.str());
    return names;
}

TEST(LogicBuilder, InitFillsBuiltInsAndTheChartsNames) {
    GENERAL_OPTIONS options;
    LOGIC_BUILDER& builder = options.builder;
    EXPECT_EQ(builder.GetContext(), LOGIC_BUILDER::OTHER_LOGIC);
    EXPECT_EQ(builder.GetCurrentCategory(), LOGIC_BUILDER::ATTRIBUTES);
    EXPECT_EQ(builder.GetCategory(LOGIC_BUILDER::DISTRIBUTIONS).GetCount(), 19u);
    EXPECT_EQ(builder.GetCategory(LOGIC_BUILDER::OPERATORS).GetCount(), 9u);
    EXPECT_STREQ(builder.GetCategory(LOGIC_BUILDER::OPERATORS).GetAt(2)->templateText, " <> ");
    EXPECT_EQ(builder.GetCategory(LOGIC_BUILDER::STATEMENTS).GetCount(), 9u);
    EXPECT_EQ(builder.GetCategory(LOGIC_BUILDER::FUNCTIONS).GetCount(), 3u);
    EXPECT_EQ(builder.GetCategory(LOGIC_BUILDER::VARIABLES).GetCount(), 0u);

    auto* rate = new PARAM_ITEM;
    rate->name = "Rate";
    options.params.Add(rate);
    auto* count = new VARIABLE_ITEM;
    count->name = "Count";
    options.variables.Add(count);
    // Adding to the options' lists does not reach the builder by itself; the categories show the
    // new names only after this call.
    builder.Refresh();
    // The options bind their builder before their built-in attributes exist; a refresh adds them.
    EXPECT_EQ(Names(builder.GetCategory(LOGIC_BUILDER::ATTRIBUTES)),
              (std::vector<std::string>{"Name", "Cost", "VATime", "ID", "CycleStart"}));
    EXPECT_EQ(Names(builder.GetCategory(LOGIC_BUILDER::SCENARIO_PARAMETERS)), (std::vector<std::string>{"Rate"}));
    EXPECT_EQ(Names(builder.GetCategory(LOGIC_BUILDER::VARIABLES)), (std::vector<std::string>{"Count"}));
    // A variable's template is its bare name, whereas an operator's carries blanks on both sides
    // so that it can be pasted between two operands.
    EXPECT_STREQ(builder.GetCategory(LOGIC_BUILDER::VARIABLES).GetAt(0)->templateText, "Count");
    // The built-in categories are not refilled twice.
    EXPECT_EQ(builder.GetCategory(LOGIC_BUILDER::OPERATORS).GetCount(), 9u);
}

// Arrivals are offered no statements or functions about resources, and routings get all but
// "Time", which only the activity has. With no symbol the context falls back to OTHER_LOGIC, and
// that case leaves the lists unchecked.
TEST(LogicBuilder, TheSymbolsKindChoosesTheStatementsAndFunctions) {
    GENERAL_OPTIONS options;
    FakeFilter filter;
    FakeEdit edit;
    CONT_ARV arrival(1);
    PERCENT_RTG routing(2);
    ACTIVITY_NODE activity(3);
    const struct {
        SYMBOL* symbol;
        int context;
        std::vector<std::string> statements;
        std::vector<std::string> functions;
    } cases[] = {
        {&arrival, LOGIC_BUILDER::ARRIVAL_LOGIC,
         {"Increment", "Decrement", "If..then..else", "Change entity name", "Change entity graphic"},
         {"Elapsed time", "Percent"}},
        {&routing, LOGIC_BUILDER::ROUTING_LOGIC,
         {"Get resources", "Jointly get resources", "Free resources", "Increment", "Decrement", "If..then..else",
          "Change entity name", "Change entity graphic"},
         {"Elapsed time", "Currently Used Resource", "Percent"}},
        {&activity, LOGIC_BUILDER::OTHER_LOGIC,
         {"Time", "Get resources", "Jointly get resources", "Free resources", "Increment", "Decrement", "If..then..else",
          "Change entity name", "Change entity graphic"},
         {"Elapsed time", "Currently Used Resource", "Percent"}},
        {nullptr, LOGIC_BUILDER::OTHER_LOGIC, {}, {}},
    };
    for (const auto& c : cases) {
        // The builder accepts a null list box; the categories are filled all the same and can be
        // read through GetCategory.
        options.builder.Attach(c.symbol, &filter, nullptr, &edit);
        EXPECT_EQ(options.builder.GetContext(), c.context);
        if (c.symbol != nullptr) {
            EXPECT_EQ(Names(options.builder.GetCategory(LOGIC_BUILDER::STATEMENTS)), c.statements);
            EXPECT_EQ(Names(options.builder.GetCategory(LOGIC_BUILDER::FUNCTIONS)), c.functions);
        }
        options.builder.Detach();
        EXPECT_FALSE(options.builder.IsShown());
    }
    // The same box went through four attachments and still holds each category once, not 28 lines,
    // so it must be emptied before it is refilled. The order of the names matches the category
    // numbers used as selections.
    EXPECT_EQ(filter.items, (std::vector<std::string>{"Attributes", "Distributions", "Functions", "Operators",
                                                     "Scenario Parameters", "Statements", "Variables"}));
}

// The current entry is kept as an index, which a refresh must check against the new count. With
// three variables and current at 2, removing one leaves valid positions 0 and 1, so it returns to
// 0. The parameters also shrink to two, but their index 1 is still valid and is kept.
TEST(LogicBuilder, ACategoryThatShrankPastItsCurrentEntryStartsAtItsFirst) {
    GENERAL_OPTIONS options;
    for (const char* name : {"A", "B", "C"}) {
        auto* variable = new VARIABLE_ITEM;
        variable->name = name;
        options.variables.Add(variable);
        auto* param = new PARAM_ITEM;
        param->name = name;
        options.params.Add(param);
    }
    LOGIC_BUILDER& builder = options.builder;
    builder.Refresh();
    builder.GetCategory(LOGIC_BUILDER::VARIABLES).current = 2;
    builder.GetCategory(LOGIC_BUILDER::SCENARIO_PARAMETERS).current = 1;
    builder.GetCategory(LOGIC_BUILDER::OPERATORS).current = 8;
    // RemoveAt only takes the item out of the list and returns it, so the test has to delete it.
    delete options.variables.RemoveAt(2);
    delete options.params.RemoveAt(2);
    builder.Refresh();
    // The variables lost their current entry; the parameters and operators still hold theirs.
    EXPECT_EQ(builder.GetCategory(LOGIC_BUILDER::VARIABLES).GetCount(), 2u);
    EXPECT_EQ(builder.GetCategory(LOGIC_BUILDER::VARIABLES).current, 0);
    EXPECT_EQ(builder.GetCategory(LOGIC_BUILDER::SCENARIO_PARAMETERS).current, 1);
    EXPECT_EQ(builder.GetCategory(LOGIC_BUILDER::OPERATORS).current, 8);
    // An empty category also reports 0, so the index alone does not prove that there is an entry
    // to read.
    options.variables.DeleteAll();
    builder.Refresh();
    EXPECT_EQ(builder.GetCategory(LOGIC_BUILDER::VARIABLES).current, 0);
}

TEST(LogicBuilder, FilterChangeSelectsACategoryWithinTheTable) {
    GENERAL_OPTIONS options;
    FakeFilter filter;
    FakeEdit edit;
    options.builder.Attach(nullptr, &filter, nullptr, &edit);
    EXPECT_EQ(filter.selection, LOGIC_BUILDER::ATTRIBUTES);
    // Being shown depends on the attachment, not on having a symbol or a list box, both of which
    // are null here.
    EXPECT_TRUE(options.builder.IsShown());
    filter.selection = LOGIC_BUILDER::OPERATORS;
    options.builder.OnFilterChange();
    EXPECT_EQ(options.builder.GetCurrentCategory(), LOGIC_BUILDER::OPERATORS);
    // A selection past the table (or none) never indexes past it.
    filter.selection = 12;
    options.builder.OnFilterChange();
    EXPECT_EQ(options.builder.GetCurrentCategory(), LOGIC_BUILDER::ATTRIBUTES);
    EXPECT_STREQ(LOGIC_BUILDER::CategoryName(-3), "Attributes");
    // Without a list box there is nothing to paste from.
    options.builder.Paste();
    EXPECT_TRUE(edit.pasted.empty());
}

// SaveState keeps the symbol's context, the controls and the category while a second binding takes
// over, as when a dialog opens above a page. RestoreState brings them back without a new Attach.
// The category is switched to VARIABLES first, so that what is restored differs from the
// ATTRIBUTES a fresh binding starts with.
TEST(LogicBuilder, SavedBindingIsRestored) {
    GENERAL_OPTIONS options;
    FakeFilter pageFilter;
    FakeFilter dialogFilter;
    FakeEdit edit;
    PERCENT_RTG routing(1);
    options.builder.Attach(&routing, &pageFilter, nullptr, &edit);
    pageFilter.selection = LOGIC_BUILDER::VARIABLES;
    options.builder.OnFilterChange();
    options.builder.SaveState();
    options.builder.Attach(nullptr, &dialogFilter, nullptr, &edit);
    EXPECT_EQ(options.builder.GetContext(), LOGIC_BUILDER::OTHER_LOGIC);
    options.builder.RestoreState();
    EXPECT_EQ(options.builder.GetContext(), LOGIC_BUILDER::ROUTING_LOGIC);
    EXPECT_EQ(options.builder.GetCurrentCategory(), LOGIC_BUILDER::VARIABLES);
    EXPECT_EQ(pageFilter.selection, LOGIC_BUILDER::VARIABLES);
}

TEST(LogicBuilder, ShowsTheCategoryInTheListAndPastesTheSelectedTemplate) {
    GENERAL_OPTIONS options;
    FakeFilter filter;
    FakeEdit edit;
    tv::MemoryListBox list;
    ACTIVITY_NODE activity(1);
    options.builder.Attach(&activity, &filter, &list, &edit);
    // Attaching fills the list box at once with the first category, here the five built-in
    // attributes; no filter change is needed.
    EXPECT_EQ(list.GetCount(), 5);
    EXPECT_STREQ(list.GetText(0), "Name");
    filter.selection = LOGIC_BUILDER::OPERATORS;
    options.builder.OnFilterChange();
    ASSERT_EQ(list.GetCount(), 9);
    // Nothing selected in the list: nothing is pasted.
    list.SetCurSel(-1);
    options.builder.Paste();
    EXPECT_TRUE(edit.pasted.empty());
    // The list box shows entries in category order, so row 2 is the operator at index 2, whose
    // template is " <> ".
    list.SetCurSel(2);
    options.builder.Paste();
    EXPECT_EQ(edit.pasted, " <> ");
    // The count is 1 although Paste has run twice: a paste with nothing selected does not take the
    // focus either.
    EXPECT_EQ(edit.focused, 1);
    // Hiding empties the list box while the builder stays attached, so the Paste that follows
    // finds no selection and leaves the text as it was.
    options.builder.HideCategory();
    EXPECT_EQ(list.GetCount(), 0);
    options.builder.Paste();
    EXPECT_EQ(edit.pasted, " <> ");
    options.builder.Detach();
}

}  // namespace
