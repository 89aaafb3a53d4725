/*
 * Edits either the attributes or the variables of the general options through a list box, and
 * keeps the name table in step with the names given. The list kind is fixed at construction, and
 * list operations then go through one interface to the options' own list. CheckName runs after a
 * new name has been put in the current item and settles both the item and its table entry.
 * Additions may leave duplicate names for a while, so ReadyToClose looks through both lists before
 * the editor may close.
 */
#include "pages/attr_var_editor.h"

#include <cstdint>

#include "chart/general_options.h"
#include "chart/name_table.h"
#include "chart/symbol.h"
#include "platform/services/app_services.h"
#include "session/reserved_words.h"

namespace {

constexpr std::uint32_t kExclamation = 48;

template <class T>
int CountNamed(const LBLIST<T>& list, const CString& name, const ATTRIBUTE_ITEM* besides) {
    int found = 0;
    for (std::uint32_t i = 0; i < list.GetCount(); ++i) {
        const ATTRIBUTE_ITEM* item = list.GetAt(i);
        // The item being checked is left out by address, so it does not clash with itself. Case is
        // ignored: "Rate" and "RATE" count as the same name.
        if (item != besides && item->name.CompareNoCase(name) == 0) ++found;
    }
    return found;
}

// Items of both lists with the name, other than `besides`.
int NamedInOptions(const GENERAL_OPTIONS& options, const CString& name, const ATTRIBUTE_ITEM* besides) {
    return CountNamed(options.attributes, name, besides) + CountNamed(options.variables, name, besides);
}

template <class T>
CString FirstShared(const LBLIST<T>& list, const GENERAL_OPTIONS& options) {
    for (std::uint32_t i = 0; i < list.GetCount(); ++i) {
        const ATTRIBUTE_ITEM* item = list.GetAt(i);
        // Blank names are skipped, so several nameless items are not reported as sharing a name.
        if (!item->name.IsEmpty() && NamedInOptions(options, item->name, item) > 0) return item->name;
    }
    return CString();
}

void Message(const CString& text) { tv::Services().HostMessageBox(text, kExclamation, kNameCheckCaption); }

}  // namespace

CString ReservedNameMessage(const char* name) {
    return CString("'") + name + "' is a Tallyvorence reserved word.  An underscore been added to avoid conflicts.";
}

CString TakenNameMessage(const char* name) {
    return CString("'") + name + "' is the name of another Tallyvorence element.  Please use a different name.";
}

CString NamelessMessage() { return "A Tallyvorence element needs a name.  Please enter a name."; }

CString SharedNameMessage(const char* name) {
    return CString("'") + name + "' is the name of more than one Tallyvorence element.  Please give each a different name.";
}

// Hides the item type of the list, so the editor's methods need no branch on attributes or
// variables.
struct AttrVarEditor::List {
    virtual ~List() = default;
    virtual ATTRIBUTE_ITEM* Current() const = 0;
    virtual void Attach(tv::ListBoxLines* box) = 0;
    virtual void Detach() = 0;
    virtual void RefreshCurrent() = 0;
    virtual void OnSelChange() = 0;
    virtual void AddNew() = 0;
    virtual void DeleteCurrent() = 0;
    virtual bool CanMoveUp() = 0;
    virtual bool CanMoveDown() = 0;
    virtual void MoveUp() = 0;
    virtual void MoveDown() = 0;
};

template <class T>
struct AttrVarEditor::ListOf : AttrVarEditor::List {
    explicit ListOf(LBLIST<T>& edited) : items(edited) {}
    ATTRIBUTE_ITEM* Current() const override { return items.GetCurrent(); }
    void Attach(tv::ListBoxLines* box) override { items.AttachListBox(box); }
    void Detach() override { items.DetachListBox(); }
    void RefreshCurrent() override { items.RefreshCurrent(); }
    void OnSelChange() override { items.OnSelChange(); }
    void AddNew() override { items.AddNew(); }
    void DeleteCurrent() override { items.DeleteCurrent(); }
    bool CanMoveUp() override { return items.CanMoveUp(); }
    bool CanMoveDown() override { return items.CanMoveDown(); }
    void MoveUp() override { items.MoveUp(); }
    void MoveDown() override { items.MoveDown(); }
    // A reference to the options' own list: edits take effect at once, and the options must
    // outlive the editor.
    LBLIST<T>& items;
};

AttrVarEditor::AttrVarEditor(GENERAL_OPTIONS& edited, NAME_TABLE& table, Kind listKind)
    : options(edited), names(table), kind(listKind) {
    if (kind == VARIABLES) {
        list = std::make_unique<ListOf<VARIABLE_ITEM>>(options.variables);
    } else {
        list = std::make_unique<ListOf<ATTRIBUTE_ITEM>>(options.attributes);
    }
}

// Detaches a list box that is still bound, since the list belongs to the options and outlives the
// editor.
AttrVarEditor::~AttrVarEditor() { Leave(); }

