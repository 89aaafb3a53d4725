// The attributes and variables editor apart from its windows: one page's list (the entity
// attributes or the global variables of a chart's options) bound to the page's list box, the
// item whose fields the page shows, and the names: every name made an identifier, never empty,
// never a reserved word and never the name of another attribute or variable, with the chart's
// name table kept in step. The page exchanges its controls with Current() and calls these steps.
#pragma once

#include <memory>

#include "chart/chart_items.h"
#include "platform/cstring.h"
#include "platform/list_box_lines.h"

class GENERAL_OPTIONS;
class NAME_TABLE;

// The texts and caption of the name check's messages (shown through the host's message box with
// the exclamation icon).
inline constexpr const char* kNameCheckCaption = "Variable/Attribute Name Check";
CString ReservedNameMessage(const char* name);
CString TakenNameMessage(const char* name);
CString NamelessMessage();
CString SharedNameMessage(const char* name);

class AttrVarEditor {
public:
    enum Kind { ATTRIBUTES, VARIABLES };

    AttrVarEditor(GENERAL_OPTIONS& options, NAME_TABLE& names, Kind kind);
    AttrVarEditor(const AttrVarEditor&) = delete;
    AttrVarEditor& operator=(const AttrVarEditor&) = delete;
    ~AttrVarEditor();

    Kind GetKind() const { return kind; }
    // The page becomes active: the list is shown in the box.
    void Activate(tv::ListBoxLines* box);
    // The page is left or the sheet ends: the list lets go of the box. Idempotent.
    void Leave();

    // The current item; null when the list has none.
    ATTRIBUTE_ITEM* Current() const;
    // Built-in attributes can be moved but not renamed, retyped or deleted.
    bool IsUserItem() const;
    bool CanMoveUp();
    bool CanMoveDown();

    // The current item was stored: its line is rewritten.
    void Stored();
    // The list's selection changed (after the fields were stored).
    void Choose();
    // The name was stored into the current item, which had the name `before`: the name becomes an
    // identifier; a reserved word gets "_" (with its message); an empty name, or one another
    // attribute or variable has (in the table or in the lists, ignoring case), is given back
    // (with its message); the name table follows. A name that did not change touches nothing.
    // The line is rewritten.
    void CheckName(const CString& before);
    // The first name two attributes or variables share (ignoring case); empty when none does.
    // Fresh "UnNamed" items may share theirs while the sheet is open, not when it closes.
    CString SharedName() const;
    // Whether the sheet may close: not while a name is shared, which the message names.
    bool ReadyToClose() const;
    // A copy of the current item (a variable: a new one) named "UnNamed", appended and made
    // current. Its name enters the table once it is changed.
    void New();
    // The current item goes, with its name's entry in the table.
    void Delete();
    void MoveUp();
    void MoveDown();

private:
    struct List;
    template <class T>
    struct ListOf;

    // Whether an entry of the name stands for the item, which has (or had) it: the table holds at
    // least one entry of that name for every attribute and variable that has it. An item that was
    // made by New and never renamed has none.
    bool EntryStandsFor(const CString& name, const ATTRIBUTE_ITEM* item) const;
    int ItemsNamed(const CString& name, const ATTRIBUTE_ITEM* besides) const;

    GENERAL_OPTIONS& options;
    NAME_TABLE& names;
    Kind kind;
    std::unique_ptr<List> list;
    bool bound = false;
};
