/*
 * Supplies the entries a logic editor can insert and moves them between the category lists and a
 * page's controls. Init binds the options and loads the two categories that depend on neither
 * chart nor context, distributions and operators; Refresh rebuilds the other five. Attach takes
 * the controls, picks the context and refreshes, which ends by attaching the current category to
 * the list box, and Paste writes the chosen entry's template into the edit. Switching or refilling
 * hides the current category first, and the shown flag tells whether there is one to detach.
 */
#include "chart/logic_builder.h"

#include "chart/general_options.h"
#include "chart/symbol.h"
#include "foundation/list_exceptions.h"
#include "platform/list_box_lines.h"

namespace {

struct BuiltIn {
    const char* name;
    const char* templateText;
    std::int32_t flags;
};

// The last number is a mask with bit 1 << context set for each context that offers the row: 7 is
// offered everywhere, 6 in routing and other logic, and 4 in other logic alone.
const BuiltIn kStatements[] = {
    {"Time", "TIME(<time> <unit>)\r\n", 4},
    {"Get resources", "GET <resource> <and/or> <resource> ...\r\n", 6},
    {"Jointly get resources", "JOINTLYGET <resource> <and/or> <resource> ...\r\n", 6},
    {"Free resources", "FREE <resource>, <resource>,...\r\n", 6},
    {"Increment", "INC <value>, <by amount>\r\n", 7},
    {"Decrement", "DEC <value>, <by amount>\r\n", 7},
    {"If..then..else", "IF <expr>\r\n   THEN <statement>\r\n   ELSE <statement>\r\n", 7},
    {"Change entity name", "NEWNAME(<text>)\r\n", 7},
    {"Change entity graphic", "NEWGRAPHIC(<id#>)\r\n", 7},
};

const BuiltIn kFunctions[] = {
    {"Elapsed time", "Clock()\r\n", 7},
    {"Currently Used Resource", "OwnedResource()\r\n", 6},
    {"Percent", "Percent(<%>)\r\n", 7},
};

const BuiltIn kDistributions[] = {
    {"Uniform", "U(<mean>,<half range>)\r\n", 0},
    {"Triangular", "T(<min>,<mode>,<max>)\r\n", 0},
    {"Normal", "N(<mean>,<std. dev.>)\r\n", 0},
    {"Exponential", "E(<mean>)\r\n", 0},
    {"User defined (2 values)", "D2(<%1>,<val1>,\r\n   <%2>,<val2>)\r\n", 0},
    {"User defined (3 values)", "D3(<%1>,<val1>,\r\n   <%2>,<val2>,\r\n   <%3>,<val3>)\r\n", 0},
    {"User defined (4 values)", "D4(<%1>,<val1>,\r\n   <%2>,<val2>,\r\n   <%3>,<val3>\r\n   <%4>,<val4>)\r\n", 0},
    {"User defined (5 values)", "D5(<%1>,<val1>,\r\n   <%2>,<val2>,\r\n   <%3>,<val3>\r\n   <%4>,<val4>\r\n   <%5>,<val5>)\r\n", 0},
    {"Beta", "B(<shape>,<shape>,<low>,<high>)\r\n", 0},
    {"Binomial", "BI(<batch size>,<prob of success>)\r\n", 0},
    {"Erlang", "ER(<mean>,<param>)\r\n", 0},
    {"Gamma", "G(<shape>,<scale>)\r\n", 0},
    {"Geometric", "GEO(<prob of success>)\r\n", 0},
    {"Inverse Gaussian", "IG(<shape>,<scale>)\r\n", 0},
    {"Lognormal", "L(<mean>,<std deviation>)\r\n", 0},
    {"Poisson", "P(<quantity>)\r\n", 0},
    {"Pearson5", "P5(<shape>,<scale>)\r\n", 0},
    {"Pearson6", "P6(<shape>,<shape>,<scale>)\r\n", 0},
    {"Weibull", "W(<shape>,<scale>)\r\n", 0},
};

const BuiltIn kOperators[] = {
    {"Assignment", " = ", 0},         {"Equal", " = ", 0},       {"Not equal", " <> ", 0},
    {"Less than", " < ", 0},          {"Greater than", " > ", 0}, {"Less than or equal", " <= ", 0},
    {"Greater than or equal", " >= ", 0}, {"And", " AND ", 0},   {"Or", " OR ", 0},
};

template <size_t N>
void AddRows(LBLIST<BUILDER_ITEM>& list, const BuiltIn (&rows)[N], std::int32_t admitted) {
    for (const BuiltIn& row : rows) {
        // A mask of 0 admits every row, which the distributions and operators need because their
        // own flags are 0. For routing the mask is 1 << 1 = 2, so "Get resources" (6 & 2 = 2) is
        // added and "Time" (4 & 2 = 0) is skipped.
        if (admitted == 0 || (row.flags & admitted) != 0) list.Add(new BUILDER_ITEM(row.name, row.templateText, row.flags));
    }
}

template <class Items>
void AddNames(LBLIST<BUILDER_ITEM>& list, Items& items) {
    // The one-argument constructor uses the name as the template too, so pasting such an entry
    // inserts the bare name.
    for (std::uint32_t i = 0; i < items.GetCount(); ++i) list.Add(new BUILDER_ITEM(items.GetAt(i)->name));
}

}  // namespace

LOGIC_BUILDER::~LOGIC_BUILDER() = default;

