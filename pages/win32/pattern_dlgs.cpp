/*
 * Runs two modal dialogs that edit an arrival through an editor object, DAILY_PATTERN for daily
 * intervals and SCHED_PATTERN for scheduled entries. Control notifications registered in the
 * constructors first move the fields into the editor's current item with UpdateData, then let the
 * editor sort, switch or delete, and then show the result. OnInitDialog binds the editor to a list
 * box and has to run before anything is shown or stored. On the way out the editor is closed
 * before End, which raises a flag that silences further notifications.
 */
#include "pages/win32/pattern_dlgs.h"

#include "chart/chart.h"
#include "chart/conn_symbols.h"
#include "pages/win32/definition_page.h"
#include "platform/win32/winui/data_exchange.h"
#include "platform/win32/winui/message_box.h"
#include "resources/arrival_pages_ids.h"
#include "resources/page_ids.h"
#include "session/session.h"

namespace {

constexpr int kDailyPatternHelp = 47;
constexpr int kScheduleHelp = 48;

// Appends without clearing, so it is meant to run once per combo box, from OnInitDialog. The order
// of the items fixes their index.
void FillCombo(HWND dialog, int id, std::initializer_list<const char*> items) {
    HWND combo = ::GetDlgItem(dialog, id);
    for (const char* item : items) ::SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
}

// The position is the value exchanged with the afternoon fields: "am" is 0 and "pm" is 1, so 2 pm
// is the text of the hour with index 1.
const std::initializer_list<const char*> kHalfDays = {"am", "pm"};

}  // namespace

PatternDialog::PatternDialog(UINT templateId, CWnd* parent, int helpId) : CDialog(templateId, parent) {
    OnControlNotify(BN_CLICKED, IDC_PAGE_HELP, [helpId] { ShowContextHelp(helpId); });
}

// Returning TRUE marks the notification as handled, so neither the handlers registered with
// OnControlNotify nor the default processing sees it.
BOOL PatternDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (ending) return TRUE;
    return CDialog::OnCommand(wParam, lParam);
}

// The flag goes up before EndDialog because a focus change during that call sends EN_KILLFOCUS
// straight back into OnCommand, where a handler would store into an editor that is already closed.
void PatternDialog::End(int result) {
    ending = true;
    EndDialog(result);
}

void PatternDialog::FocusItem(int id) {
    HWND item = ::GetDlgItem(m_hWnd, id);
    if (!item) return;
    ::SetFocus(item);
    ::SendMessageA(item, EM_SETSEL, 0, -1);
}

void PatternDialog::EnableItem(int id, bool enable) {
    if (HWND item = ::GetDlgItem(m_hWnd, id)) ::EnableWindow(item, enable ? TRUE : FALSE);
}

DAILY_PATTERN::DAILY_PATTERN(DAILY_ARV* arrival, CWnd* parent)
    : PatternDialog(IDD_DAILY_PATTERN, parent, kDailyPatternHelp), editor(*arrival) {
    // Read comes before SwitchDay because the exchange writes to the editor's current fields; the
    // other way round, what was typed for the old day would land in the new one.
    OnControlNotify(LBN_SELCHANGE, IDC_DAY_LIST, [this] {
        Read();
        editor.SwitchDay(dayList.GetCurSel());
        Show();
        FocusStart();
    });
    OnControlNotify(LBN_SELCHANGE, IDC_INTERVAL_LIST, [this] {
        Read();
        // Without a chosen interval the controls and the focus stay as they are.
        if (!editor.ChooseInterval()) return;
        Show();
        FocusStart();
    });
    // A new quantity is stored and the list resorted, with no clamping and no redisplay; those
    // belong to the time fields.
    OnControlNotify(EN_KILLFOCUS, IDC_INTERVAL_QUANTITY, [this] {
        Read();
        editor.Resort();
    });
    // Shared by the two times and their am/pm boxes. Clamping may change what was typed, so the
    // fields are shown again afterwards.
    auto storeAndClamp = [this] {
        Read();
        editor.ResortAndClamp();
        Show();
    };
    OnControlNotify(EN_KILLFOCUS, IDC_START_TIME, storeAndClamp);
    OnControlNotify(EN_KILLFOCUS, IDC_END_TIME, storeAndClamp);
    OnControlNotify(CBN_SELCHANGE, IDC_START_HALF, storeAndClamp);
    OnControlNotify(CBN_SELCHANGE, IDC_END_HALF, storeAndClamp);
    OnControlNotify(BN_CLICKED, IDC_COPY_DAY, [this] {
        editor.CopyDay();
        Show();
    });
    OnControlNotify(BN_CLICKED, IDC_PASTE_DAY, [this] {
        editor.PasteDay();
        Show();
        FocusStart();
    });
    // The typed values are stored and sorted in before the new interval takes over as the current
    // one; otherwise the edit in progress would go to the wrong interval.
    OnControlNotify(BN_CLICKED, IDC_NEW_INTERVAL, [this] {
        Read();
        editor.Resort();
        editor.NewInterval();
        Show();
        FocusStart();
    });
    OnControlNotify(BN_CLICKED, IDC_DELETE_INTERVAL, [this] {
        editor.DeleteInterval();
        Show();
        FocusStart();
    });
}

