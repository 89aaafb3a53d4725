/*
 * Edits one GENERAL_OPTIONS object through three pages that are members of the sheet. Run and
 * Files move their fields in DoDataExchange and wrap it in a Store, which OnKillActive and
 * StoreForClose share, so leaving a page and closing the sheet save alike. Graphics has no
 * exchange: it sets its box on activation and reads it back in a Store that cannot fail.
 */
#include "pages/win32/options_sheet.h"

#include "chart/general_options.h"
#include "platform/win32/winui/data_exchange.h"
#include "platform/win32/winui/file_dialog.h"
#include "resources/options_sheet_ids.h"
#include "session/session.h"

namespace {

constexpr int kOptionsHelp = 40;
constexpr int kNoHelp = -1;

bool SameRunTime(const RUN_TIME& a, const RUN_TIME& b) { return a.value == b.value && a.unit == b.unit; }

}  // namespace

bool UsesCustomGlib(std::int32_t useCustom) { return useCustom >= 1 && useCustom <= 3; }

OPTIONSDLG::OPTIONSDLG(GENERAL_OPTIONS& options, const char* caption, CWnd* parent, UINT firstPage)
    : CPropertySheet(caption, parent, firstPage), run(options), files(options), glib(options) {
    AddPage(&run);
    AddPage(&files);
    AddPage(&glib);
}

OPT_RUN::OPT_RUN(GENERAL_OPTIONS& edited) : DefinitionPage(IDD_OPT_RUN, kOptionsHelp), options(edited) {}

void OPT_RUN::Prepare() {
    // An item's position is the code that gets stored, so the order must stay. The report list
    // starts with seconds: hours are 2 there but 1 in the other three.
    FillCombo(IDC_OPT_RUN_UNIT, {"min", "hr", "day"});
    FillCombo(IDC_OPT_WARMUP_UNIT, {"min", "hr", "day"});
    FillCombo(IDC_OPT_REPORT_UNIT, {"Sec", "Min", "Hrs", "Days"});
    FillCombo(IDC_OPT_SCOREBOARD_UNIT, {"min", "hr", "day"});
}

void OPT_RUN::DoDataExchange(CDataExchange* dx) {
    // Before Prepare has run the combos are empty and the edits hold nothing from the options; a
    // save then would overwrite them.
    if (!IsInitialised()) return;
    DDX_Text(dx, IDC_OPT_RUN_LENGTH, options.runLength.value);
    DDX_ListIndex(dx, IDC_OPT_RUN_UNIT, options.runLength.unit);
    DDX_Text(dx, IDC_OPT_WARMUP_LENGTH, options.warmupLength.value);
    DDX_ListIndex(dx, IDC_OPT_WARMUP_UNIT, options.warmupLength.unit);
    DDX_Text(dx, IDC_OPT_REPLICATIONS, options.replications);
    DDX_ListIndex(dx, IDC_OPT_REPORT_UNIT, options.timeUnit);
    DDX_Check(dx, IDC_OPT_SHOW_ANIMATION, options.showAnimation);
    DDX_Check(dx, IDC_OPT_SHOW_SCOREBOARD, options.showScoreboard);
    DDX_ListIndex(dx, IDC_OPT_SCOREBOARD_UNIT, options.scoreboardUnit);
    DDX_Check(dx, IDC_OPT_DISABLE_SUBPROCESSES, options.disableSubprocesses);
}

bool OPT_RUN::Store() {
    // Copies, because the exchange writes straight into the options and a refused field does not
    // undo the earlier ones. With 5 stored, 8 typed and a bad Replications, runLength.value is
    // already 8: the options are marked modified, yet Store returns false and the page stays.
    const RUN_TIME run = options.runLength, warmup = options.warmupLength;
    const bool stored = UpdateData(TRUE) != FALSE;
    // A refused Replications leaves the fields exchanged before it stored: they are a change too.
    const bool changed = !SameRunTime(run, options.runLength) || !SameRunTime(warmup, options.warmupLength);
    if (stored || changed) options.SetModified();
    return stored;
}

BOOL OPT_RUN::OnKillActive() { return Store() ? TRUE : FALSE; }

bool OPT_RUN::StoreForClose() { return Store(); }

OPT_FILES::OPT_FILES(GENERAL_OPTIONS& edited) : DefinitionPage(IDD_OPT_FILES, kOptionsHelp), options(edited) {
    OnControlNotify(EN_KILLFOCUS, IDC_OPT_FILE_NAME, [this] { Store(); });
    OnControlNotify(BN_CLICKED, IDC_OPT_INTERRUPT, [this] { Store(); });
    OnControlNotify(LBN_SELCHANGE, IDC_OPT_EXT_FILES, [this] { Choose(); });
    OnControlNotify(BN_CLICKED, IDC_OPT_BROWSE, [this] { Browse(); });
    OnControlNotify(BN_CLICKED, IDC_OPT_CREATE_SHIFT, [] { tv::TheSession().RunShiftEditor(); });
    blank.fileName.Empty();
}

