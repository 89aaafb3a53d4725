/*
 * Edits scenarios and their parameters directly in the GENERAL_OPTIONS through a sheet of two
 * pages. On each page an editor object knows the current item, and the exchange moves text between
 * the controls and that item. A handler that goes to another item therefore stores first, then
 * lets the editor move, then shows the new item and updates the enabled controls. The editor works
 * on the page's list boxes from OnSetActive until Leave, which runs when the page is left or
 * destroyed.
 */
#include "pages/win32/scenario_sheet.h"

#include "chart/general_options.h"
#include "platform/win32/winui/data_exchange.h"
#include "resources/scenario_sheet_ids.h"

namespace {

constexpr int kScenariosHelp = 15;
constexpr int kParametersHelp = 37;

}  // namespace

// In the initialisers options means the parameter, so the pages are built on a bound reference
// although the member of that name is initialised last.
SCENPARAM::SCENPARAM(GENERAL_OPTIONS& options, const char* caption, CWnd* parent, UINT firstPage)
    : CPropertySheet(caption, parent, firstPage), scenarios(options), parameters(options), options(options) {
    // Older data may hold scenarios out of step with the parameters; the pages rely on it.
    if (AlignScenarioValues(options)) options.SetModified();
    if (options.params.GetCount() > 0) {
        AddPage(&scenarios);
        AddPage(&parameters);
    } else {
        AddPage(&parameters);
        AddPage(&scenarios);
    }
}

INT_PTR SCENPARAM::DoModal() {
    const INT_PTR result = CPropertySheet::DoModal();
    // Runs for every result, since the pages change the options in place and a cancelled run may
    // have changed them too.
    options.builder.Refresh();
    return result;
}

SCENPAGE::SCENPAGE(GENERAL_OPTIONS& edited) : DefinitionPage(IDD_SCENPAGE, kScenariosHelp), options(edited), editor(edited) {
    // Empties any name a new SCEN_ITEM starts with, so that the item standing in for no selection
    // shows a blank edit.
    blank.name.Empty();
    OnControlNotify(EN_KILLFOCUS, IDC_SCEN_NAME, [this] { Store(); });
    OnControlNotify(EN_KILLFOCUS, IDC_SCEN_VALUE, [this] {
        Store();
        EnableRules();
    });
    OnControlNotify(BN_CLICKED, IDC_SCEN_DISABLED, [this] { Store(); });
    OnControlNotify(BN_CLICKED, IDC_SCEN_SET_DEFAULT, [this] {
        // Show must come before Store here: the editor has changed the data, and storing first
        // would write the old text of the control over the default.
        editor.SetToDefault();
        Show();
        Store();
        EnableRules();
    });
    OnControlNotify(BN_CLICKED, IDC_SCEN_NEW, [this] {
        // The text on screen belongs to the scenario that is current now; after New it would be
        // stored into the new one.
        Store();
        editor.New();
        Show();
        EnableRules();
        FocusName();
    });
    OnControlNotify(BN_CLICKED, IDC_SCEN_DELETE, [this] {
        Store();
        editor.Delete();
        Show();
        EnableRules();
        FocusName();
    });
    // Storing rewrites the current lines, which selects them again: the lines chosen are kept.
    OnControlNotify(LBN_SELCHANGE, IDC_SCEN_LIST, [this] {
        const int chosen = scenarioList.GetCurSel();
        Store();
        scenarioList.SetCurSel(chosen);
        editor.Choose();
        Show();
        EnableRules();
        FocusName();
    });
    OnControlNotify(LBN_SELCHANGE, IDC_SCEN_VALUES, [this] {
        const int chosen = valueList.GetCurSel();
        Store();
        valueList.SetCurSel(chosen);
        editor.ChooseValue();
        Show();
        EnableRules();
        if (editor.Current()) FocusItem(IDC_SCEN_VALUE);
    });
}

SCENPAGE::~SCENPAGE() { LetGoOfLists(); }

void SCENPAGE::Prepare() {
    scenarioList.SubclassDlgItem(IDC_SCEN_LIST, this);
    valueList.SubclassDlgItem(IDC_SCEN_VALUES, this);
}

// With no current scenario the exchange uses blank, rebuilt each time so that nothing saved into
// it is ever shown later. A missing value clears its edit when loading and is passed over when
// saving.
void SCENPAGE::DoDataExchange(CDataExchange* dx) {
    if (!IsInitialised()) return;
    SCEN_ITEM* scenario = editor.Current();
    if (!scenario) {
        blank = SCEN_ITEM();
        blank.name.Empty();
        scenario = &blank;
    }
    DDX_Text(dx, IDC_SCEN_NAME, scenario->name);
    DDX_Check(dx, IDC_SCEN_DISABLED, scenario->disabled);
    if (SCEN_VALUE* value = editor.CurrentValue()) {
        DDX_Text(dx, IDC_SCEN_VALUE, value->value);
    } else if (!dx->m_bSaveAndValidate) {
        CString none;
        DDX_Text(dx, IDC_SCEN_VALUE, none);
    }
}

