// PAGE_CORE: what a property page is apart from its window: the symbol it edits, its undo list,
// the edit-commit pattern and the rules for when the chart counts as modified and how the page
// moves to another symbol. PPage adds the window; tests drive this part alone.
#pragma once

#include <cstdint>

#include "pages/undo.h"

class SYMBOL;

class PAGE_CORE : public UNDO_LIST, public UndoPageHost {
public:
    explicit PAGE_CORE(SYMBOL* shown) : symbol(shown) {}

    // Help context of the page; -1 and -2 both mean no help.
    virtual int GetHelpId() { return -2; }
    // Pushes the record (a refused one is deleted) and enables "&Undo" while the list holds one.
    virtual void AddUndo(UNDO_* record);
    // Binds the page's typed pointer; nothing here.
    virtual void SetSymbol(SYMBOL* shown) {}
    // To another symbol of the same kind: the controls go into the old one first, the undo list
    // is emptied and the controls show the new one.
    virtual void SwitchSymbol(SYMBOL* shown);
    // The same symbol again: the controls are reloaded, the undo list stays.
    virtual void ReloadSymbol(SYMBOL* shown);

    // Undoes the newest record; the chart is marked modified when that put a value back. "&Undo"
    // is disabled once the list is empty.
    void Undo() override;
    void DropTop() override;

    // Copies every control into its field (save) or every field into its control. After a
    // successful save the chart is marked modified when the list holds a record or a field
    // changed. Nothing is exchanged, and the answer is false, while the page's typed symbol is
    // not live (IsLiveSymbol): after a type change until the idle pass rebuilds the pages.
    bool ApplyPage(bool save) override;

    // The symbol the page's typed pointer holds, as a SYMBOL (null when the page has none).
    virtual SYMBOL* TypedSymbol() const { return symbol; }

    // The edit-commit pattern: record the field, apply the page, drop the record again when the
    // field did not change.
    template <class T>
    void Commit(T& field, int controlId, int selectAll) {
        AddUndo(new UNDO_PAGEOBJ<T>(&field, controlId, selectAll));
        ApplyPage(true);
        if (Top() && !Top()->Changed()) DropTop();
    }

    // Marks the chart of the page's symbol modified; nothing without a symbol or chart.
    void MarkModified();

    // The symbol whose chart an apply marks modified.
    SYMBOL* symbol;

protected:
    // The window's part: whether the page window exists, the data exchange (which reports a
    // field it changed through NoteFieldChanged), the "&Undo" button and the focus.
    virtual bool HasWindow() const = 0;
    virtual bool ExchangeControls(bool save) = 0;
    virtual void EnableUndoButton(bool enable) = 0;
    // A stored value changed during the exchange being run.
    void NoteFieldChanged() { fieldChanged = true; }

private:
    bool fieldChanged = false;
};

// Whether the symbol is the one its chart holds under its id: false for null, for a symbol in
// no chart and for one that a type change or reconciliation replaced and that only waits for
// deletion. A page exchanges data only with a live symbol.
bool IsLiveSymbol(const SYMBOL* symbol);

// The index a drop-down list stores: the selection, or the present value when nothing is
// selected (a stored code that has no item stays as it is).
inline std::int32_t StoredComboIndex(int selected, std::int32_t present) { return selected < 0 ? present : selected; }
