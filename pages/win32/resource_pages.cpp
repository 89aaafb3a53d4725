/*
 * Ties the controls of the resource and resource connection pages to the fields of the symbol held
 * in typed. The constructors only register bindings and handlers; pages with combos fill them in
 * OnInitDialog and then call the base, whose first exchange picks among the items. RESAVAIL and
 * RESSHIFT also enable some controls according to what another control or field holds. The
 * connection pages give their combo position to one shared base, and a kind chosen there goes on
 * to restyle the line in the host's drawing.
 */
#include "pages/win32/resource_pages.h"

#include "chart/chart.h"
#include "host/win32/abcflow_application.h"
#include "host/win32/abcflow_chart.h"
#include "host/win32/abcflow_objects.h"
#include "host/win32/connection_styles.h"
#include "pages/win32/activity_pages.h"
#include "pages/type_tables.h"
#include "platform/win32/winui/data_exchange.h"
#include "resources/page_ids.h"
#include "resources/resource_pages_ids.h"
#include "session/session.h"

namespace {

// In the filter syntax of MFC file dialogs, labels and patterns alternate between bars and a
// double bar ends the list.
const char kShiftFilter[] = "Shift Files (*.sft)|*.sft|All Files (*.*)|*.* ||";

// The host's line of the connection, styled for the kind as seen from its ends.
void RestyleHostLine(CHART* chart, std::uint32_t id, std::int32_t kind) {
    ABCFlowApplication* host = tv::TheSession().GetHostApp();
    // Looked up by id, since a change of kind may have put another object in the place of the one
    // the page holds. A null chart gives no connection, and nothing is restyled.
    SYMBOL* connection = chart ? chart->FindSymbol(id) : nullptr;
    if (!host || !connection) return;
    // The host knows the line by the same id; if its active chart has no such object, the styling
    // is skipped.
    const ABCFlowObject line = host->GetActiveChart().GetObjects().FindByUniqueID(static_cast<long>(id));
    if (line.IsValid()) ApplyConnectionStyleForEnds(line.GetLine(), kind, *connection);
}

}  // namespace

RESGEN::RESGEN(UINT templateId, RESOURCE_NODE* shown) : TYPED_PAGE(templateId, shown, 75) {
    BindEdit(IDC_OBJECT_NAME, FieldOf(typed, &SYMBOL::name), [this] { CheckNameAndCaption(); });
    BindEdit(IDC_RES_QUANTITY, FieldOf(typed, &RESOURCE_NODE::quantity));
    // The position is kept in the page's own typeIndex and not in the resource; ChangeType turns
    // it into a kind.
    BindComboIndexOnly(IDC_OBJECT_TYPE, &typeIndex);
    OnControlNotify(CBN_SELCHANGE, IDC_OBJECT_TYPE, [this] {
        int changed = 0;
        ChangeType(kObjectKinds, &typeIndex, typed, &changed);
    });
}

BOOL RESGEN::OnInitDialog() {
    FillCombo(IDC_OBJECT_TYPE, kObjectTypeItems);
    return PPage::OnInitDialog();
}

RESAVAIL::RESAVAIL(UINT templateId, RESOURCE_NODE* shown) : TYPED_PAGE(templateId, shown, 76) {
    // Both buttons commit the group's one field, under the first button's id.
    for (int id : {IDC_RES_BY_PERCENT, IDC_RES_BY_TIME}) {
        OnControlNotify(BN_CLICKED, static_cast<UINT>(id), [this] {
            // A click can reach the page after its resource has gone, so typed is checked before
            // it is read.
            if (!IsLiveSymbol(typed)) return;
            Commit(typed->availType, IDC_RES_BY_PERCENT, 0);
            // Runs after the commit because it reads the stored availType, not the buttons.
            EnableByType();
        });
    }
    BindEdit(IDC_RES_PERCENT, FieldOf(typed, &RESOURCE_NODE::percentage));
    BindEdit(IDC_RES_BETWEEN, TimeValueOf(typed, &RESOURCE_NODE::timeBetween));
    BindCombo(IDC_RES_BETWEEN_UNIT, TimeUnitOf(typed, &RESOURCE_NODE::timeBetween));
    BindEdit(IDC_RES_INTERRUPTION, TimeValueOf(typed, &RESOURCE_NODE::interruptionTime));
    BindCombo(IDC_RES_INTERRUPTION_UNIT, TimeUnitOf(typed, &RESOURCE_NODE::interruptionTime));
}

BOOL RESAVAIL::OnInitDialog() {
    // Both unit combos need their items before the base call, which loads the fields into the
    // controls.
    FillCombo(IDC_RES_BETWEEN_UNIT, kUnitItems);
    FillCombo(IDC_RES_INTERRUPTION_UNIT, kUnitItems);
    PPage::OnInitDialog();
    EnableByType();
    return TRUE;
}

void RESAVAIL::SetSymbol(SYMBOL* shown) {
    TYPED_PAGE::SetSymbol(shown);
    EnableByType();
}

// DDX_Radio numbers the group's buttons from 0, so percent is 0 and time is 1; with none checked
// it gives -1. Working on a copy lets a real change be told from a repeat: with 0 stored, checking
// the time button gives 1, which is stored and noted, while saving again finds 1 equal to 1 and
// does nothing.
void RESAVAIL::BindMore(CDataExchange* dx) {
    if (!typed) return;
    int chosen = typed->availType;
    DDX_Radio(dx, IDC_RES_BY_PERCENT, chosen);
    // No button checked keeps the stored value.
    if (dx->m_bSaveAndValidate && chosen >= 0 && chosen != typed->availType) {
        typed->availType = chosen;
        NoteFieldChanged();
    }
}

