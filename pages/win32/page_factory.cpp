// The page classes of the page sets, made for one symbol each.
#include "pages/win32/activity_pages.h"
#include "pages/win32/arrival_pages.h"
#include "pages/win32/common_pages.h"
#include "pages/win32/entity_pages.h"
#include "pages/win32/page_visitor.h"
#include "pages/win32/resource_pages.h"
#include "pages/win32/routing_pages.h"

// Makes the page object for one entry of a page set. Every object is new and passes to the caller;
// PAGE_VISITOR hands it straight to AddPage. The symbol has to be of the kind the page is for,
// which holds when the page set was chosen by the symbol's own GetType.
PPage* NewPage(PageClass page, SYMBOL* symbol) {
    // The template follows from the page value, not from the class, so two values can share a
    // class and still differ in template.
    const UINT id = static_cast<UINT>(PageTemplateId(page));
    // In each case the type given to SymbolAs must suit the constructor of the page. A new page
    // needs its own case here besides its template id.
    switch (page) {
        case PG_LNKGEN: return new LNKGEN(id, SymbolAs<LINK_NODE>(symbol));
        // Both entity pages get the same node, so what one page changes the other one works on
        // too.
        case PG_ENTGEN: return new ENTGEN(id, SymbolAs<ENTITY_NODE>(symbol));
        case PG_ENTCOST: return new ENTCOST(id, SymbolAs<ENTITY_NODE>(symbol));
        case PG_RESGEN: return new RESGEN(id, SymbolAs<RESOURCE_NODE>(symbol));
        case PG_RESAVAIL: return new RESAVAIL(id, SymbolAs<RESOURCE_NODE>(symbol));
        case PG_RESCOST: return new RESCOST(id, SymbolAs<RESOURCE_NODE>(symbol));
        case PG_RESSHIFT: return new RESSHIFT(id, SymbolAs<RESOURCE_NODE>(symbol));
        case PG_ACTGEN: return new ACTGEN(id, SymbolAs<ACTIVITY_NODE>(symbol));
        case PG_ACTBATCH: return new ACTBATCH(id, SymbolAs<ACTIVITY_NODE>(symbol));
        // Takes the symbol as it is, without a conversion, so its constructor does not tie it to
        // activity nodes.
        case PG_ACTION: return new ACTION(id, symbol);
        case PG_ACTCOST: return new ACTCOST(id, SymbolAs<ACTIVITY_NODE>(symbol));
        case PG_ACTSHIFT: return new ACTSHIFT(id, SymbolAs<ACTIVITY_NODE>(symbol));
        case PG_ACTLINK: return new ACTLINK(id, SymbolAs<ACTIVITY_NODE>(symbol));
        case PG_STOGEN: return new STOGEN(id, SymbolAs<STORAGE_NODE>(symbol));
        case PG_UNKNOWN: return new UNKNOWN(id, SymbolAs<UNKNOWN_CONN>(symbol));
        case PG_CONNLINK: return new CONNLINK(id, SymbolAs<CONN>(symbol));
        case PG_ARVCONT: return new ARVCONT(id, SymbolAs<CONT_ARV>(symbol));
        case PG_ARVPERIODIC: return new ARVPERIODIC(id, SymbolAs<PERIODIC_ARV>(symbol));
        case PG_ARVORDERED: return new ARVORDERED(id, SymbolAs<ORDERED_ARV>(symbol));
        case PG_ARVSCHED: return new ARVSCHED(id, SymbolAs<SCHED_ARV>(symbol));
        case PG_ARVDAILY: return new ARVDAILY(id, SymbolAs<DAILY_ARV>(symbol));
        case PG_RTGPERCENT: return new RTGPERCENT(id, SymbolAs<PERCENT_RTG>(symbol));
        // Converts to ROUTE, where the neighbouring cases name a single routing kind.
        case PG_RTGCOST: return new RTGCOST(id, SymbolAs<ROUTE>(symbol));
        case PG_RTGCREATE: return new RTGCREATE(id, SymbolAs<CREATE_RTG>(symbol));
        case PG_RTGATTACH: return new RTGATTACH(id, SymbolAs<ATTACH_RTG>(symbol));
        case PG_RTGDETACH: return new RTGDETACH(id, SymbolAs<DETACH_RTG>(symbol));
        case PG_RTGMERGE: return new RTGMERGE(id, SymbolAs<MERGE_RTG>(symbol));
        case PG_RTGCOND: return new RTGCOND(id, SymbolAs<CONDITIONAL_RTG>(symbol));
        case PG_RTGPICKUP: return new RTGPICKUP(id, SymbolAs<PICKUP_RTG>(symbol));
        case PG_RTGORDERED: return new RTGORDERED(id, SymbolAs<ORDERED_RTG>(symbol));
        case PG_RTGALTERNATE: return new RTGALTERNATE(id, SymbolAs<ALTERNATE_RTG>(symbol));
        // The same page class as for PG_RTGALTERNATE, but the symbol is an ELSE_RTG and is
        // converted as such; the constructor therefore has to accept both pointer types.
        case PG_RTGELSE: return new RTGALTERNATE(id, SymbolAs<ELSE_RTG>(symbol));
        case PG_RTGRENEGE: return new RTGRENEGE(id, SymbolAs<RENEGE_RTG>(symbol));
        case PG_GETFREE: return new GETFREE(id, SymbolAs<GET_FREE_RES>(symbol));
        case PG_GETKEEP: return new GETKEEP(id, SymbolAs<GET_KEEP_RES>(symbol));
        case PG_FREE: return new FREE(id, SymbolAs<FREE_RES>(symbol));
        case PG_ALTRES: return new ALTRES(id, SymbolAs<ALTERNATE_RES>(symbol));
        case PG_SIGNAL: return new SIGNAL(id, SymbolAs<ORDER_SIG>(symbol));
        // The one page made without a symbol; VisitNoSelection passes null along with this value.
        case PG_NOSELECT: return new NOSELECT(id);
        // Values without a case end here, PG_NONE among them; VisitKind stops its loop at PG_NONE
        // before asking for a page.
        default: return nullptr;
    }
}