// The combo boxes are filled before Show, because an index can only be selected once its item
// exists, and the editor is opened before Show, which asks it for the fields and button states.
BOOL DAILY_PATTERN::OnInitDialog() {
    dayList.SubclassDlgItem(IDC_DAY_LIST, this);
    intervalList.SubclassDlgItem(IDC_INTERVAL_LIST, this);
    for (int day = 0; day < DAILY_ARV::kDays; ++day) dayList.AddString(DailyPatternEditor::DayName(day));
    dayList.SetCurSel(editor.CurrentDay());
    FillCombo(m_hWnd, IDC_START_HALF, kHalfDays);
    FillCombo(m_hWnd, IDC_END_HALF, kHalfDays);
    editor.Open(&intervalList);
    Show();
    return TRUE;
}

void DAILY_PATTERN::DoDataExchange(CDataExchange* dx) {
    DAILY_ITEM& interval = editor.Fields();
    DDX_Text(dx, IDC_START_TIME, interval.from.text);
    DDX_ListIndex(dx, IDC_START_HALF, interval.from.afternoon);
    DDX_Text(dx, IDC_END_TIME, interval.to.text);
    DDX_ListIndex(dx, IDC_END_HALF, interval.to.afternoon);
    DDX_Text(dx, IDC_INTERVAL_QUANTITY, interval.quantity);
}

void DAILY_PATTERN::Read() { UpdateData(TRUE); }

// Writes the fields first and then sets the controls to what the editor allows: without an
// interval the five fields are disabled, and the paste button takes both its state and its caption
// from the editor.
void DAILY_PATTERN::Show() {
    UpdateData(FALSE);
    const bool fields = editor.HasInterval();
    for (int id : {IDC_INTERVAL_QUANTITY, IDC_START_TIME, IDC_START_HALF, IDC_END_TIME, IDC_END_HALF}) EnableItem(id, fields);
    EnableItem(IDC_DELETE_INTERVAL, editor.CanDelete());
    EnableItem(IDC_PASTE_DAY, editor.CanPaste());
    SetDlgItemText(IDC_PASTE_DAY, editor.PasteText());
}

void DAILY_PATTERN::FocusStart() {
    if (editor.HasInterval()) FocusItem(IDC_START_TIME);
}

void DAILY_PATTERN::OnOK() {
    Read();
    editor.ResortAndClamp();
    editor.Close();
    End(IDOK);
}

// There is no Read here, so text typed into a field that still has the focus is dropped, while
// fields already left have been stored.
void DAILY_PATTERN::OnCancel() {
    editor.Close();
    End(IDCANCEL);
}

// An arrival without a chart has no logic builder. The pointer is then null, and the handlers and
// LetGo test it before use.
SCHED_PATTERN::SCHED_PATTERN(SCHED_ARV* shown, CWnd* parent)
    : PatternDialog(IDD_SCHED_PATTERN, parent, kScheduleHelp),
      arrival(shown),
      editor(*shown),
      builder(shown->GetChart() ? &shown->GetChart()->options.builder : nullptr) {
    auto store = [this] { Store(); };
    OnControlNotify(EN_KILLFOCUS, IDC_SCHED_WEEK, store);
    OnControlNotify(EN_KILLFOCUS, IDC_SCHED_TIME, store);
    OnControlNotify(EN_KILLFOCUS, IDC_SCHED_QUANTITY, store);
    OnControlNotify(EN_KILLFOCUS, IDC_SCHED_LOGIC, store);
    OnControlNotify(CBN_SELCHANGE, IDC_SCHED_DAY, store);
    OnControlNotify(CBN_SELCHANGE, IDC_SCHED_HALF, store);
    OnControlNotify(LBN_SELCHANGE, IDC_SCHED_LIST, [this] {
        // Storing rewrites the current entry's line, which selects it again: keep the one chosen.
        const int chosen = arrivalList.GetCurSel();
        Store();
        arrivalList.SetCurSel(chosen);
        editor.Choose();
        Show();
        if (editor.Current()) FocusItem(IDC_SCHED_QUANTITY);
    });
    OnControlNotify(BN_CLICKED, IDC_SCHED_NEW, [this] {
        Store();
        editor.NewEntry();
        Show();
        FocusItem(IDC_SCHED_QUANTITY);
    });
    OnControlNotify(BN_CLICKED, IDC_SCHED_DELETE, [this] {
        editor.DeleteEntry();
        Show();
        FocusItem(IDC_SCHED_QUANTITY);
    });
    OnControlNotify(CBN_SELCHANGE, IDC_SCHED_FILTER, [this] {
        if (builder) builder->OnFilterChange();
    });
    // The builder works on the logic edit control, so Store follows to carry the new text into the
    // entry.
    auto paste = [this] {
        if (!builder) return;
        builder->Paste();
        Store();
    };
    OnControlNotify(BN_CLICKED, IDC_SCHED_PASTE, paste);
    OnControlNotify(LBN_DBLCLK, IDC_SCHED_ITEMS, paste);
}

