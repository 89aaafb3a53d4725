/*
 * Implements pages shared by several kinds of symbol, above all ACTION, which edits a symbol's
 * logic with the logic builder of its chart. The builder lives in the chart's options and borrows
 * the page's filter, item list and logic edit, with attached recording which builder holds them.
 * It must be detached before those controls go away, which happens on a change of chart, on
 * WM_DESTROY and in the destructor. The other pages tie a few fields or a type combo to one
 * symbol.
 */
#include "pages/win32/common_pages.h"

#include "chart/chart.h"
#include "pages/action_rules.h"
#include "pages/type_tables.h"
#include "pages/win32/typed_page.h"
#include "resources/page_ids.h"

namespace {

// The logic builder of the symbol's chart; null without a chart.
LOGIC_BUILDER* BuilderOf(SYMBOL* symbol) {
    return symbol && symbol->GetChart() ? &symbol->GetChart()->options.builder : nullptr;
}

}  // namespace

ACTION::ACTION(UINT templateId, SYMBOL* shown) : PPage(templateId, shown), owner(shown) {
    BindEdit(IDC_LOGIC, FieldOf(owner, &SYMBOL::logic));
    OnControlNotify(CBN_SELCHANGE, IDC_LOGIC_FILTER, [this] {
        if (attached) attached->OnFilterChange();
    });
    OnControlNotify(LBN_DBLCLK, IDC_LOGIC_ITEMS, [this] { Paste(); });
    OnControlNotify(BN_CLICKED, IDC_LOGIC_PASTE, [this] { Paste(); });
    OnMessage(WM_ACTIVATE, [this](WPARAM wParam, LPARAM) -> LRESULT {
        if (LOWORD(wParam) == WA_ACTIVE) EnableLogic();
        return 0;
    });
    // The builder never outlives the controls it borrowed.
    OnMessage(WM_DESTROY, [this](WPARAM, LPARAM) {
        DetachBuilder();
        return Default();
    });
}

ACTION::~ACTION() { DetachBuilder(); }

void ACTION::SetSymbol(SYMBOL* shown) {
    owner = shown;
    // Without a window there are no controls to lend, and attaching waits for OnInitDialog.
    // Otherwise the builder is swapped only if the new symbol's chart has a different one; a
    // symbol without a chart counts as having none.
    if (m_hWnd && BuilderOf(owner) != attached) {
        DetachBuilder();
        AttachBuilder();
    }
}

int ACTION::GetHelpId() { return ActionHelpId(owner); }

BOOL ACTION::OnInitDialog() {
    PPage::OnInitDialog();
    // All three wrappers need their windows before AttachBuilder hands them to the builder.
    itemList.SubclassDlgItem(IDC_LOGIC_ITEMS, this);
    filterCombo.SubclassDlgItem(IDC_LOGIC_FILTER, this);
    logicEdit.SetWindow(::GetDlgItem(m_hWnd, IDC_LOGIC));
    AttachBuilder();
    ::SendDlgItemMessageA(m_hWnd, IDC_LOGIC, EM_LIMITTEXT, 0xFFFF, 0);
    return TRUE;
}

BOOL ACTION::OnSetActive() {
    PPage::OnSetActive();
    EnableLogic();
    return TRUE;
}

void ACTION::AttachBuilder() {
    attached = BuilderOf(owner);
    if (attached) attached->Attach(owner, &filterBox, &itemList, &logicEdit);
}

void ACTION::DetachBuilder() {
    if (attached) attached->Detach();
    // Cleared so that a second call does nothing, as when the destructor follows WM_DESTROY.
    attached = nullptr;
}

void ACTION::EnableLogic() {
    const bool editable = ActionLogicEditable(owner);
    // The whole group follows one answer, so nothing can be picked for pasting while the logic
    // itself is locked.
    for (int id : {IDC_LOGIC, IDC_LOGIC_PASTE, IDC_LOGIC_FILTER, IDC_LOGIC_FILTER_LABEL, IDC_LOGIC_ITEMS}) {
        EnableControl(id, editable);
    }
}

void ACTION::Paste() {
    // An owner that is gone or whose logic is locked is refused before the builder changes the
    // edit.
    if (!attached || !IsLiveSymbol(owner) || !ActionLogicEditable(owner)) return;
    attached->Paste();
    // The paste goes into the edit control, so the text still has to be carried over into the
    // owner's logic.
    Commit(owner->logic, IDC_LOGIC, 1);
}

CONNLINK::CONNLINK(UINT templateId, CONN* shown) : PPage(templateId, shown), conn(shown) {
    BindEdit(IDC_CONN_NAME, FieldOf(conn, &SYMBOL::name));
    BindEdit(IDC_CONN_PARENT_NAME, FieldOf(conn, &CONN::parentName));
}

void CONNLINK::SetSymbol(SYMBOL* shown) { conn = SymbolAs<CONN>(shown); }

RTGCOST::RTGCOST(UINT templateId, ROUTE* shown) : PPage(templateId, shown), route(shown) {
    BindEdit(IDC_RTG_COST, FieldOf(route, &ROUTE::costPerMove));
}

void RTGCOST::SetSymbol(SYMBOL* shown) { route = SymbolAs<ROUTE>(shown); }

SIGNAL::SIGNAL(UINT templateId, ORDER_SIG* shown) : PPage(templateId, shown), signal(shown) {
    BindEdit(IDC_SIG_REORDER, FieldOf(signal, &ORDER_SIG::reorderLevel));
    BindCheck(IDC_SIG_AT_START, FieldOf(signal, &ORDER_SIG::orderAtStart));
    BindEdit(IDC_SIG_QUANTITY, FieldOf(signal, &ORDER_SIG::orderQuantity));
    // Bound by its text, unlike the type combo of LNKGEN, which is bound by row number.
    BindComboText(IDC_SIG_ENTITY, FieldOf(signal, &ORDER_SIG::entityToOrder));
}

void SIGNAL::SetSymbol(SYMBOL* shown) { signal = SymbolAs<ORDER_SIG>(shown); }

LNKGEN::LNKGEN(UINT templateId, LINK_NODE* shown) : PPage(templateId, shown), link(shown) {
    BindComboIndexOnly(IDC_OBJECT_TYPE, &typeIndex);
    // The row starts at 4, the place of ST_LINK_NODE in kObjectKinds; picking row 0 asks for
    // ST_ACTIVITY_NODE. Once the kind has changed, the page drops its link and TypedSymbol gives
    // null.
    OnControlNotify(CBN_SELCHANGE, IDC_OBJECT_TYPE, [this] {
        int changed = 0;
        ChangeType(kObjectKinds, &typeIndex, link, &changed);
        if (changed) link = nullptr;
    });
}

void LNKGEN::SetSymbol(SYMBOL* shown) { link = SymbolAs<LINK_NODE>(shown); }

BOOL LNKGEN::OnInitDialog() {
    FillCombo(IDC_OBJECT_TYPE, kObjectTypeItems);
    return PPage::OnInitDialog();
}

// Binds no controls; the line is kept so that TypedSymbol can answer with it.
UNKNOWN::UNKNOWN(UINT templateId, UNKNOWN_CONN* shown) : PPage(templateId, shown), conn(shown) {}

void UNKNOWN::SetSymbol(SYMBOL* shown) { conn = SymbolAs<UNKNOWN_CONN>(shown); }
