/*
 * Edits the chart's attributes and variables on two VARTAB pages, each with an AttrVarEditor that
 * tracks the list and its current item. Store writes the controls into the current item, and Show
 * and EnableRules bring the controls back in line with it. Choosing, adding and moving begin with
 * Store, because once another item is current the typed values would end up in the wrong place.
 * The editor works on the page's list box from OnSetActive until Leave.
 */
#include "pages/win32/attr_var_sheet.h"

#include "chart/general_options.h"
#include "platform/win32/winui/data_exchange.h"
#include "resources/attr_var_sheet_ids.h"

namespace {

constexpr int kAttributesHelp = 36;
constexpr int kVariablesHelp = 35;
constexpr std::int32_t kDescriptive = 2;

}  // namespace

LOGICSHEET::LOGICSHEET(GENERAL_OPTIONS& options, NAME_TABLE& names, const char* caption, CWnd* parent, UINT firstPage)
    : CPropertySheet(caption, parent, firstPage),
      variables(options, names, AttrVarEditor::VARIABLES),
      attributes(options, names, AttrVarEditor::ATTRIBUTES),
      options(options) {
    // The tabs follow these calls and not the order of the members: attributes is page 0 and
    // variables page 1.
    AddPage(&attributes);
    AddPage(&variables);
}

INT_PTR LOGICSHEET::DoModal() {
    const INT_PTR result = CPropertySheet::DoModal();
    options.builder.Refresh();
    return result;
}

VARTAB::VARTAB(GENERAL_OPTIONS& edited, NAME_TABLE& names, AttrVarEditor::Kind kind)
    : DefinitionPage(IDD_VARTAB, kind == AttrVarEditor::ATTRIBUTES ? kAttributesHelp : kVariablesHelp,
                     kind == AttrVarEditor::ATTRIBUTES ? IDS_VAR_ATTRIBUTES_CAPTION : IDS_VAR_VARIABLES_CAPTION),
      options(edited),
      editor(edited, names, kind) {
    blank.name.Empty();
    OnControlNotify(EN_KILLFOCUS, IDC_VAR_NAME, [this] { CheckName(); });
    OnControlNotify(CBN_SELCHANGE, IDC_VAR_TYPE, [this] {
        // Stored first, because EnableRules reads the type from the item to decide whether the
        // descriptors show.
        Store();
        EnableRules();
    });
    OnControlNotify(EN_CHANGE, IDC_VAR_DESCRIPTORS, [this] {
        // Loading the edit can raise this notification too. Without the flag, merely showing an
        // item would store it again and mark the chart modified.
        if (!loading) Store();
    });
    OnControlNotify(LBN_SELCHANGE, IDC_VAR_LIST, [this] { Choose(); });
    OnControlNotify(BN_CLICKED, IDC_VAR_NEW, [this] { New(); });
    OnControlNotify(BN_CLICKED, IDC_VAR_DELETE, [this] { Delete(); });
    OnControlNotify(BN_CLICKED, IDC_VAR_MOVE_UP, [this] { Move(true); });
    OnControlNotify(BN_CLICKED, IDC_VAR_MOVE_DOWN, [this] { Move(false); });
}

// The list box is declared after the editor and so destroyed before it; the editor has to let go
// of it first.
VARTAB::~VARTAB() { LetGoOfLists(); }

// With no current item the exchange still needs something to work on. The blank is reset on every
// such call, so nothing typed into it survives to the next.
ATTRIBUTE_ITEM& VARTAB::Shown() {
    if (ATTRIBUTE_ITEM* item = editor.Current()) return *item;
    blank = VARIABLE_ITEM();
    blank.name.Empty();
    return blank;
}

void VARTAB::Prepare() {
    // The row number is the stored type, so "Descriptive" has to stay at row 2, the value of
    // kDescriptive.
    FillCombo(IDC_VAR_TYPE, {"Integer", "Real", "Descriptive"});
    if (editor.GetKind() == AttrVarEditor::ATTRIBUTES) {
        ShowItem(IDC_VAR_VALUE_LABEL, false);
        ShowItem(IDC_VAR_VALUE, false);
    }
    itemList.SubclassDlgItem(IDC_VAR_LIST, this);
}

