/*
 * Ties the controls of the entity and storage pages to fields of the shown node. The constructors
 * register the bindings and handlers, OnInitDialog fills the combo lists, and SetSymbol points a
 * page at another node. Each page keeps its own typed pointer, which the two pages with a type
 * combo clear after a change of type.
 */
#include "pages/win32/entity_pages.h"

#include "pages/type_tables.h"
#include "pages/win32/typed_page.h"
#include "resources/page_ids.h"

ENTGEN::ENTGEN(UINT templateId, ENTITY_NODE* shown) : PPage(templateId, shown), entity(shown) {
    BindEdit(IDC_OBJECT_NAME, FieldOf(entity, &SYMBOL::name), [this] { CheckNameAndCaption(); });
    // "No" and "Yes" are the codes 0 and 1; a stored 2 (detailed) shows no item and is kept.
    BindCombo(IDC_ENT_STATISTICS, FieldOf(entity, &ENTITY_NODE::statistics));
    BindComboIndexOnly(IDC_OBJECT_TYPE, &typeIndex);
    OnControlNotify(CBN_SELCHANGE, IDC_OBJECT_TYPE, [this] {
        int changed = 0;
        ChangeType(kObjectKinds, &typeIndex, entity, &changed);
        // The old node is no longer this page's to edit; TypedSymbol gives null until SetSymbol
        // supplies another.
        if (changed) entity = nullptr;
    });
}

void ENTGEN::SetSymbol(SYMBOL* shown) { entity = SymbolAs<ENTITY_NODE>(shown); }

BOOL ENTGEN::OnInitDialog() {
    // Both lists are filled before the base call, so that a selection made there finds its item.
    FillCombo(IDC_ENT_STATISTICS, {"No", "Yes"});
    FillCombo(IDC_OBJECT_TYPE, kObjectTypeItems);
    return PPage::OnInitDialog();
}

ENTCOST::ENTCOST(UINT templateId, ENTITY_NODE* shown) : PPage(templateId, shown), entity(shown) {
    BindEdit(IDC_ENT_INITIAL_COST, FieldOf(entity, &ENTITY_NODE::initialCost));
    BindEdit(IDC_ENT_WAITING_COST, FieldOf(entity, &ENTITY_NODE::waitingCost));
}

void ENTCOST::SetSymbol(SYMBOL* shown) { entity = SymbolAs<ENTITY_NODE>(shown); }

STOGEN::STOGEN(UINT templateId, STORAGE_NODE* shown) : PPage(templateId, shown), storage(shown) {
    BindEdit(IDC_OBJECT_NAME, FieldOf(storage, &SYMBOL::name), [this] { CheckNameAndCaption(); });
    BindEdit(IDC_STO_CAPACITY, FieldOf(storage, &STORAGE_NODE::capacity));
    BindCombo(IDC_STO_QUEUE_ORDER, FieldOf(storage, &STORAGE_NODE::queueOrder));
    BindCheck(IDC_STATS_ON, FieldOf(storage, &STORAGE_NODE::statsOn));
    // Bound to the page's own index, not to the node: the handler below turns the choice into a
    // change of kind.
    BindComboIndexOnly(IDC_OBJECT_TYPE, &typeIndex);
    OnControlNotify(CBN_SELCHANGE, IDC_OBJECT_TYPE, [this] {
        int changed = 0;
        ChangeType(kObjectKinds, &typeIndex, storage, &changed);
        if (changed) storage = nullptr;
    });
}

void STOGEN::SetSymbol(SYMBOL* shown) { storage = SymbolAs<STORAGE_NODE>(shown); }

BOOL STOGEN::OnInitDialog() {
    // The order counts, as with the statistics combo: None is 0, FIFO 1 and LIFO 2.
    FillCombo(IDC_STO_QUEUE_ORDER, {"None", "FIFO (First-in, first-out)", "LIFO (Last-in, first-out)"});
    FillCombo(IDC_OBJECT_TYPE, kObjectTypeItems);
    return PPage::OnInitDialog();
}