// The list box is a member of this page, while the options live on after it and must not keep a
// pointer to it.
OPT_FILES::~OPT_FILES() { LetGoOfLists(); }

EXT_FILE& OPT_FILES::Current() {
    if (EXT_FILE* entry = options.extFiles.GetCurrent()) return *entry;
    // Made anew on each call, so text exchanged into it while no entry is current does not come
    // back.
    blank = EXT_FILE(EF_ARRIVAL_FILE);
    return blank;
}

BOOL OPT_FILES::OnInitDialog() {
    DefinitionPage::OnInitDialog();
    fileList.SubclassDlgItem(IDC_OPT_EXT_FILES, this);
    options.extFiles.AttachListBox(&fileList);
    ShowShiftControls();
    // The base call came before the list box was attached; this exchange shows the entry that is
    // current now.
    UpdateData(FALSE);
    return TRUE;
}

void OPT_FILES::DoDataExchange(CDataExchange* dx) {
    if (!IsInitialised()) return;
    EXT_FILE& entry = Current();
    DDX_Text(dx, IDC_OPT_FILE_NAME, entry.fileName);
    DDX_Check(dx, IDC_OPT_INTERRUPT, entry.interrupt);
}

bool OPT_FILES::Store() {
    bool stored = UpdateData(TRUE) != FALSE;
    // Without a current entry the exchange went into the blank one, and nothing in the options has
    // changed.
    if (stored && options.extFiles.GetCurrent()) options.SetModified();
    options.extFiles.RefreshCurrent();
    return stored;
}

void OPT_FILES::Choose() {
    // Storing rewrites the current entry's line, which selects it again: keep the line chosen.
    const int chosen = fileList.GetCurSel();
    Store();
    fileList.SetCurSel(chosen);
    options.extFiles.OnSelChange();
    UpdateData(FALSE);
    ShowShiftControls();
    FocusItem(IDC_OPT_FILE_NAME);
}

void OPT_FILES::Browse() {
    CFileDialog dialog(TRUE, "sft", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                       "Shift Files (*.sft)|*.sft|All Files (*.*)|*.*||", this);
    if (dialog.DoModal() != IDOK) return;
    EXT_FILE* entry = options.extFiles.GetCurrent();
    if (!entry) return;
    // The path goes into the entry first and is then only shown; a saving exchange here would put
    // the old text back.
    entry->fileName = dialog.GetPathName();
    options.SetModified();
    options.extFiles.RefreshCurrent();
    UpdateData(FALSE);
}

void OPT_FILES::ShowShiftControls() {
    const EXT_FILE* entry = options.extFiles.GetCurrent();
    // With no entry shift is false too, so both shift controls are hidden.
    const bool shift = entry && entry->GetKind() != EF_ARRIVAL_FILE;
    ShowItem(IDC_OPT_CREATE_SHIFT, shift);
    ShowItem(IDC_OPT_INTERRUPT, shift);
    // Without an entry there is nothing to name.
    EnableItem(IDC_OPT_FILE_NAME, entry != nullptr);
    EnableItem(IDC_OPT_BROWSE, entry != nullptr);
}

BOOL OPT_FILES::OnKillActive() { return Store() ? TRUE : FALSE; }

bool OPT_FILES::StoreForClose() { return Store(); }

void OPT_FILES::LetGoOfLists() {
    // OnApply or OnReset may have detached the list already when the destructor calls this again.
    if (options.extFiles.listBox) options.extFiles.DetachListBox();
}

OPT_GLIB::OPT_GLIB(GENERAL_OPTIONS& edited) : DefinitionPage(IDD_OPT_GLIB, kNoHelp), options(edited) {}

BOOL OPT_GLIB::OnSetActive() {
    // Set on each activation, so coming back to the page shows the value as it is now.
    CheckDlgButton(m_hWnd, IDC_OPT_USE_CUSTOM_GLIB, UsesCustomGlib(options.glib.useCustom) ? BST_CHECKED : BST_UNCHECKED);
    return TRUE;
}

void OPT_GLIB::Store() {
    // Only 0 or 1 is written: a stored 3 shows as ticked and becomes 1 when the page is left.
    options.glib.useCustom = IsDlgButtonChecked(m_hWnd, IDC_OPT_USE_CUSTOM_GLIB) == BST_CHECKED ? 1 : 0;
    options.SetModified();
}

BOOL OPT_GLIB::OnKillActive() {
    Store();
    return TRUE;
}

bool OPT_GLIB::StoreForClose() {
    Store();
    return true;
}
