/*
 * Ties the controls of an activity's property pages to the fields of one ACTIVITY_NODE and adds
 * the behaviour that depends on its values. The constructors register bindings and notifications,
 * OnInitDialog fills combos and sets the first visible or enabled state, and SetSymbol points a
 * page at another activity. The activity pointer may be null, and a modal dialog can outlast the
 * symbol it was opened for, so both are tested where fields are read directly.
 */
#include "pages/win32/activity_pages.h"

#include "pages/activity_rules.h"
#include "pages/type_tables.h"
#include "pages/win32/mapping_dlg.h"
#include "pages/win32/typed_page.h"
#include "pages/win32/scoped_window_disable.h"
#include "platform/win32/winui/file_dialog.h"
#include "resources/page_ids.h"
#include "session/session.h"

namespace {

const char kShiftFilter[] = "Shift Files (*.sft)|*.sft|All Files (*.*)|*.*||";
const char kChartFilter[] =
    "Micrografx ABC FlowCharter 7.0 (*.flo)|*.flo|Micrografx ABC FlowCharter (*.abc)|*.abc|All Files (*.*)|*.*||";

}  // namespace

bool BrowseIntoField(PPage& page, CString& field, const char* defaultExt, const char* filter) {
    CFileDialog dialog(TRUE, defaultExt, nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, filter, tv::TheSession().GetHostWnd());
    {
        // The block ends the guard as soon as the dialog closes, so the property window takes
        // input again before the field is written.
        ScopedWindowDisable disabled(PropertyFrameWindow());
        if (dialog.DoModal() != IDOK) return false;
    }
    // Messages are still handled while the dialog is open, so the symbol may be gone by now. The
    // field is part of that symbol in the calls below and must not be touched before this test.
    if (!IsLiveSymbol(page.TypedSymbol())) return false;
    const CString chosen = dialog.GetPathName();
    // Picking the path already stored leaves the chart unmarked, but the controls are still
    // reloaded and the result is still true.
    if (chosen != field) {
        field = chosen;
        page.MarkModified();
    }
    page.ApplyPage(false);
    return true;
}

ACTGEN::ACTGEN(UINT templateId, ACTIVITY_NODE* shown) : PPage(templateId, shown), activity(shown) {
    BindEdit(IDC_OBJECT_NAME, FieldOf(activity, &SYMBOL::name), [this] { CheckNameAndCaption(); });
    BindEdit(IDC_ACT_CAPACITY, FieldOf(activity, &PLACE_NODE::capacity));
    // One time field feeds two controls: its number goes here and its unit into the combo bound
    // next.
    BindEdit(IDC_ACT_TIME, TimeValueOf(activity, &ACTIVITY_NODE::activityTime));
    BindCombo(IDC_ACT_TIME_UNIT, TimeUnitOf(activity, &ACTIVITY_NODE::activityTime));
    BindEdit(IDC_ACT_INPUT_QUEUE, FieldOf(activity, &ACTIVITY_NODE::inputQueueCap));
    BindEdit(IDC_ACT_OUTPUT_QUEUE, FieldOf(activity, &ACTIVITY_NODE::outputQueueCap));
    BindCheck(IDC_STATS_ON, FieldOf(activity, &ACTIVITY_NODE::statsOn));
    BindComboIndexOnly(IDC_OBJECT_TYPE, &typeIndex);
    // ChangeType reports through the flag whether the shape became another kind. The page then
    // lets go of its activity, and TypedSymbol gives null until SetSymbol supplies a new one.
    OnControlNotify(CBN_SELCHANGE, IDC_OBJECT_TYPE, [this] {
        int changed = 0;
        ChangeType(kObjectKinds, &typeIndex, activity, &changed);
        if (changed) activity = nullptr;
    });
}

void ACTGEN::SetSymbol(SYMBOL* shown) { activity = SymbolAs<ACTIVITY_NODE>(shown); }

BOOL ACTGEN::OnInitDialog() {
    // Items go in before the base call, because a combo cannot select a row it does not have when
    // the fields are first loaded.
    FillCombo(IDC_ACT_TIME_UNIT, kUnitItems);
    FillCombo(IDC_OBJECT_TYPE, kObjectTypeItems);
    return PPage::OnInitDialog();
}

ACTBATCH::ACTBATCH(UINT templateId, ACTIVITY_NODE* shown) : PPage(templateId, shown), activity(shown) {
    // The flag names the side that changed: true for the batching before the activity, false for
    // the one after it.
    BindCombo(IDC_BATCH_BEFORE, FieldOf(activity, &ACTIVITY_NODE::beforeActivity), [this] { BatchingChanged(true); });
    BindEdit(IDC_BATCH_BEFORE_SIZE, FieldOf(activity, &ACTIVITY_NODE::beforeBatchSize));
    BindCombo(IDC_BATCH_AFTER, FieldOf(activity, &ACTIVITY_NODE::afterActivity), [this] { BatchingChanged(false); });
    BindEdit(IDC_BATCH_AFTER_SIZE, FieldOf(activity, &ACTIVITY_NODE::afterBatchSize));
}

void ACTBATCH::SetSymbol(SYMBOL* shown) {
    activity = SymbolAs<ACTIVITY_NODE>(shown);
    // Which size boxes show depends on the activity's own modes, so a new activity needs the rules
    // applied again.
    ApplyBatchingRules();
}