const char* LOGIC_BUILDER::CategoryName(int category) {
    // The order must follow the Category enum, since the category value is the index here and also
    // the row in the filter combo.
    static const char* const kNames[] = {"Attributes", "Distributions", "Functions", "Operators", "Scenario Parameters", "Statements", "Variables"};
    return kNames[ValidCategory(category)];
}

void LOGIC_BUILDER::Init(GENERAL_OPTIONS* chartOptions) {
    context = OTHER_LOGIC;
    options = chartOptions;
    current = ATTRIBUTES;
    for (int c = 0; c < kCategoryCount; ++c) {
        categories[c].DeleteAll();
        categories[c].current = 0;
    }
    // Refresh never empties these two categories, so they are filled here once.
    AddRows(categories[DISTRIBUTIONS], kDistributions, 0);
    AddRows(categories[OPERATORS], kOperators, 0);
    Refresh();
}

void LOGIC_BUILDER::EmptyCategory(int category) {
    try {
        categories[category].DeleteAll();
    } catch (X_BASE* failure) {
        // What could not be deleted stays; the refill still runs.
        delete failure;
    }
}

void LOGIC_BUILDER::Refresh() {
    // Detaches the list box before the lists behind it are emptied; ShowCategory at the end
    // attaches it again if a combo is present.
    HideCategory();
    for (int c : {ATTRIBUTES, SCENARIO_PARAMETERS, STATEMENTS, FUNCTIONS, VARIABLES}) EmptyCategory(c);
    const std::int32_t admitted = 1 << context;
    if (options != nullptr) {
        AddNames(categories[ATTRIBUTES], options->attributes);
        AddNames(categories[SCENARIO_PARAMETERS], options->params);
    }
    AddRows(categories[STATEMENTS], kStatements, admitted);
    AddRows(categories[FUNCTIONS], kFunctions, admitted);
    if (options != nullptr) AddNames(categories[VARIABLES], options->variables);
    for (LBLIST<BUILDER_ITEM>& category : categories) {
        // The unsigned cast turns a negative position into a huge one, so it is reset to 0 just
        // like a position past the end of a shortened list. An empty category also ends at 0.
        if (static_cast<std::uint32_t>(category.current) >= category.GetCount()) category.current = 0;
    }
    ShowCategory();
}

void LOGIC_BUILDER::Attach(SYMBOL* symbol, BuilderFilterBox* combo, tv::ListBoxLines* list, BuilderLogicEdit* edit) {
    filterCombo = combo;
    itemList = list;
    editWnd = edit;
    shown = 1;
    if (filterCombo != nullptr) {
        filterCombo->ResetContent();
        for (int c = 0; c < kCategoryCount; ++c) filterCombo->AddString(CategoryName(c));
    }
    // The context must be settled before Refresh, which builds its mask from it. A null symbol, or
    // one that is neither an arrival nor a route, gets the other-logic entries.
    context = OTHER_LOGIC;
    if (symbol != nullptr && symbol->AsArrival() != nullptr) context = ARRIVAL_LOGIC;
    if (symbol != nullptr && symbol->AsRoute() != nullptr) context = ROUTING_LOGIC;
    Refresh();
}

void LOGIC_BUILDER::Detach() {
    shown = 0;
    // A null combo is what makes ShowCategory and Paste return early from here on.
    filterCombo = nullptr;
    for (LBLIST<BUILDER_ITEM>& category : categories) category.DetachListBox();
}

void LOGIC_BUILDER::ShowCategory() {
    if (filterCombo == nullptr) return;
    current = ValidCategory(current);
    filterCombo->SetCurSel(current);
    categories[current].AttachListBox(itemList);
    shown = 1;
}

void LOGIC_BUILDER::HideCategory() {
    if (!shown) return;
    categories[ValidCategory(current)].DetachListBox();
    shown = 0;
}

void LOGIC_BUILDER::OnFilterChange() {
    // Hiding must come before current changes, because HideCategory detaches whichever category
    // current names. With no selection the combo gives -1, which ValidCategory turns into the
    // attributes.
    HideCategory();
    if (filterCombo != nullptr) current = ValidCategory(filterCombo->GetCurSel());
    ShowCategory();
}

void LOGIC_BUILDER::Paste() {
    if (!shown || filterCombo == nullptr || itemList == nullptr || editWnd == nullptr) return;
    const int selected = filterCombo->GetCurSel();
    const int line = itemList->GetCurSel();
    if (selected < 0 || selected >= kCategoryCount || line < 0) return;
    LBLIST<BUILDER_ITEM>& category = categories[selected];
    // The list box row is used directly as the index into the category, so the box must show the
    // entries in list order; a row beyond the list inserts nothing.
    if (static_cast<std::uint32_t>(line) >= category.GetCount()) return;
    const BUILDER_ITEM* entry = category.GetAt(static_cast<std::uint32_t>(line));
    editWnd->ReplaceSel(entry->templateText);
    editWnd->SetFocus();
}

LOGIC_BUILDER::Binding LOGIC_BUILDER::CurrentBinding() const {
    return Binding{context, options, current, shown, filterCombo, itemList, editWnd};
}

// There is one slot: a second save replaces the first, and restoring leaves it in place.
void LOGIC_BUILDER::SaveState() { saved = std::make_unique<Binding>(CurrentBinding()); }

void LOGIC_BUILDER::RestoreState() {
    if (!saved) return;
    context = saved->context;
    options = saved->options;
    current = ValidCategory(saved->current);
    shown = saved->shown;
    filterCombo = saved->filterCombo;
    itemList = saved->itemList;
    editWnd = saved->editWnd;
    ShowCategory();
}