void AttrVarEditor::Activate(tv::ListBoxLines* box) {
    list->Attach(box);
    bound = box != nullptr;
}

void AttrVarEditor::Leave() {
    // The bound flag makes a second call harmless, so the destructor may follow an explicit Leave.
    if (!bound) return;
    list->Detach();
    bound = false;
}

ATTRIBUTE_ITEM* AttrVarEditor::Current() const { return list->Current(); }

bool AttrVarEditor::IsUserItem() const {
    const ATTRIBUTE_ITEM* item = Current();
    return item && item->userDefined == 1;
}

bool AttrVarEditor::CanMoveUp() { return list->CanMoveUp(); }

bool AttrVarEditor::CanMoveDown() { return list->CanMoveDown(); }

void AttrVarEditor::Stored() { list->RefreshCurrent(); }

void AttrVarEditor::Choose() { list->OnSelChange(); }

int AttrVarEditor::ItemsNamed(const CString& name, const ATTRIBUTE_ITEM* besides) const {
    return NamedInOptions(options, name, besides);
}

// Tells whether the table holds an entry for this item beyond those needed by other items of the
// same name. With two items named "Rate" and one table entry, the other item accounts for it: 1 >=
// 2 is false. With two entries the answer is true. This keeps a rename or deletion from removing
// an entry that another item relies on.
bool AttrVarEditor::EntryStandsFor(const CString& name, const ATTRIBUTE_ITEM* item) const {
    if (name.IsEmpty()) return false;
    return names.Count(name) >= ItemsNamed(name, item) + 1;
}

// Expects the item to hold the new text already, with before as the name it had until then. The
// text is first made an identifier; if that gives the old name back, the table is left alone and
// just the list line is refreshed.
void AttrVarEditor::CheckName(const CString& before) {
    ATTRIBUTE_ITEM* item = Current();
    if (!item) return;
    item->name = MakeIdentifier(item->name);
    if (item->name != before) {
        // Asked before anything is removed, because the answer also decides at the end whether a
        // restored name goes back into the table.
        const bool hadEntry = EntryStandsFor(before, item);
        // The old entry goes out before the lookup below, so that it is not mistaken for another
        // element's name.
        if (hadEntry) names.Remove(before);
        if (item->name.IsEmpty()) {
            // The model cannot hold a nameless value.
            Message(NamelessMessage());
            item->name = before;
        } else {
            // The underscore is added before the test for taken names, so the altered name is
            // checked too. If that is also in use, the item falls back to its old name after both
            // messages.
            if (ReservedWords.Find(item->name)) {
                Message(ReservedNameMessage(item->name));
                item->name += "_";
            }
            // A fresh "UnNamed" has no entry in the table yet: the lists are asked too.
            if (names.Find(item->name) || ItemsNamed(item->name, item) > 0) {
                Message(TakenNameMessage(item->name));
                item->name = before;
            }
        }
        // A name given back enters the table only if it was there; the table takes no empty name.
        const bool givenBack = item->name == before;
        // Suppose "Rate" had an entry and the new name was taken: the entry removed above is added
        // again. Without an entry before, a restored name adds none, so the table's count stays
        // right.
        if (!item->name.IsEmpty() && (!givenBack || hadEntry)) names.Add(new NAME_ENTRY(item->name));
    }
    Stored();
}

CString AttrVarEditor::SharedName() const {
    // Each pass compares against both lists, so a name shared by an attribute and a variable is
    // already found here, in the attribute's spelling.
    const CString shared = FirstShared(options.attributes, options);
    return shared.IsEmpty() ? FirstShared(options.variables, options) : shared;
}

bool AttrVarEditor::ReadyToClose() const {
    const CString shared = SharedName();
    if (shared.IsEmpty()) return true;
    Message(SharedNameMessage(shared));
    return false;
}

// An item added, deleted or moved is a change of the options, whether or not anything is
// stored after it.
void AttrVarEditor::New() {
    list->AddNew();
    options.SetModified();
    // The name is set without CheckName, so adding twice can leave two items called "UnNamed";
    // SharedName finds them when the editor is to close.
    if (ATTRIBUTE_ITEM* item = Current()) item->name = "UnNamed";
    Stored();
}

void AttrVarEditor::Delete() {
    ATTRIBUTE_ITEM* item = Current();
    if (!item) return;
    // This has to come before DeleteCurrent, while the item and its name can still be read.
    if (EntryStandsFor(item->name, item)) names.Remove(item->name);
    list->DeleteCurrent();
    options.SetModified();
}

void AttrVarEditor::MoveUp() {
    // Leaving early keeps a move that cannot happen from marking the options as modified.
    if (!list->CanMoveUp()) return;
    list->MoveUp();
    options.SetModified();
}

void AttrVarEditor::MoveDown() {
    if (!list->CanMoveDown()) return;
    list->MoveDown();
    options.SetModified();
}
