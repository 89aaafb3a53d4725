/*
 * Builds the pages of the routing kinds on one template, which binds the kind combo and the move
 * time, while each derived constructor adds the fields of its own kind. When a page opens,
 * OnInitDialog fills the kinds, the units, the page's own lists and the entity names, and only
 * then calls the base, whose first exchange needs the items in place. Derived pages join in by
 * overriding FillTypes or FillLists and by setting nameCombo in the constructor.
 */
#include "pages/win32/routing_pages.h"

#include "chart/active_chart.h"
#include "chart/chart.h"
#include "pages/percentage_balance.h"
#include "pages/type_tables.h"
#include "platform/services/app_services.h"
#include "resources/page_ids.h"
#include "resources/routing_pages_ids.h"

namespace {

// The order is fixed by the kindIndex each page passes: 0 is Attach, 4 is Else, 6 is Percentage
// and 8 is Renege. Moving an item here means changing those numbers and kRoutingKinds with it.
const std::initializer_list<const char*> kRoutingTypeItems = {"Attach", "Conditional", "Create", "Detach", "Else",
                                                              "Ordered", "Percentage", "Pickup", "Renege"};
const std::initializer_list<const char*> kBeforeAfterItems = {"after activity", "before activity"};

}  // namespace

// One time field feeds two controls, its value in the edit and its unit in the combo. The base
// depends on T, so its members are reached through this.
template <class T>
ROUTING_PAGE<T>::ROUTING_PAGE(UINT templateId, T* shown, int helpId, std::int32_t kindIndex)
    : KIND_PAGE<T>(templateId, shown, helpId, kindIndex, IDC_RTG_TYPE, kRoutingKinds) {
    this->BindEdit(IDC_RTG_MOVE_TIME, PPage::TimeValueOf(this->typed, &ROUTE::moveTime));
    this->BindCombo(IDC_RTG_MOVE_UNIT, PPage::TimeUnitOf(this->typed, &ROUTE::moveTime));
}

template <class T>
void ROUTING_PAGE<T>::FillTypes() {
    this->FillCombo(IDC_RTG_TYPE, kRoutingTypeItems);
}

template <class T>
BOOL ROUTING_PAGE<T>::OnInitDialog() {
    FillTypes();
    this->FillCombo(IDC_RTG_MOVE_UNIT, PPage::kUnitItems);
    FillLists();
    // Set by the derived constructor, long before the dialog exists; 0 skips the step.
    if (nameCombo) {
        // Every entity of the active chart, in the chart's order; any other name may be typed.
        HWND combo = ::GetDlgItem(this->m_hWnd, nameCombo);
        // Without an active chart the list stays empty.
        if (CHART* chart = tv::ActiveChart()) {
            for (std::uint32_t i = 0; i < chart->GetSymbolCount(); ++i) {
                SYMBOL* symbol = chart->GetSymbol(i);
                if (symbol->AsEntityNode()) ::SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(symbol->name.c_str()));
            }
        }
    }
    return PPage::OnInitDialog();
}

// The template's members are defined in this file, so each routing type used by a page needs its
// line here; a page for a new type would otherwise fail to link.
template class ROUTING_PAGE<PERCENT_RTG>;
template class ROUTING_PAGE<CREATE_RTG>;
template class ROUTING_PAGE<ATTACH_RTG>;
template class ROUTING_PAGE<DETACH_RTG>;
template class ROUTING_PAGE<MERGE_RTG>;
template class ROUTING_PAGE<CONDITIONAL_RTG>;
template class ROUTING_PAGE<PICKUP_RTG>;
template class ROUTING_PAGE<ORDERED_RTG>;
template class ROUTING_PAGE<ROUTE>;
template class ROUTING_PAGE<RENEGE_RTG>;

RTGPERCENT::RTGPERCENT(UINT templateId, PERCENT_RTG* shown) : ROUTING_PAGE(templateId, shown, 50, 6) {
    nameCombo = IDC_RTG_NEW_NAME;
    // Runs once the percentage is stored, because the other routing's share is worked out from
    // this one: 30 here leaves 70 there.
    BindEdit(IDC_RTG_PERCENT, FieldOf(typed, &PERCENT_RTG::percentage), [this] {
        // The other routing's share is a stored change too.
        if (BalancePercentage(*typed)) MarkModified();
    });
    // Bound as text and not as a position, since the name need not be one of the listed entities.
    BindComboText(IDC_RTG_NEW_NAME, FieldOf(typed, &ROUTE::newName));
}