void VARTAB::DoDataExchange(CDataExchange* dx) {
    if (!IsInitialised()) return;
    ATTRIBUTE_ITEM& item = Shown();
    DDX_Text(dx, IDC_VAR_NAME, item.name);
    DDX_ListIndex(dx, IDC_VAR_TYPE, item.type);
    if (editor.GetKind() == AttrVarEditor::VARIABLES) DDX_Text(dx, IDC_VAR_VALUE, item.value);
    DDX_Text(dx, IDC_VAR_DESCRIPTORS, item.text);
}

void VARTAB::Store() {
    if (!editor.Current()) return;
    // A successful exchange marks the chart even when no value differs.
    if (UpdateData(TRUE)) options.SetModified();
    editor.Stored();
}

void VARTAB::Show() {
    loading = true;
    UpdateData(FALSE);
    loading = false;
}

void VARTAB::CheckName() {
    ATTRIBUTE_ITEM* item = editor.Current();
    if (!item || !m_hWnd) return;
    // Copied before Store overwrites it, since the editor's check takes the old name. The check
    // may leave a different name in the item, so Show must refresh the edit before the second
    // Store, which would otherwise write the typed name back.
    const CString before = item->name;
    Store();
    editor.CheckName(before);
    Show();
    Store();
}

void VARTAB::FocusNameOfUserItem() {
    if (editor.IsUserItem()) FocusItem(IDC_VAR_NAME);
}

void VARTAB::Choose() {
    // Storing rewrites the current item's line, which selects it again: keep the line chosen.
    const int chosen = itemList.GetCurSel();
    Store();
    itemList.SetCurSel(chosen);
    editor.Choose();
    Show();
    EnableRules();
    FocusNameOfUserItem();
}

void VARTAB::New() {
    Store();
    editor.New();
    Show();
    EnableRules();
    FocusItem(IDC_VAR_NAME);
}

void VARTAB::Delete() {
    // Nothing is stored first, as the controls describe the item that is about to go.
    editor.Delete();
    Show();
    EnableRules();
    FocusNameOfUserItem();
}

void VARTAB::Move(bool up) {
    Store();
    if (up) {
        editor.MoveUp();
    } else {
        editor.MoveDown();
    }
    EnableRules();
}

void VARTAB::EnableRules() {
    EnableItem(IDC_VAR_MOVE_UP, editor.CanMoveUp());
    EnableItem(IDC_VAR_MOVE_DOWN, editor.CanMoveDown());
    const bool user = editor.IsUserItem();
    // Items that are not the user's can be looked at but neither edited nor deleted.
    for (int id : {IDC_VAR_DELETE, IDC_VAR_NAME, IDC_VAR_TYPE, IDC_VAR_VALUE, IDC_VAR_DESCRIPTORS}) EnableItem(id, user);
    const bool descriptive = Shown().type == kDescriptive;
    ShowItem(IDC_VAR_DESCRIPTORS_LABEL, descriptive);
    ShowItem(IDC_VAR_DESCRIPTORS, descriptive);
}

BOOL VARTAB::OnSetActive() {
    // Comes first because Show and EnableRules both ask the editor for its current item.
    editor.Activate(&itemList);
    Show();
    EnableRules();
    return TRUE;
}

BOOL VARTAB::OnKillActive() {
    // The name as typed is checked even when the focus never left its edit.
    CheckName();
    Store();
    editor.Leave();
    UpdateData(TRUE);
    return TRUE;
}

bool VARTAB::StoreForClose() {
    CheckName();
    Store();
    // Fresh "UnNamed" items may stand side by side while the sheet is open; the model cannot.
    return editor.ReadyToClose();
}

void VARTAB::LetGoOfLists() { editor.Leave(); }
