// The visitors that fill the property sheet: PAGE_VISITOR puts up the page set of the visited
// symbol's kind (reusing the pages when the kind is the one shown) and GETNAME_VISITOR builds the
// caption "<kind>: <name>". NOSELECTION stands for nothing selected, so the same visit builds the
// empty state.
#pragma once

#include "chart/visitor.h"
#include "pages/page_sets.h"
#include "platform/cstring.h"

class PPage;
class PSheet;
class SYMBOL;

class NOSELECTION {
public:
    int Accept(VISITOR& visitor) { return visitor.VisitNoSelection(this); }
};

// Every visit of a kind in the page-set table runs one operation of the derived visitor.
class KIND_VISITOR : public VISITOR {
public:
    int VisitLinkNode(LINK_NODE* s) override;
    int VisitEntityNode(ENTITY_NODE* s) override;
    int VisitResourceNode(RESOURCE_NODE* s) override;
    int VisitActivityNode(ACTIVITY_NODE* s) override;
    int VisitStorageNode(STORAGE_NODE* s) override;
    int VisitUnknownConn(UNKNOWN_CONN* s) override;
    int VisitContArv(CONT_ARV* s) override;
    int VisitPeriodicArv(PERIODIC_ARV* s) override;
    int VisitOrderedArv(ORDERED_ARV* s) override;
    int VisitSchedArv(SCHED_ARV* s) override;
    int VisitDailyArv(DAILY_ARV* s) override;
    int VisitPercentRtg(PERCENT_RTG* s) override;
    int VisitCreateRtg(CREATE_RTG* s) override;
    int VisitAttachRtg(ATTACH_RTG* s) override;
    int VisitDetachRtg(DETACH_RTG* s) override;
    int VisitMergeRtg(MERGE_RTG* s) override;
    int VisitConditionalRtg(CONDITIONAL_RTG* s) override;
    int VisitPickupRtg(PICKUP_RTG* s) override;
    int VisitOrderedRtg(ORDERED_RTG* s) override;
    int VisitAlternateRtg(ALTERNATE_RTG* s) override;
    int VisitRenegeRtg(RENEGE_RTG* s) override;
    int VisitElseRtg(ELSE_RTG* s) override;
    int VisitGetFreeRes(GET_FREE_RES* s) override;
    int VisitGetKeepRes(GET_KEEP_RES* s) override;
    int VisitFreeRes(FREE_RES* s) override;
    int VisitAlternateRes(ALTERNATE_RES* s) override;
    int VisitOrderSig(ORDER_SIG* s) override;

protected:
    virtual int VisitKind(SYMBOL* symbol) = 0;
};

class GETNAME_VISITOR : public KIND_VISITOR {
public:
    int VisitNoSelection(NOSELECTION*) override;
    CString text;

protected:
    int VisitKind(SYMBOL* symbol) override;
};

class PAGE_VISITOR : public KIND_VISITOR {
public:
    void SetSheet(PSheet* target) { sheet = target; }
    PSheet* GetSheet() const { return sheet; }
    int VisitNoSelection(NOSELECTION*) override;

    // The caption of the symbol as the frame's text (the sheet's parent); nothing without a sheet.
    static void SetCaption(SYMBOL* symbol);

    // The steps of a visit: same kind keeps the pages; else every page is taken out of the sheet
    // and deleted, the set's pages added, and the sheet repainted once with its first tab active.
    bool ReuseIfSameKind(SYMBOL* symbol);
    void RemoveAllPages();
    void EndRebuild();

protected:
    int VisitKind(SYMBOL* symbol) override;

private:
    PSheet* sheet = nullptr;
};

// The program's one page visitor, caption visitor and nothing-selected object.
PAGE_VISITOR& ThePageVisitor();
GETNAME_VISITOR& TheCaptionVisitor();
NOSELECTION& TheNoSelection();

// A new page of the class showing the symbol (the page set's page factory).
PPage* NewPage(PageClass page, SYMBOL* symbol);