RTGCREATE::RTGCREATE(UINT templateId, CREATE_RTG* shown) : ROUTING_PAGE(templateId, shown, 54, 2) {
    nameCombo = IDC_RTG_ENTITY_NAME;
    BindCombo(IDC_RTG_BEFORE_AFTER, FieldOf(typed, &ROUTE::beforeAfter));
    BindCheck(IDC_RTG_REUNITE, FieldOf(typed, &CREATE_RTG::reunite));
    BindEdit(IDC_RTG_QUANTITY, FieldOf(typed, &ROUTE::quantity));
    BindComboText(IDC_RTG_ENTITY_NAME, FieldOf(typed, &ROUTE::newName));
}

// RTGDETACH fills its combo from the same list, so beforeAfter reads alike on both pages.
void RTGCREATE::FillLists() { FillCombo(IDC_RTG_BEFORE_AFTER, kBeforeAfterItems); }

RTGATTACH::RTGATTACH(UINT templateId, ATTACH_RTG* shown) : ROUTING_PAGE(templateId, shown, 55, 0) {
    BindEdit(IDC_RTG_QUANTITY, FieldOf(typed, &ROUTE::quantity));
    BindCombo(IDC_RTG_WHICH_ENTITY, FieldOf(typed, &ATTACH_RTG::attachTo));
}

// RTGPICKUP uses the same control id with wording of its own.
void RTGATTACH::FillLists() { FillCombo(IDC_RTG_WHICH_ENTITY, {"entity that created it", "any entity"}); }

RTGDETACH::RTGDETACH(UINT templateId, DETACH_RTG* shown) : ROUTING_PAGE(templateId, shown, 56, 3) {
    BindCombo(IDC_RTG_BEFORE_AFTER, FieldOf(typed, &ROUTE::beforeAfter));
    BindEdit(IDC_RTG_CONDITION, FieldOf(typed, &DETACH_RTG::condition));
}

void RTGDETACH::FillLists() { FillCombo(IDC_RTG_BEFORE_AFTER, kBeforeAfterItems); }

// Merge has no place among the nine kinds, hence the kindIndex of -1.
RTGMERGE::RTGMERGE(UINT templateId, MERGE_RTG* shown) : ROUTING_PAGE(templateId, shown, -1, -1) {
    BindEdit(IDC_RTG_QUANTITY, FieldOf(typed, &ROUTE::quantity));
    BindComboText(IDC_RTG_ENTITY_NAME, FieldOf(typed, &ROUTE::newName));
}

RTGCOND::RTGCOND(UINT templateId, CONDITIONAL_RTG* shown) : ROUTING_PAGE(templateId, shown, 51, 1) {
    nameCombo = IDC_RTG_NEW_NAME;
    BindEdit(IDC_RTG_CONDITION, FieldOf(typed, &CONDITIONAL_RTG::condition));
    BindComboText(IDC_RTG_NEW_NAME, FieldOf(typed, &ROUTE::newName));
}

RTGPICKUP::RTGPICKUP(UINT templateId, PICKUP_RTG* shown) : ROUTING_PAGE(templateId, shown, 57, 7) {
    BindEdit(IDC_RTG_QUANTITY, FieldOf(typed, &ROUTE::quantity));
    BindCombo(IDC_RTG_WHICH_ENTITY, FieldOf(typed, &PICKUP_RTG::pickup));
}

void RTGPICKUP::FillLists() { FillCombo(IDC_RTG_WHICH_ENTITY, {"entity that it created", "any entity"}); }

// The list must suit the constructor's kindIndex. An else routing passes 4, which is "Else" among
// the nine kinds but would be "Detach" in the list of ten; an alternate routing passes 0, which is
// "Alternate" only in the list of ten. Since this is called from OnInitDialog and not from the
// base constructor, isElse already has its final value.
void RTGALTERNATE::FillTypes() {
    if (isElse) {
        FillCombo(IDC_RTG_TYPE, kRoutingTypeItems);
        EnableControl(IDC_RTG_TYPE, true);
        return;
    }
    FillCombo(IDC_RTG_TYPE, {"Alternate", "Attach", "Conditional", "Create", "Detach", "Else", "Ordered", "Percentage",
                             "Pickup", "Renege"});
}

RTGRENEGE::RTGRENEGE(UINT templateId, RENEGE_RTG* shown) : ROUTING_PAGE(templateId, shown, -2, 8) {
    nameCombo = IDC_RTG_NEW_NAME;
    BindEdit(IDC_RTG_RENEGE_AFTER, TimeValueOf(typed, &RENEGE_RTG::renegeAfter));
    BindCombo(IDC_RTG_RENEGE_UNIT, TimeUnitOf(typed, &RENEGE_RTG::renegeAfter));
    BindComboText(IDC_RTG_NEW_NAME, FieldOf(typed, &ROUTE::newName));
}

// The template fills only the move time's unit combo; this second unit combo has to be filled
// here.
void RTGRENEGE::FillLists() { FillCombo(IDC_RTG_RENEGE_UNIT, kUnitItems); }