BOOL SCHED_PATTERN::OnInitDialog() {
    arrivalList.SubclassDlgItem(IDC_SCHED_LIST, this);
    itemList.SubclassDlgItem(IDC_SCHED_ITEMS, this);
    filterCombo.SubclassDlgItem(IDC_SCHED_FILTER, this);
    logicEdit.SetWindow(::GetDlgItem(m_hWnd, IDC_SCHED_LOGIC));
    FillCombo(m_hWnd, IDC_SCHED_DAY, {"monday", "tuesday", "wednesday", "thursday", "friday", "saturday", "sunday"});
    FillCombo(m_hWnd, IDC_SCHED_HALF, kHalfDays);
    editor.Open(&arrivalList);
    if (builder) {
        builder->Attach(arrival, &filterBox, &itemList, &logicEdit);
    } else {
        for (int id : {IDC_SCHED_FILTER, IDC_SCHED_ITEMS, IDC_SCHED_PASTE}) EnableItem(id, false);
    }
    Show();
    return TRUE;
}

// With no current entry there is nothing to exchange, and the controls keep their contents; Show
// disables them.
void SCHED_PATTERN::DoDataExchange(CDataExchange* dx) {
    SCHED_ITEM* entry = editor.Current();
    if (!entry) return;
    DDX_ListIndex(dx, IDC_SCHED_DAY, entry->weekday);
    DDX_Text(dx, IDC_SCHED_TIME, entry->time.text);
    DDX_ListIndex(dx, IDC_SCHED_HALF, entry->time.afternoon);
    DDX_Text(dx, IDC_SCHED_QUANTITY, entry->quantity);
    DDX_Text(dx, IDC_SCHED_LOGIC, entry->logic);
    // Last, so a refused week leaves the other fields stored.
    CString week = entry->week;
    // Exchanged through a copy, so a refused text never touches the entry. With "12" stored and
    // "0" typed, the copy becomes "0", the check refuses it and the entry still holds "12".
    DDX_Text(dx, IDC_SCHED_WEEK, week);
    if (!dx->m_bSaveAndValidate) return;
    if (!IsScheduleWeek(week)) {
        CString message;
        message.Format("Please enter an integer between %ld and %ld.", kFirstWeek, kLastWeek);
        AfxMessageBox(message);
        dx->Fail();
    }
    entry->week = week;
}

// Also true when there is no entry or a store is already running, so that OnOK can close a dialog
// with an empty schedule.
bool SCHED_PATTERN::Store() {
    // The range message takes the focus, which would store again.
    if (storing || !editor.Current()) return true;
    storing = true;
    const bool stored = UpdateData(TRUE) != FALSE;
    // Runs after a refusal too, since the day and time were stored before the week was checked and
    // may have changed the entry's place.
    editor.Resort();
    storing = false;
    return stored;
}

void SCHED_PATTERN::Show() {
    UpdateData(FALSE);
    const bool entry = editor.Current() != nullptr;
    for (int id : {IDC_SCHED_WEEK, IDC_SCHED_DAY, IDC_SCHED_TIME, IDC_SCHED_HALF, IDC_SCHED_QUANTITY, IDC_SCHED_LOGIC}) {
        EnableItem(id, entry);
    }
    EnableItem(IDC_SCHED_DELETE, editor.CanDelete());
}

// Both the builder and the editor hold controls of this dialog, so they are released while the
// windows still exist, before End.
void SCHED_PATTERN::LetGo() {
    if (builder) builder->Detach();
    editor.Close();
}

void SCHED_PATTERN::OnOK() {
    if (!Store()) return;
    LetGo();
    End(IDOK);
}

void SCHED_PATTERN::OnCancel() {
    LetGo();
    End(IDCANCEL);
}
