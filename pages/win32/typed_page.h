// The typed pointer of a page: SymbolAs<T> gives the symbol as the class a page edits (null when
// it is of another kind), through the kind casts; TYPED_PAGE<T> is a page that holds nothing but
// that pointer (the pages whose controls are still to come).
#pragma once

#include "chart/symbol_kinds.h"
#include "pages/win32/ppage.h"

template <class T>
T* SymbolAs(SYMBOL* symbol);

namespace tv::pages {
// A symbol of exactly that kind, for classes without a cast of their own.
template <class T>
T* OfKind(SYMBOL* symbol, SYMBOL::SYMBOL_TYPE kind) {
    return symbol && symbol->GetType() == kind ? static_cast<T*>(symbol) : nullptr;
}
}  // namespace tv::pages

#define TV_SYMBOL_AS_CAST(Class, Cast) \
    template <>                        \
    inline Class* SymbolAs<Class>(SYMBOL * symbol) { return symbol ? symbol->Cast() : nullptr; }
#define TV_SYMBOL_AS_KIND(Class, Kind) \
    template <>                        \
    inline Class* SymbolAs<Class>(SYMBOL * symbol) { return tv::pages::OfKind<Class>(symbol, SYMBOL::Kind); }

template <>
inline SYMBOL* SymbolAs<SYMBOL>(SYMBOL* symbol) { return symbol; }
TV_SYMBOL_AS_CAST(CONN, AsConn)
TV_SYMBOL_AS_CAST(ROUTE, AsRoute)
TV_SYMBOL_AS_CAST(RESOURCE_CONN, AsResourceConn)
TV_SYMBOL_AS_CAST(ORDER_SIG, AsOrderSig)
TV_SYMBOL_AS_CAST(ENTITY_NODE, AsEntityNode)
TV_SYMBOL_AS_CAST(RESOURCE_NODE, AsResourceNode)
TV_SYMBOL_AS_CAST(ACTIVITY_NODE, AsActivityNode)
TV_SYMBOL_AS_CAST(STORAGE_NODE, AsStorageNode)
TV_SYMBOL_AS_CAST(CONT_ARV, AsContArv)
TV_SYMBOL_AS_CAST(PERIODIC_ARV, AsPeriodicArv)
TV_SYMBOL_AS_CAST(ORDERED_ARV, AsOrderedArv)
TV_SYMBOL_AS_CAST(SCHED_ARV, AsSchedArv)
TV_SYMBOL_AS_CAST(DAILY_ARV, AsDailyArv)
TV_SYMBOL_AS_CAST(PERCENT_RTG, AsPercentRtg)
TV_SYMBOL_AS_CAST(CREATE_RTG, AsCreateRtg)
TV_SYMBOL_AS_CAST(ATTACH_RTG, AsAttachRtg)
TV_SYMBOL_AS_CAST(DETACH_RTG, AsDetachRtg)
TV_SYMBOL_AS_CAST(MERGE_RTG, AsMergeRtg)
TV_SYMBOL_AS_CAST(CONDITIONAL_RTG, AsConditionalRtg)
TV_SYMBOL_AS_CAST(PICKUP_RTG, AsPickupRtg)
TV_SYMBOL_AS_CAST(ORDERED_RTG, AsOrderedRtg)
TV_SYMBOL_AS_CAST(ALTERNATE_RTG, AsAlternateRtg)
TV_SYMBOL_AS_CAST(RENEGE_RTG, AsRenegeRtg)
TV_SYMBOL_AS_CAST(ELSE_RTG, AsElseRtg)
TV_SYMBOL_AS_KIND(LINK_NODE, ST_LINK_NODE)
TV_SYMBOL_AS_KIND(UNKNOWN_CONN, ST_UNKNOWN_CONN)
TV_SYMBOL_AS_KIND(GET_FREE_RES, ST_GET_FREE_RES)
TV_SYMBOL_AS_KIND(GET_KEEP_RES, ST_GET_KEEP_RES)
TV_SYMBOL_AS_KIND(FREE_RES, ST_FREE_RES)
TV_SYMBOL_AS_KIND(ALTERNATE_RES, ST_ALTERNATE_RES)
#undef TV_SYMBOL_AS_CAST
#undef TV_SYMBOL_AS_KIND

template <class T>
class TYPED_PAGE : public PPage {
public:
    TYPED_PAGE(UINT templateId, SYMBOL* shown, int helpId) : PPage(templateId, shown), typed(SymbolAs<T>(shown)), help(helpId) {}
    void SetSymbol(SYMBOL* shown) override { typed = SymbolAs<T>(shown); }
    SYMBOL* TypedSymbol() const override { return typed; }
    int GetHelpId() override { return help; }

protected:
    T* typed;
    int help;
};