BOOL ACTBATCH::OnInitDialog() {
    const std::initializer_list<const char*> batching = {"None", "Batch", "Unbatch", "Rebatch"};
    FillCombo(IDC_BATCH_BEFORE, batching);
    FillCombo(IDC_BATCH_AFTER, batching);
    PPage::OnInitDialog();
    ApplyBatchingRules();
    return TRUE;
}

void ACTBATCH::ApplyBatchingRules() {
    // Without an activity the controls stay as the last call left them.
    if (!activity) return;
    const BatchingView view = BatchingRules(activity->beforeActivity, activity->afterActivity);
    // Each size box shares its flag with its label, so the two appear and vanish together.
    ShowControl(IDC_BATCH_BEFORE_SIZE, view.beforeSize);
    ShowControl(IDC_BATCH_BEFORE_SIZE_LABEL, view.beforeSize);
    ShowControl(IDC_BATCH_AFTER_SIZE, view.afterSize);
    ShowControl(IDC_BATCH_AFTER_SIZE_LABEL, view.afterSize);
    ShowControl(IDC_BATCH_INPUT_NOTE, view.inputQueueNote);
    ShowControl(IDC_BATCH_OUTPUT_NOTE, view.outputQueueNote);
}

void ACTBATCH::BatchingChanged(bool before) {
    ApplyBatchingRules();
    if (!activity) return;
    // Works on the changed side only. A true result means a default size was put into the field,
    // so the chart is marked and the controls reloaded to show it; otherwise neither happens.
    const bool sized = before ? DefaultBatchSize(activity->beforeActivity, activity->beforeBatchSize)
                              : DefaultBatchSize(activity->afterActivity, activity->afterBatchSize);
    if (!sized) return;
    MarkModified();
    ApplyPage(false);
}

ACTCOST::ACTCOST(UINT templateId, ACTIVITY_NODE* shown) : PPage(templateId, shown), activity(shown) {
    BindEdit(IDC_ACT_COST, FieldOf(activity, &ACTIVITY_NODE::activityCost));
    BindEdit(IDC_ACT_HOURLY_COST, FieldOf(activity, &ACTIVITY_NODE::hourlyCost));
}

void ACTCOST::SetSymbol(SYMBOL* shown) { activity = SymbolAs<ACTIVITY_NODE>(shown); }

ACTSHIFT::ACTSHIFT(UINT templateId, ACTIVITY_NODE* shown) : PPage(templateId, shown), activity(shown) {
    BindEdit(IDC_SHIFT_FILE, FieldOf(activity, &ACTIVITY_NODE::shiftFile), [this] {
        ApplyPage(false);
        EnableInterrupt();
    });
    BindCheck(IDC_SHIFT_INTERRUPT, FieldOf(activity, &ACTIVITY_NODE::interruptActivity));
    // EN_UPDATE arrives while the user is typing, before the text is stored in the field. The
    // length is therefore taken from the edit itself; EnableInterrupt reads the field and would
    // lag behind.
    OnControlNotify(EN_UPDATE, IDC_SHIFT_FILE, [this] {
        EnableControl(IDC_SHIFT_INTERRUPT, ::GetWindowTextLengthA(::GetDlgItem(m_hWnd, IDC_SHIFT_FILE)) > 0);
    });
    OnControlNotify(BN_CLICKED, IDC_BROWSE, [this] {
        if (activity) BrowseIntoField(*this, activity->shiftFile, "sft", kShiftFilter);
        EnableInterrupt();
    });
    OnControlNotify(BN_CLICKED, IDC_SHIFT_CREATE, [] { tv::TheSession().RunShiftEditor(); });
}

void ACTSHIFT::SetSymbol(SYMBOL* shown) { activity = SymbolAs<ACTIVITY_NODE>(shown); }

BOOL ACTSHIFT::OnInitDialog() {
    PPage::OnInitDialog();
    EnableInterrupt();
    return TRUE;
}

// The interrupt option needs a shift file, so an empty path or a missing activity disables it.
void ACTSHIFT::EnableInterrupt() { EnableControl(IDC_SHIFT_INTERRUPT, activity && !activity->shiftFile.IsEmpty()); }

ACTLINK::ACTLINK(UINT templateId, ACTIVITY_NODE* shown) : PPage(templateId, shown), activity(shown) {
    BindEdit(IDC_SUBCHART, FieldOf(activity, &ACTIVITY_NODE::subChart));
    BindCheck(IDC_SUBCHART_SIMULATE, FieldOf(activity, &ACTIVITY_NODE::simulateSubChart));
    BindCheck(IDC_SUBCHART_ANIMATE, FieldOf(activity, &ACTIVITY_NODE::animateSubChart));
    BindEdit(IDC_SUBCHART_MAP_NAME, FieldOf(activity, &ACTIVITY_NODE::mapName));
    OnControlNotify(BN_CLICKED, IDC_BROWSE, [this] {
        if (activity) BrowseIntoField(*this, activity->subChart, "flo", kChartFilter);
    });
    OnControlNotify(BN_CLICKED, IDC_SUBCHART_MAPPINGS, [this] {
        if (!IsLiveSymbol(activity)) return;
        // Declared before the dialog and so destroyed after it: the property window stays disabled
        // until the mapping dialog is gone.
        ScopedWindowDisable disabled(PropertyFrameWindow());
        MAPPING dialog(activity, tv::TheSession().GetHostWnd());
        dialog.DoModal();
    });
}

void ACTLINK::SetSymbol(SYMBOL* shown) { activity = SymbolAs<ACTIVITY_NODE>(shown); }
