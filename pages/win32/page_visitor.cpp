/*
 * Keeps the property sheet in step with the selection. Accept on a symbol leads to the Visit
 * function of its kind, and these all end in VisitKind, which hands the symbol to the pages
 * already there or rebuilds them from the kind's page set. sheet->current names the symbol shown,
 * null for no selection, and is updated after the pages. Captions come from a second visitor
 * through the same dispatch.
 */
#include "pages/win32/page_visitor.h"

#include "chart/symbol_kinds.h"
#include "pages/win32/ppage.h"
#include "pages/win32/property_window.h"
#include "platform/win32/winui/message_box.h"

// KIND_VISIT(ContArv, CONT_ARV) defines VisitContArv(CONT_ARV*), which passes its argument on as a
// plain SYMBOL*.
#define KIND_VISIT(Name, Class) \
    int KIND_VISITOR::Visit##Name(Class* s) { return VisitKind(s); }
KIND_VISIT(LinkNode, LINK_NODE)
KIND_VISIT(EntityNode, ENTITY_NODE)
KIND_VISIT(ResourceNode, RESOURCE_NODE)
KIND_VISIT(ActivityNode, ACTIVITY_NODE)
KIND_VISIT(StorageNode, STORAGE_NODE)
KIND_VISIT(UnknownConn, UNKNOWN_CONN)
KIND_VISIT(ContArv, CONT_ARV)
KIND_VISIT(PeriodicArv, PERIODIC_ARV)
KIND_VISIT(OrderedArv, ORDERED_ARV)
KIND_VISIT(SchedArv, SCHED_ARV)
KIND_VISIT(DailyArv, DAILY_ARV)
KIND_VISIT(PercentRtg, PERCENT_RTG)
KIND_VISIT(CreateRtg, CREATE_RTG)
KIND_VISIT(AttachRtg, ATTACH_RTG)
KIND_VISIT(DetachRtg, DETACH_RTG)
KIND_VISIT(MergeRtg, MERGE_RTG)
KIND_VISIT(ConditionalRtg, CONDITIONAL_RTG)
KIND_VISIT(PickupRtg, PICKUP_RTG)
KIND_VISIT(OrderedRtg, ORDERED_RTG)
KIND_VISIT(AlternateRtg, ALTERNATE_RTG)
KIND_VISIT(RenegeRtg, RENEGE_RTG)
KIND_VISIT(ElseRtg, ELSE_RTG)
KIND_VISIT(GetFreeRes, GET_FREE_RES)
KIND_VISIT(GetKeepRes, GET_KEEP_RES)
KIND_VISIT(FreeRes, FREE_RES)
KIND_VISIT(AlternateRes, ALTERNATE_RES)
KIND_VISIT(OrderSig, ORDER_SIG)
#undef KIND_VISIT

int GETNAME_VISITOR::VisitKind(SYMBOL* symbol) {
    text = CaptionOf(symbol, [](std::int32_t id) { return AfxLoadString(static_cast<UINT>(id)); });
    return 1;
}

int GETNAME_VISITOR::VisitNoSelection(NOSELECTION*) {
    text = kNoSelectionCaption;
    return 1;
}

void PAGE_VISITOR::SetCaption(SYMBOL* symbol) {
    PSheet* target = ThePageVisitor().sheet;
    if (!target || !symbol) return;
    GETNAME_VISITOR& caption = TheCaptionVisitor();
    // Accept writes caption.text, so it has to come before the text is used.
    symbol->Accept(caption);
    if (CWnd* frame = target->GetFrame()) frame->SetWindowText(caption.text);
}

bool PAGE_VISITOR::ReuseIfSameKind(SYMBOL* symbol) {
    // Done before the kinds are compared, so the caption is right whether the pages are reused or
    // rebuilt.
    SetCaption(symbol);
    SYMBOL* shown = sheet->current;
    if (!shown || shown->GetType() != symbol->GetType()) return false;
    for (int i = 0; i < sheet->GetPageCount(); ++i) {
        auto* page = dynamic_cast<PPage*>(sheet->GetPage(i));
        if (!page) continue;
        // The same symbol again means its values may have changed; another one of the same kind
        // takes over the existing pages.
        if (symbol == shown) page->ReloadSymbol(symbol);
        else page->SwitchSymbol(symbol);
    }
    sheet->current = symbol;
    return true;
}

void PAGE_VISITOR::RemoveAllPages() {
    // Stays 1 until EndRebuild, so the two calls must be paired.
    sheet->rebuilding = 1;
    sheet->DeleteAllPages();
}

void PAGE_VISITOR::EndRebuild() {
    sheet->rebuilding = 0;
    if (sheet->m_hWnd) ::InvalidateRect(sheet->m_hWnd, nullptr, TRUE);
    sheet->SetActivePage(0);
}

int PAGE_VISITOR::VisitKind(SYMBOL* symbol) {
    if (!sheet || !symbol) return 0;
    // Looked up before the sheet is touched: a kind without a page set leaves pages and caption
    // alone.
    const PageSet* set = PageSetOfKind(symbol->GetType());
    if (!set) return 0;
    if (ReuseIfSameKind(symbol)) return 1;
    RemoveAllPages();
    for (const PageClass* page = set->pages; *page != PG_NONE; ++page) sheet->AddPage(NewPage(*page, symbol));
    EndRebuild();
    sheet->current = symbol;
    return 1;
}

int PAGE_VISITOR::VisitNoSelection(NOSELECTION* nothing) {
    // With current already null there are no symbol pages to replace, and clearing the selection
    // again rebuilds nothing.
    if (!sheet || !sheet->current) return 1;
    GETNAME_VISITOR& caption = TheCaptionVisitor();
    nothing->Accept(caption);
    if (CWnd* frame = sheet->GetFrame()) frame->SetWindowText(caption.text);
    RemoveAllPages();
    sheet->AddPage(NewPage(PG_NOSELECT, nullptr));
    EndRebuild();
    sheet->current = nullptr;
    return 1;
}

// Created on the first call and shared by all callers, so they all see the same sheet.
PAGE_VISITOR& ThePageVisitor() {
    static PAGE_VISITOR visitor;
    return visitor;
}

GETNAME_VISITOR& TheCaptionVisitor() {
    static GETNAME_VISITOR visitor;
    return visitor;
}

NOSELECTION& TheNoSelection() {
    static NOSELECTION nothing;
    return nothing;
}
