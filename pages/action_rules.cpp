/*
 * Chooses the action page's help context and editability from the symbol's kind; a null symbol
 * gives -2 and counts as editable.
 */
#include "pages/action_rules.h"

#include "chart/symbol.h"

int ActionHelpId(SYMBOL* symbol) {
    if (!symbol) return -2;
    if (symbol->AsRoute() || symbol->AsArrival()) return 11;
    if (symbol->AsActivityNode() || symbol->AsStorageNode()) return 72;
    return -2;
}

bool ActionLogicEditable(const SYMBOL* symbol) {
    if (!symbol) return true;
    return symbol->GetType() != SYMBOL::ST_ORDERED_ARV && symbol->GetType() != SYMBOL::ST_SCHED_ARV;
}
