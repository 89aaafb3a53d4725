/*
 * Builds the pages of the arrival kinds on one template that supplies the kind combo, while each
 * page binds its own fields or opens a pattern dialog. On initialisation the template fills the
 * kind combo, then calls FillLists for the page's own combos, and only then runs the PPage step
 * that needs those rows.
 */
#include "pages/win32/arrival_pages.h"

#include "chart/chart.h"
#include "pages/type_tables.h"
#include "pages/win32/pattern_dlgs.h"
#include "pages/win32/scoped_window_disable.h"
#include "resources/arrival_pages_ids.h"
#include "resources/page_ids.h"
#include "session/session.h"

namespace {

// Must keep the order of kArrivalKinds, since a row number is the only link between a text and its
// kind.
const std::initializer_list<const char*> kArrivalTypeItems = {"Continuous", "Daily Pattern", "Ordered", "Periodic", "Scheduled"};

// The dialogs edit the arrival's lists in place; opening one counts as a change of the chart.
void MarkChartOf(SYMBOL* arrival) {
    if (arrival && arrival->GetChart()) arrival->GetChart()->SetModified();
}

}  // namespace

template <class T>
ARRIVAL_PAGE<T>::ARRIVAL_PAGE(UINT templateId, T* shown, int helpId, std::int32_t kindIndex)
    : KIND_PAGE<T>(templateId, shown, helpId, kindIndex, IDC_ARV_TYPE, kArrivalKinds) {}

template <class T>
BOOL ARRIVAL_PAGE<T>::OnInitDialog() {
    // The base class depends on T, so the inherited name is found only through this->.
    this->FillCombo(IDC_ARV_TYPE, kArrivalTypeItems);
    FillLists();
    return PPage::OnInitDialog();
}

// The template's members are defined here and not in the header, so each arrival kind in use needs
// its instantiation in this file or other files would fail to link.
template class ARRIVAL_PAGE<CONT_ARV>;
template class ARRIVAL_PAGE<DAILY_ARV>;
template class ARRIVAL_PAGE<ORDERED_ARV>;
template class ARRIVAL_PAGE<PERIODIC_ARV>;
template class ARRIVAL_PAGE<SCHED_ARV>;

// The last argument is the page's row in the kind table: kArrivalKinds[1] is ST_DAILY_ARV, shown
// as "Daily Pattern".
ARVDAILY::ARVDAILY(UINT templateId, DAILY_ARV* shown) : ARRIVAL_PAGE(templateId, shown, 47, 1) {
    OnControlNotify(BN_CLICKED, IDC_ARV_DEFINE_PATTERN, [this] {
        if (!IsLiveSymbol(typed)) return;
        ScopedWindowDisable disabled(PropertyFrameWindow());
        DAILY_PATTERN dialog(typed, tv::TheSession().GetHostWnd());
        // Marked before the dialog runs, while the arrival is known to be live; the pointer is not
        // used here again afterwards.
        MarkChartOf(typed);
        dialog.DoModal();
    });
}

ARVORDERED::ARVORDERED(UINT templateId, ORDERED_ARV* shown) : ARRIVAL_PAGE(templateId, shown, 49, 2) {
    BindEdit(IDC_ARV_LEAD_TIME, TimeValueOf(typed, &ORDERED_ARV::leadTime));
    BindCombo(IDC_ARV_LEAD_UNIT, TimeUnitOf(typed, &ORDERED_ARV::leadTime));
}

void ARVORDERED::FillLists() { FillCombo(IDC_ARV_LEAD_UNIT, kUnitItems); }

ARVPERIODIC::ARVPERIODIC(UINT templateId, PERIODIC_ARV* shown) : ARRIVAL_PAGE(templateId, shown, 46, 3) {
    BindEdit(IDC_ARV_REPEAT, TimeValueOf(typed, &PERIODIC_ARV::repeatEvery));
    BindCombo(IDC_ARV_REPEAT_UNIT, TimeUnitOf(typed, &PERIODIC_ARV::repeatEvery));
    BindEdit(IDC_ARV_QUANTITY, FieldOf(typed, &PERIODIC_ARV::qtyPerArrival));
    BindEdit(IDC_ARV_FIRST_TIME, TimeValueOf(typed, &PERIODIC_ARV::firstTime));
    BindCombo(IDC_ARV_FIRST_UNIT, TimeUnitOf(typed, &PERIODIC_ARV::firstTime));
}

void ARVPERIODIC::FillLists() {
    FillCombo(IDC_ARV_REPEAT_UNIT, kUnitItems);
    FillCombo(IDC_ARV_FIRST_UNIT, kUnitItems);
}

ARVSCHED::ARVSCHED(UINT templateId, SCHED_ARV* shown) : ARRIVAL_PAGE(templateId, shown, 48, 4) {
    OnControlNotify(BN_CLICKED, IDC_ARV_DEFINE_SCHEDULE, [this] {
        if (!IsLiveSymbol(typed)) return;
        // The Action page lends the builder its controls; the dialog borrows it meanwhile.
        LOGIC_BUILDER* builder = typed->GetChart() ? &typed->GetChart()->options.builder : nullptr;
        if (builder) builder->SaveState();
        {
            // The inner block destroys the dialog first and the guard second, both before the
            // builder gets its saved state back.
            ScopedWindowDisable disabled(PropertyFrameWindow());
            SCHED_PATTERN dialog(typed, tv::TheSession().GetHostWnd());
            MarkChartOf(typed);
            dialog.DoModal();
        }
        if (builder) builder->RestoreState();
    });
}
