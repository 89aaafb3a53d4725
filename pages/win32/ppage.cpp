/*
 * Connects the controls of a property page to fields of one symbol through a table of bindings.
 * The Bind methods add a row and, unless the row is for exchange only, a notification handler;
 * that handler ends in CommitBinding, which hands the field to Commit. DoDataExchange walks the
 * same table in both directions and reports a change only when a value differs. The field is
 * looked up anew at each event, and a symbol that is no longer live stops the exchange and the
 * commit.
 */
#include "pages/win32/ppage.h"

#include "pages/object_name.h"
#include "pages/win32/page_visitor.h"
#include "platform/win32/winui/data_exchange.h"
#include "resources/page_ids.h"
#include "session/session.h"

PPage::PPage(UINT templateId, SYMBOL* shown) : CPropertyPage(templateId), PAGE_CORE(shown) {
    OnControlNotify(BN_CLICKED, IDC_PAGE_UNDO, [this] { Undo(); });
    OnControlNotify(BN_CLICKED, IDC_PAGE_HELP, [this] { ShowContextHelp(GetHelpId()); });
    OnMessage(WM_KILLFOCUS, [this](WPARAM, LPARAM) {
        LRESULT result = Default();
        ApplyPage(true);
        return result;
    });
}

// The property window takes a page out of its sheet (which destroys the page window) before it
// deletes the page, so no message reaches a page half destroyed.
PPage::~PPage() = default;

BOOL PPage::OnInitDialog() {
    CPropertyPage::OnInitDialog();
    // The undo button starts disabled and is switched later through EnableUndoButton.
    EnableControl(IDC_PAGE_UNDO, false);
    return TRUE;
}

// The page can outlive its symbol, and the bindings and BindMore reach into it, so the liveness
// test comes before both.
void PPage::DoDataExchange(CDataExchange* dx) {
    if (!IsLiveSymbol(TypedSymbol())) return;
    for (const Binding& binding : bindings) Exchange(dx, binding);
    BindMore(dx);
}

// Works on a copy of the field and writes back only when saving a different value, so storing
// unchanged controls does not count as a change.
void PPage::Exchange(CDataExchange* dx, const Binding& binding) {
    const bool save = dx->m_bSaveAndValidate != FALSE;
    if (binding.kind == Kind::Text || binding.kind == Kind::ComboText) {
        CString* field = binding.text();
        if (!field) return;
        CString value = *field;
        if (binding.kind == Kind::Text) DDX_Text(dx, binding.id, value);
        else DDX_CBString(dx, binding.id, value);
        if (save && value != *field) {
            *field = value;
            NoteFieldChanged();
        }
        return;
    }
    std::int32_t* field = binding.number();
    if (!field) return;
    int value = *field;
    if (binding.kind == Kind::Check) {
        DDX_Check(dx, binding.id, value);
    } else {
        DDX_CBIndex(dx, binding.id, value);
        // A combo box without a selection reports -1. If the field holds 7 and the list has three
        // items, nothing is selected; the old value is passed along so that 7 is kept rather than
        // replaced by -1.
        if (save) value = StoredComboIndex(value, *field);
    }
    if (save && value != *field) {
        *field = value;
        NoteFieldChanged();
    }
}

// The optional follow-up runs after the commit and therefore sees the new value; it is skipped
// when the symbol or the field is gone.
void PPage::CommitBinding(const Binding& binding, const After& after) {
    if (!IsLiveSymbol(TypedSymbol())) return;
    if (binding.kind == Kind::Text || binding.kind == Kind::ComboText) {
        CString* field = binding.text();
        if (!field) return;
        Commit(*field, binding.id, binding.kind == Kind::Text ? 1 : 0);
    } else {
        std::int32_t* field = binding.number();
        if (!field) return;
        Commit(*field, binding.id, 0);
    }
    if (after) after();
}

void PPage::Register(Binding binding, UINT code, const After& after) {
    bindings.push_back(binding);
    // 0xFFFF marks a row that takes part in the exchange but gets no handler.
    if (code == 0xFFFF) return;
    OnControlNotify(code, static_cast<UINT>(binding.id), [this, binding, after] { CommitBinding(binding, after); });
    // Typing into an editable combo box sends no CBN_SELCHANGE, so leaving the box must commit as
    // well.
    if (binding.kind == Kind::ComboText) {
        OnControlNotify(CBN_KILLFOCUS, static_cast<UINT>(binding.id), [this, binding, after] { CommitBinding(binding, after); });
    }
}

void PPage::BindEdit(int id, TextField field, After after) { Register({id, Kind::Text, std::move(field), {}}, EN_KILLFOCUS, after); }

void PPage::BindCombo(int id, IntField field, After after) {
    Register({id, Kind::ComboIndex, {}, std::move(field)}, CBN_SELCHANGE, after);
}

void PPage::BindCheck(int id, IntField field, After after) { Register({id, Kind::Check, {}, std::move(field)}, BN_CLICKED, after); }

void PPage::BindComboText(int id, TextField field, After after) {
    Register({id, Kind::ComboText, std::move(field), {}}, CBN_SELCHANGE, after);
}

// Keeps the bare pointer instead of looking the field up through the typed symbol, so the field
// must stay valid as long as the binding is used.
void PPage::BindComboIndexOnly(int id, std::int32_t* field) {
    Register({id, Kind::ComboIndex, {}, [field] { return field; }}, 0xFFFF, {});
}

void PPage::FocusControl(int controlId, bool selectAll) {
    if (!m_hWnd) return;
    HWND control = ::GetDlgItem(m_hWnd, controlId);
    if (!control) return;
    ::SetFocus(control);
    if (selectAll) ::SendMessageA(control, EM_SETSEL, 0, -1);
}

void PPage::EnableUndoButton(bool enable) { EnableControl(IDC_PAGE_UNDO, enable); }

void PPage::EnableControl(int id, bool enable) {
    if (!m_hWnd) return;
    if (HWND control = ::GetDlgItem(m_hWnd, id)) ::EnableWindow(control, enable ? TRUE : FALSE);
}

void PPage::ShowControl(int id, bool show) {
    if (!m_hWnd) return;
    if (HWND control = ::GetDlgItem(m_hWnd, id)) ::ShowWindow(control, show ? SW_SHOW : SW_HIDE);
}

// The caption is set after the check, so that it shows the name as the check leaves it.
void PPage::CheckNameAndCaption() {
    SYMBOL* shown = TypedSymbol();
    if (!IsLiveSymbol(shown)) return;
    if (CheckObjectName(*shown)) MarkModified();
    PAGE_VISITOR::SetCaption(shown);
    ApplyPage(false);
}

void PPage::ChangeType(const std::int32_t* table, const int* comboIndex, SYMBOL* old, int* changed) {
    ChangeSymbolType(*this, table, comboIndex, old, changed, &HostLines());
}

// With BindCombo the position is the number stored: "sec" is 0, "min" is 1 and "hr" is 2.
// Reordering the items would change the meaning of stored values.
const std::initializer_list<const char*> PPage::kUnitItems = {"sec", "min", "hr"};
const std::initializer_list<const char*> PPage::kObjectTypeItems = {"Activity", "Entity", "Resource", "Storage", "Link"};

// Clearing first lets a list be refilled without duplicates. It also drops the selection, which an
// exchange has to restore.
void PPage::FillCombo(int id, std::initializer_list<const char*> items) {
    if (!m_hWnd) return;
    HWND combo = ::GetDlgItem(m_hWnd, id);
    if (!combo) return;
    ::SendMessageA(combo, CB_RESETCONTENT, 0, 0);
    for (const char* item : items) ::SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
}