// Without a current scenario there is nothing to store. The options are marked modified after
// every successful exchange, even if the text is the same, and the editor is told in either case.
void SCENPAGE::Store() {
    if (!editor.Current()) return;
    if (UpdateData(TRUE)) options.SetModified();
    editor.Stored();
}

void SCENPAGE::EnableRules() {
    EnableItem(IDC_SCEN_NEW, editor.CanNew());
    const bool current = editor.Current() != nullptr;
    for (int id : {IDC_SCEN_DELETE, IDC_SCEN_NAME, IDC_SCEN_VALUE, IDC_SCEN_DISABLED}) EnableItem(id, current);
    EnableItem(IDC_SCEN_SET_DEFAULT, current && editor.CanSetToDefault());
}

void SCENPAGE::FocusName() {
    if (editor.Current()) FocusItem(IDC_SCEN_NAME);
}

BOOL SCENPAGE::OnSetActive() {
    // Handed over at each activation, because Leave took the lists away when the page was last
    // left.
    editor.Activate(&scenarioList, &valueList);
    Show();
    EnableRules();
    FocusName();
    return TRUE;
}

BOOL SCENPAGE::OnKillActive() {
    // Has to precede Leave, as storing rewrites lines in the lists the editor is about to give up.
    Store();
    editor.Leave();
    return TRUE;
}

bool SCENPAGE::StoreForClose() {
    Store();
    return true;
}

// The destructor calls this too, while the list boxes still exist; they are destroyed before the
// editor, which is declared ahead of them.
void SCENPAGE::LetGoOfLists() { editor.Leave(); }

PARAMPAGE::PARAMPAGE(GENERAL_OPTIONS& edited)
    : DefinitionPage(IDD_PARAMPAGE, kParametersHelp), options(edited), editor(edited) {
    blank.name.Empty();
    OnControlNotify(EN_KILLFOCUS, IDC_PARAM_NAME, [this] { StoreAndSync(); });
    OnControlNotify(EN_KILLFOCUS, IDC_PARAM_DEFAULT, [this] { StoreAndSync(); });
    OnControlNotify(BN_CLICKED, IDC_PARAM_NEW, [this] {
        StoreAndSync();
        editor.New();
        Show();
        EnableRules();
        FocusItem(IDC_PARAM_NAME);
    });
    OnControlNotify(BN_CLICKED, IDC_PARAM_DELETE, [this] {
        editor.Delete();
        Show();
        EnableRules();
    });
    OnControlNotify(BN_CLICKED, IDC_PARAM_MOVE_UP, [this] {
        Exchange();
        editor.MoveUp();
        EnableRules();
    });
    OnControlNotify(BN_CLICKED, IDC_PARAM_MOVE_DOWN, [this] {
        Exchange();
        editor.MoveDown();
        EnableRules();
    });
    OnControlNotify(LBN_SELCHANGE, IDC_PARAM_LIST, [this] {
        // Read before storing, for the same reason as in SCENPAGE's lists.
        const int chosen = paramList.GetCurSel();
        StoreAndSync();
        paramList.SetCurSel(chosen);
        editor.Choose();
        Show();
        EnableRules();
    });
}

PARAMPAGE::~PARAMPAGE() { LetGoOfLists(); }

void PARAMPAGE::Prepare() { paramList.SubclassDlgItem(IDC_PARAM_LIST, this); }

void PARAMPAGE::DoDataExchange(CDataExchange* dx) {
    if (!IsInitialised()) return;
    PARAM_ITEM* parameter = editor.Current();
    if (!parameter) {
        blank = PARAM_ITEM();
        blank.name.Empty();
        parameter = &blank;
    }
    DDX_Text(dx, IDC_PARAM_NAME, parameter->name);
    DDX_Text(dx, IDC_PARAM_DEFAULT, parameter->value);
}

void PARAMPAGE::Exchange() {
    if (!editor.Current()) return;
    if (UpdateData(TRUE)) options.SetModified();
}

// Exchange does nothing without a current parameter, but the editor's own step still runs then.
void PARAMPAGE::StoreAndSync() {
    Exchange();
    editor.StoreAndSync();
}

void PARAMPAGE::EnableRules() {
    EnableItem(IDC_PARAM_MOVE_UP, editor.CanMoveUp());
    EnableItem(IDC_PARAM_MOVE_DOWN, editor.CanMoveDown());
    const bool current = editor.Current() != nullptr;
    for (int id : {IDC_PARAM_DELETE, IDC_PARAM_NAME, IDC_PARAM_DEFAULT}) EnableItem(id, current);
}

BOOL PARAMPAGE::OnSetActive() {
    editor.Activate(&paramList);
    Show();
    EnableRules();
    return TRUE;
}

BOOL PARAMPAGE::OnKillActive() {
    StoreAndSync();
    editor.Leave();
    return TRUE;
}

bool PARAMPAGE::StoreForClose() {
    StoreAndSync();
    return true;
}

void PARAMPAGE::LetGoOfLists() { editor.Leave(); }
