// LOGIC_BUILDER: the entries the logic editors offer, in seven categories (the chart's
// attributes, variables and scenario parameters, and built-in distributions, functions,
// operators and statements), and the binding of one category at a time to a page's controls.
#pragma once

#include <cstdint>
#include <memory>

#include "foundation/lblist.h"
#include "platform/list_box_lines.h"
#include "platform/cstring.h"

class GENERAL_OPTIONS;
class SYMBOL;

class BUILDER_ITEM {
public:
    BUILDER_ITEM() = default;
    explicit BUILDER_ITEM(const char* text) : name(text), templateText(text) {}
    BUILDER_ITEM(const char* itemName, const char* itemTemplate, std::int32_t contextFlags = 0)
        : name(itemName), templateText(itemTemplate), flags(contextFlags) {}
    BUILDER_ITEM(const BUILDER_ITEM&) = default;
    virtual ~BUILDER_ITEM() = default;

    CString ToString() const { return name; }
    BUILDER_ITEM* Clone() const { return new BUILDER_ITEM(name, templateText); }
    std::int32_t GetFlag() const { return flags; }

    CString name;
    CString templateText;
    // Which logic the entry is offered for: 1 arrival, 2 routing, 4 other.
    std::int32_t flags = 0;
};

// The page's filter combo box, as the builder uses it.
class BuilderFilterBox {
public:
    virtual ~BuilderFilterBox() = default;
    virtual void ResetContent() = 0;
    virtual void AddString(const char* text) = 0;
    // -1 when nothing is selected.
    virtual int GetCurSel() const = 0;
    virtual void SetCurSel(int index) = 0;
};

// The page's logic edit, as the builder uses it.
class BuilderLogicEdit {
public:
    virtual ~BuilderLogicEdit() = default;
    // Replaces the selection (or inserts at the caret).
    virtual void ReplaceSel(const char* text) = 0;
    virtual void SetFocus() = 0;
};

class LOGIC_BUILDER {
public:
    enum Category { ATTRIBUTES = 0, DISTRIBUTIONS, FUNCTIONS, OPERATORS, SCENARIO_PARAMETERS, STATEMENTS, VARIABLES, kCategoryCount };
    enum Context { ARRIVAL_LOGIC = 0, ROUTING_LOGIC = 1, OTHER_LOGIC = 2 };

    LOGIC_BUILDER() = default;
    // A builder is never copied with its options: the copy's options bind a fresh one.
    LOGIC_BUILDER(const LOGIC_BUILDER&) = delete;
    LOGIC_BUILDER& operator=(const LOGIC_BUILDER&) = delete;
    ~LOGIC_BUILDER();

    // Binds the builder to the options, fills the built-in categories and refreshes the rest.
    void Init(GENERAL_OPTIONS* chartOptions);
    // Refills attributes, parameters, statements, functions and variables for the context.
    void Refresh();

    // Borrows a page's controls; the context follows the symbol's kind.
    void Attach(SYMBOL* symbol, BuilderFilterBox* combo, tv::ListBoxLines* list, BuilderLogicEdit* edit);
    void Detach();
    void ShowCategory();
    void HideCategory();
    void OnFilterChange();
    // Inserts the selected entry's template into the logic edit.
    void Paste();
    void SaveState();
    void RestoreState();

    // The filter combo's item text of a category.
    static const char* CategoryName(int category);

    int GetContext() const { return context; }
    int GetCurrentCategory() const { return current; }
    bool IsShown() const { return shown != 0; }
    GENERAL_OPTIONS* GetOptions() const { return options; }
    LBLIST<BUILDER_ITEM>& GetCategory(int category) { return categories[ValidCategory(category)]; }

private:
    // The binding state that SaveState keeps.
    struct Binding {
        int context = OTHER_LOGIC;
        GENERAL_OPTIONS* options = nullptr;
        int current = ATTRIBUTES;
        int shown = 0;
        BuilderFilterBox* filterCombo = nullptr;
        tv::ListBoxLines* itemList = nullptr;
        BuilderLogicEdit* editWnd = nullptr;
    };

    static int ValidCategory(int category) { return category >= 0 && category < kCategoryCount ? category : ATTRIBUTES; }
    Binding CurrentBinding() const;
    void EmptyCategory(int category);

    int context = OTHER_LOGIC;
    GENERAL_OPTIONS* options = nullptr;
    LBLIST<BUILDER_ITEM> categories[kCategoryCount];
    int current = ATTRIBUTES;
    int shown = 0;
    BuilderFilterBox* filterCombo = nullptr;
    tv::ListBoxLines* itemList = nullptr;
    BuilderLogicEdit* editWnd = nullptr;
    std::unique_ptr<Binding> saved;
};