// The two groups are opposites, so one of them is enabled at a time. Without a resource byTime is
// false and the percent controls are the enabled ones.
void RESAVAIL::EnableByType() {
    const bool byTime = typed && typed->availType == 1;
    for (int id : {IDC_RES_PERCENT, IDC_RES_PERCENT_SIGN}) EnableControl(id, !byTime);
    for (int id : {IDC_RES_BETWEEN_LABEL, IDC_RES_INTERRUPTION_LABEL, IDC_RES_BETWEEN, IDC_RES_BETWEEN_UNIT,
                   IDC_RES_INTERRUPTION, IDC_RES_INTERRUPTION_UNIT}) {
        EnableControl(id, byTime);
    }
}

RESCOST::RESCOST(UINT templateId, RESOURCE_NODE* shown) : TYPED_PAGE(templateId, shown, 77) {
    BindEdit(IDC_RES_HOURLY_COST, FieldOf(typed, &RESOURCE_NODE::hourlyCost));
    BindEdit(IDC_RES_COST_PER_USE, FieldOf(typed, &RESOURCE_NODE::costPerUse));
}

RESSHIFT::RESSHIFT(UINT templateId, RESOURCE_NODE* shown) : TYPED_PAGE(templateId, shown, 78) {
    BindEdit(IDC_SHIFT_FILE, FieldOf(typed, &RESOURCE_NODE::shiftFile), [this] {
        // The page is applied first because the rule on the next line reads the stored file name.
        ApplyPage(false);
        EnableInterrupt(typed && !typed->shiftFile.IsEmpty());
    });
    BindCheck(IDC_SHIFT_INTERRUPT, FieldOf(typed, &RESOURCE_NODE::interruptActivity));
    OnControlNotify(EN_CHANGE, IDC_SHIFT_FILE, [this] {
        // While the user types, the stored name is still the old one, so the length of the text in
        // the control decides.
        EnableInterrupt(::GetWindowTextLengthA(::GetDlgItem(m_hWnd, IDC_SHIFT_FILE)) > 0);
    });
    OnControlNotify(BN_CLICKED, IDC_BROWSE, [this] {
        if (typed) BrowseIntoField(*this, typed->shiftFile, "sft", kShiftFilter);
        // Also runs when the dialog was cancelled: the rule follows whatever name the field holds
        // afterwards.
        EnableInterrupt(typed && !typed->shiftFile.IsEmpty());
    });
    OnControlNotify(BN_CLICKED, IDC_SHIFT_CREATE, [] { tv::TheSession().RunShiftEditor(); });
}

BOOL RESSHIFT::OnInitDialog() {
    PPage::OnInitDialog();
    EnableInterrupt(typed && !typed->shiftFile.IsEmpty());
    return TRUE;
}

void RESSHIFT::EnableInterrupt(bool hasShiftFile) { EnableControl(IDC_SHIFT_INTERRUPT, hasShiftFile); }

RESOURCE_CONN_PAGE::RESOURCE_CONN_PAGE(UINT templateId, RESOURCE_CONN* shown, int helpId, std::int32_t kindIndex,
                                       bool canChange)
    : KIND_PAGE(templateId, shown, helpId, kindIndex, IDC_RCONN_TYPE, kResourceConnKinds), changeable(canChange) {
    BindEdit(IDC_RCONN_QUANTITY, FieldOf(typed, &RESOURCE_CONN::quantity));
}

void RESOURCE_CONN_PAGE::KindChosen(CHART* chart, std::uint32_t id) {
    // KindAt turns the combo position into the kind number the styling expects, so position 1,
    // "Get", must be entry 1 of kResourceConnKinds.
    RestyleHostLine(chart, id, KindAt(kResourceConnKinds, typeIndex));
}

BOOL RESOURCE_CONN_PAGE::OnInitDialog() {
    // The order must match the kindIndex of the derived pages: GETFREE 0, GETKEEP 1, FREE 2.
    // ALTRES passes 0 as well, which here selects the single "Alternate" item.
    if (changeable) {
        FillCombo(IDC_RCONN_TYPE, {"Get and Free", "Get", "Free"});
    } else {
        FillCombo(IDC_RCONN_TYPE, {"Alternate"});
    }
    return PPage::OnInitDialog();
}

GETFREE::GETFREE(UINT templateId, GET_FREE_RES* shown) : RESOURCE_CONN_PAGE(templateId, shown, 59, 0, true) {
    BindEdit(IDC_RCONN_PRIORITY, FieldOf(typed, &RESOURCE_CONN::priority));
    BindCheck(IDC_RCONN_ALTERNATE, FieldOf(typed, &RESOURCE_CONN::useAsAlternate));
    BindCheck(IDC_RCONN_RESPOND, FieldOf(typed, &RESOURCE_CONN::respondImmediately));
}

GETKEEP::GETKEEP(UINT templateId, GET_KEEP_RES* shown) : RESOURCE_CONN_PAGE(templateId, shown, 60, 1, true) {
    BindEdit(IDC_RCONN_PRIORITY, FieldOf(typed, &RESOURCE_CONN::priority));
    BindCheck(IDC_RCONN_ALTERNATE, FieldOf(typed, &RESOURCE_CONN::useAsAlternate));
    BindCheck(IDC_RCONN_RESPOND, FieldOf(typed, &RESOURCE_CONN::respondImmediately));
}
