/*
 * Ties a page's undo list and control exchange to the chart's modified flag. Edits pass through
 * ApplyPage, which works only on a live symbol, while undoing marks the chart by itself.
 */
#include "pages/page_core.h"

#include "chart/chart.h"
#include "chart/symbol_lookup.h"

void PAGE_CORE::AddUndo(UNDO_* record) {
    if (!record) return;
    if (auto* pageRecord = dynamic_cast<UNDO_PAGE*>(record)) pageRecord->page = this;
    const UNDO_* before = Top();
    Push(record);
    // An unchanged top means the list refused the record, which is then still owned here.
    if (Top() == before) delete record;
    if (HasUndo()) EnableUndoButton(true);
}

void PAGE_CORE::SwitchSymbol(SYMBOL* shown) {
    // The save must run while the old symbol is still set, so that its fields and its chart
    // receive the edits.
    if (HasWindow()) ApplyPage(true);
    Clear();
    SetSymbol(shown);
    if (HasWindow()) ApplyPage(false);
    symbol = shown;
}

void PAGE_CORE::ReloadSymbol(SYMBOL* shown) {
    SetSymbol(shown);
    if (HasWindow()) ApplyPage(false);
    symbol = shown;
}

void PAGE_CORE::Undo() {
    // Asked before undoing, because the record may be gone afterwards.
    const bool restores = Top() && Top()->Changed();
    UNDO_LIST::Undo();
    if (restores) MarkModified();
    if (!HasUndo()) EnableUndoButton(false);
}

void PAGE_CORE::DropTop() {
    UNDO_LIST::DropTop();
    if (!HasUndo()) EnableUndoButton(false);
}

bool PAGE_CORE::ApplyPage(bool save) {
    if (!IsLiveSymbol(TypedSymbol())) return false;
    fieldChanged = false;
    const bool ok = ExchangeControls(save);
    if (save && ok && (HasUndo() || fieldChanged)) MarkModified();
    fieldChanged = false;
    return ok;
}

void PAGE_CORE::MarkModified() {
    if (symbol && symbol->GetChart()) symbol->GetChart()->SetModified();
}

bool IsLiveSymbol(const SYMBOL* symbol) {
    return symbol != nullptr && symbol->GetChart() != nullptr &&
           FindSymbolInChart(symbol->GetChart(), symbol->GetId()) == symbol;
}
