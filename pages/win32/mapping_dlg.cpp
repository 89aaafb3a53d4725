/*
 * Runs the mapping dialog directly on the activity's entries: what is typed goes into the current
 * MAP_ITEM, so Cancel keeps it just as OK does. Exchanges work only while ready is set, from
 * OnInitDialog until Unbind. In that time the mapping uses the dialog's list box, and DoModal
 * compares a text of all entries from before and after to decide on marking the chart.
 */
#include "pages/win32/mapping_dlg.h"

#include "chart/chart.h"
#include "chart/node_symbols.h"
#include "pages/activity_rules.h"
#include "platform/win32/winui/data_exchange.h"
#include "resources/page_ids.h"
#include "session/session.h"

namespace {

// Everything of the mapping a person can change, to tell whether the dialog changed it.
CString Snapshot(const ACTIVITY_NODE& activity) {
    // An entry with entityId 12, viaResource 0, enabled 1 and the name Part adds "12|0|1|Part" and
    // a line break, so added or dropped entries show up as well as edited ones.
    CString all;
    for (std::uint32_t i = 0; i < activity.mapping.GetCount(); ++i) {
        const MAP_ITEM* entry = activity.mapping.GetAt(i);
        CString line;
        line.Format("%d|%d|%d|", static_cast<int>(entry->entityId), static_cast<int>(entry->viaResource),
                    static_cast<int>(entry->enabled));
        all += line + entry->newName + "\n";
    }
    return all;
}

}  // namespace

MAPPING::MAPPING(ACTIVITY_NODE* shown, CWnd* parent) : CDialog(IDD_MAPPING, parent), activity(shown) {
    OnControlNotify(LBN_SELCHANGE, IDC_MAP_LIST, [this] {
        if (!activity) return;
        // The entry chosen before is still current here and takes the controls first; only then
        // does OnSelChange move on. The other way round, the old name would land in the new entry.
        UpdateData(TRUE);
        activity->mapping.OnSelChange();
        UpdateData(FALSE);
        ApplyEnablingRules();
        if (Current().flag) FocusName();
    });
    OnControlNotify(EN_KILLFOCUS, IDC_OBJECT_NAME, [this] { StoreCurrent(); });
    OnControlNotify(BN_CLICKED, IDC_MAP_USE, [this] {
        StoreCurrent();
        ApplyEnablingRules();
    });
    OnControlNotify(BN_CLICKED, IDC_PAGE_HELP, [] { ShowContextHelp(22); });
    OnMessage(WM_DESTROY, [this](WPARAM, LPARAM) {
        Unbind();
        return Default();
    });
}

MAPPING::~MAPPING() { Unbind(); }

INT_PTR MAPPING::DoModal() {
    if (!activity) return IDCANCEL;
    // Taken before OnInitDialog refreshes the entries, so what the refresh changes also marks the
    // chart.
    const CString before = Snapshot(*activity);
    const INT_PTR result = CDialog::DoModal();
    Unbind();
    if (Snapshot(*activity) != before && activity->GetChart()) activity->GetChart()->SetModified();
    return result;
}

BOOL MAPPING::OnInitDialog() {
    CDialog::OnInitDialog();
    RefreshMappingEntries(*activity);
    listBox.SubclassDlgItem(IDC_MAP_LIST, this);
    activity->mapping.AttachListBox(&listBox);
    // Set only once the list box is attached; an exchange run by the base OnInitDialog returns at
    // once.
    ready = 1;
    UpdateData(FALSE);
    ApplyEnablingRules();
    if (!Current().flag) return TRUE;
    FocusName();
    // FALSE tells Windows that the focus has been set here and must not go to the first control.
    return FALSE;
}

MAP_ITEM& MAPPING::Current() {
    MAP_ITEM* current = activity ? activity->mapping.GetCurrent() : nullptr;
    return current ? *current : emptyItem;
}

void MAPPING::DoDataExchange(CDataExchange* dx) {
    if (!ready || !activity) return;
    MAP_ITEM& current = Current();
    DDX_Text(dx, IDC_OBJECT_NAME, current.newName);
    int enabled = current.enabled;
    DDX_Check(dx, IDC_MAP_USE, enabled);
    current.enabled = enabled;
}

void MAPPING::ApplyEnablingRules() {
    const MappingControls states = MappingControlStates(Current());
    ::EnableWindow(::GetDlgItem(m_hWnd, IDC_MAP_USE), states.useMapping);
    ::EnableWindow(::GetDlgItem(m_hWnd, IDC_OBJECT_NAME), states.childName);
}

void MAPPING::FocusName() {
    HWND name = ::GetDlgItem(m_hWnd, IDC_OBJECT_NAME);
    ::SetFocus(name);
    ::SendMessageA(name, EM_SETSEL, 0, ::GetWindowTextLengthA(name));
}

void MAPPING::StoreCurrent() {
    if (!ready || !activity) return;
    UpdateData(TRUE);
    activity->mapping.RefreshCurrent();
}

void MAPPING::OnOK() {
    StoreCurrent();
    Unbind();
    EndDialog(IDOK);
}

void MAPPING::OnCancel() {
    StoreCurrent();
    Unbind();
    EndDialog(IDCANCEL);
}

void MAPPING::Unbind() {
    // Several ways out lead here one after another, so it detaches only while the mapping still
    // points at this dialog's list box.
    if (activity && activity->mapping.listBox == &listBox) activity->mapping.DetachListBox();
    ready = 0;
}
