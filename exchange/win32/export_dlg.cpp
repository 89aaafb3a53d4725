/*
 * Runs the modal dialog that fills in an ExportFilter for an export or an import. The constructor
 * proposes a path and connects the controls, OnInitDialog builds the section pages and loads them
 * from the settings, and the handlers keep path, type list and shown page in step. The user may
 * have edited the file box, so a handler that works on the name reads the box back first. Apart
 * from the update flag, cleared on opening, the settings change only in OnOK, after its checks;
 * the pages share the same ExportFilter pointer and are written there too.
 */
#include "exchange/win32/export_dlg.h"

#include <memory>

#include "chart/active_chart.h"
#include "chart/chart.h"
#include "exchange/export_filter.h"
#include "exchange/win32/section_resources.h"
#include "platform/services/app_services.h"
#include "platform/cfile.h"
#include "platform/odbc/odbc.h"
#include "platform/os/system.h"
#include "platform/win32/winui/button.h"
#include "platform/win32/winui/data_exchange.h"
#include "platform/win32/winui/file_dialog.h"
#include "platform/win32/winui/message_box.h"
#include "resources/export_dlg_ids.h"
#include "session/session.h"

using namespace tv::exchange;

namespace {

bool Checked(const CWnd& window, int id) { return ::IsDlgButtonChecked(window.m_hWnd, id) == BST_CHECKED; }
void Check(CWnd& window, int id, int on) { ::CheckDlgButton(window.m_hWnd, id, on ? BST_CHECKED : BST_UNCHECKED); }
void Enable(CWnd& window, int id, bool on) { ::EnableWindow(::GetDlgItem(window.m_hWnd, id), on); }

// A missing path fails the status call and a plain file lacks the directory bit, so both give
// false. OnOK passes this to the file name check as its folder test.
bool IsFolder(const CString& folder) {
    CFileStatus status;
    return tv::GetFileStatus(folder, status) && (status.m_attribute & CFileStatus::directory);
}

// Gives each page class a function of one common type, so that they fit in a table. Only the
// object is made here; MakePages creates its window.
template <class Page>
std::unique_ptr<TExpTabPage> MakePage(ExportFilter* settings) {
    return std::make_unique<Page>(settings);
}

// The pages in tab order, as SectionPages() gives them.
std::unique_ptr<TExpTabPage> (*const kPageMakers[])(ExportFilter*) = {
    MakePage<TExpTabActivity>, MakePage<TExpTabEntity>,   MakePage<TExpTabResource>,
    MakePage<TExpTabStorage>,  MakePage<TExpTabArrivals>, MakePage<TExpTabRouting>,
};

}  // namespace

// Both arguments are kept without a copy, so the settings and the SectionPage must outlive the
// page.
TExpTabPage::TExpTabPage(ExportFilter* exportSettings, const SectionPage& sectionPage)
    : CDialog(static_cast<UINT>(SectionPageDialogId(sectionPage.kind))), settings(exportSettings), page(sectionPage) {
    OnControlNotify(BN_CLICKED, IDC_SECTION_ALL, [this] { ApplyAllEnabling(); });
}

BOOL TExpTabPage::OnInitDialog() {
    CDialog::OnInitDialog();
    const PageBoxes boxes = BoxesFromSettings(page, *settings);
    Check(*this, IDC_SECTION_ALL, boxes.all);
    // boxes.boxes runs parallel to page.boxes: index i means the same box in both. Boxes() builds
    // its answer in that order too.
    for (std::size_t i = 0; i < page.boxes.size(); ++i) Check(*this, SectionBoxControlId(page.boxes[i].kind), boxes.boxes[i]);
    // Ticks set from code send no BN_CLICKED, so the handler for "All" has not run yet.
    ApplyAllEnabling();
    return TRUE;
}

void TExpTabPage::ApplyAllEnabling() {
    const bool all = Checked(*this, IDC_SECTION_ALL);
    for (const SectionBox& box : page.boxes) Enable(*this, SectionBoxControlId(box.kind), !all);
}

void TExpTabPage::EnableBoxes(bool enable) {
    Enable(*this, IDC_SECTION_ALL, enable);
    if (enable) {
        ApplyAllEnabling();
        return;
    }
    // ApplyAllEnabling would enable these again when "All" is clear, so the disabled case sets
    // each box itself.
    for (const SectionBox& box : page.boxes) Enable(*this, SectionBoxControlId(box.kind), false);
}

// Needs the page's window. A greyed box still reports its own tick, so the section ticks stay
// readable under a ticked "All".
PageBoxes TExpTabPage::Boxes() const {
    PageBoxes boxes;
    boxes.all = Checked(*this, IDC_SECTION_ALL) ? 1 : 0;
    for (const SectionBox& box : page.boxes) boxes.boxes.push_back(Checked(*this, SectionBoxControlId(box.kind)) ? 1 : 0);
    return boxes;
}

void TExpTabPage::WriteSettings() { BoxesToSettings(page, Boxes(), *settings); }

// exportSettings must not be null, as its import flag is read at once. The flag is then fixed for
// this dialog: texts, update box and help topic follow the copy.
TExportDlg::TExportDlg(ExportFilter* exportSettings, CWnd* parent)
    : CDialog(IDD_EXPORT, parent), settings(exportSettings), import(exportSettings->GetImport()) {
    const CHART* chart = tv::ActiveChart();
    path.SetPath((chart ? chart->GetPath() : CString()) + ".xls");
    OnControlNotify(BN_CLICKED, IDC_EXPORT_BROWSE, [this] { OnBrowse(); });
    OnControlNotify(CBN_SELCHANGE, IDC_EXPORT_TYPE, [this] { OnFileType(); });
    OnControlNotify(BN_CLICKED, IDC_EXPORT_ALL, [this] { OnAllInformation(); });
    OnControlNotify(BN_CLICKED, IDC_EXPORT_HELP, [this] { OnHelp(); });
    OnNotifyCode(TCN_SELCHANGE, IDC_EXPORT_TABS, [this](NMHDR*, LRESULT*) { OnTabChange(); });
}

void TExportDlg::DoDataExchange(CDataExchange* dx) {
    DDX_Text(dx, IDC_EXPORT_FILE, fileName);
    DDX_Check(dx, IDC_EXPORT_ALL, allInformation);
    DDX_Check(dx, IDC_EXPORT_UPDATE, update);
}

BOOL TExportDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    // The tab control must be attached before MakePages, which inserts the tabs and uses it as the
    // pages' first parent.
    tabCtrl.SubclassDlgItem(IDC_EXPORT_TABS, this);
    typeList.SubclassDlgItem(IDC_EXPORT_TYPE, this);
    ::SendDlgItemMessageA(m_hWnd, IDC_EXPORT_FILE, EM_LIMITTEXT, kMaxExchangeFileName, 0);

    // The four texts have consecutive string ids, counted from the title: the all-information box
    // is +1, the file label +2, the type label +3. Each group must stay together and in this
    // order.
    const UINT first = import ? IDS_IMPORT_TITLE : IDS_EXPORT_TITLE;
    SetWindowText(AfxLoadString(first));
    SetDlgItemText(IDC_EXPORT_ALL, AfxLoadString(first + 1));
    SetDlgItemText(IDC_EXPORT_FILE_LABEL, AfxLoadString(first + 2));
    SetDlgItemText(IDC_EXPORT_TYPE_LABEL, AfxLoadString(first + 3));
    if (import) ::ShowWindow(::GetDlgItem(m_hWnd, IDC_EXPORT_UPDATE), SW_HIDE);

    MakePages();
    // Selecting a tab from code sends no TCN_SELCHANGE, and MakePages leaves the pages hidden, so
    // the first one is shown by hand.
    tabCtrl.SetCurSel(0);
    shown = 0;
    tabs[0].page->ShowWindow(SW_SHOW);

    if (!settings->GetPath().IsEmpty()) path.SetPath(settings->GetPath());
    // The position in the list serves as the file type number here and in the handlers, so the
    // entries must keep the settings' order; a sorted list would select the wrong type.
    for (int i = 0; i < settings->GetFileTypeCount(); ++i) typeList.AddString(settings->GetFileTypeEntry(i).name);
    typeList.SetCurSel(settings->GetFileType());
    path.SetExtension(settings->GetFileTypeEntry(settings->GetFileType()).extension);
    ShowFilePath();

    // Updating has to be chosen anew each time. The flag is cleared in the settings right away, so
    // it stays 0 even after Cancel.
    settings->SetUpdate(0);
    Check(*this, IDC_EXPORT_UPDATE, 0);
    if (settings->AllSet()) {
        Check(*this, IDC_EXPORT_ALL, 1);
        ApplyAllInformationRule();
    }
    return TRUE;
}

void TExportDlg::MakePages() {
    const std::vector<SectionPage>& pages = SectionPages();
    // i indexes both SectionPages() and kPageMakers, so a page added to one needs its entry at the
    // same place in the other.
    for (std::size_t i = 0; i < pages.size(); ++i) {
        TabEntry entry;
        entry.caption = AfxLoadString(static_cast<UINT>(SectionPageCaptionId(pages[i].kind)));
        entry.dialogId = SectionPageDialogId(pages[i].kind);
        entry.parent = &tabCtrl;
        entry.page = kPageMakers[i](settings);
        tabCtrl.InsertItem(static_cast<int>(i), entry.caption);
        TExpTabPage& page = *entry.page;
        page.Create(static_cast<UINT>(entry.dialogId), entry.parent);
        // Placed in the tab control's display area, then made a child of the dialog at that spot,
        // right after the tab control in the window order (so tabbing runs through the page).
        RECT area;
        tabCtrl.GetClientRect(&area);
        tabCtrl.AdjustRect(FALSE, &area);
        page.SetWindowPos(nullptr, area.left, area.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        RECT onScreen;
        // The spot is noted on screen before the parent changes, then turned into dialog
        // coordinates. With the tab control's client area at 10,40 in the dialog and the display
        // area at 4,24 inside it, the page lands at 14,64.
        page.GetWindowRect(&onScreen);
        ::SetParent(page.m_hWnd, m_hWnd);
        ScreenToClient(&onScreen);
        page.SetWindowPos(tabCtrl.m_hWnd, onScreen.left, onScreen.top, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
        page.ShowWindow(SW_HIDE);
        tabs.push_back(std::move(entry));
    }
}

void TExportDlg::ShowFilePath() { SetDlgItemText(IDC_EXPORT_FILE, path.GetPath()); }

void TExportDlg::ApplyAllInformationRule() {
    const bool all = Checked(*this, IDC_EXPORT_ALL);
    TExpTabPage& page = *tabs[static_cast<std::size_t>(shown)].page;
    // Disabling the page window stops input but does not grey its boxes, so they are disabled as
    // well. The shown page is enough: with the tab control disabled, the user cannot reach
    // another.
    page.EnableBoxes(!all);
    page.EnableWindow(!all);
    tabCtrl.EnableWindow(!all);
}

void TExportDlg::OnAllInformation() { ApplyAllInformationRule(); }

void TExportDlg::OnTabChange() {
    const int selected = tabCtrl.GetCurSel();
    // With no tab selected the index is -1. After this check shown still names the old page, which
    // must be hidden before the index moves on.
    if (selected < 0 || selected >= static_cast<int>(tabs.size())) return;
    tabs[static_cast<std::size_t>(shown)].page->ShowWindow(SW_HIDE);
    shown = selected;
    tabs[static_cast<std::size_t>(shown)].page->ShowWindow(SW_SHOW);
}

void TExportDlg::OnFileType() {
    const int type = typeList.GetCurSel();
    if (!settings->IsFileType(type)) return;
    // Starting from the box keeps a name typed by hand and changes just its extension, as from
    // plant.xls to plant.mdb.
    path.SetPath(GetDlgItemText(IDC_EXPORT_FILE));
    path.SetExtension(settings->GetFileTypeEntry(type).extension);
    ShowFilePath();
}

void TExportDlg::OnBrowse() {
    const CString filter = BrowseFilter(*settings);
    const CString typed = GetDlgItemText(IDC_EXPORT_FILE);
    path.SetPath(typed);
    CFileDialog dialog(TRUE, "xls", typed, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, filter, this);
    if (dialog.DoModal() != IDOK) return;
    // The last argument is the current selection, kept when no type has the extension.
    typeList.SetCurSel(FileTypeOfExtension(*settings, dialog.GetFileExt(), typeList.GetCurSel()));
    path.SetPath(dialog.GetPathName());
    ShowFilePath();
}

void TExportDlg::OnHelp() { ShowContextHelp(ExchangeDialogHelpId(import)); }

void TExportDlg::OnOK() {
    CWnd* edit = GetDlgItem(IDC_EXPORT_FILE);
    // From here on path, not the edit box, names the file: the question shows it and the settings
    // receive it.
    const FileNameAnswer answer =
        CheckExchangeFileName(path, GetDlgItemText(IDC_EXPORT_FILE), tv::odbc::CurrentFolder(), IsFolder,
                              [](const CString& file) { return tv::FileExists(file); });
    if (answer.check == FileNameCheck::TooLong) {
        CString text;
        text.Format("Enter no more than %d characters.", kMaxExchangeFileName);
        AfxMessageBox(text, MB_OK);
        edit->SetFocus();
        return;
    }
    if (answer.check == FileNameCheck::InvalidFolder) {
        AfxMessageBox("Invalid filename.", MB_OK);
        edit->SetFocus();
        return;
    }
    int updateFile = !import && Checked(*this, IDC_EXPORT_UPDATE) ? 1 : 0;
    if (!answer.fileExists) {
        updateFile = 0;  // a new file is made whatever the box says
    } else if (!import && !updateFile) {
        CString question;
        question.Format("%s already exists.\nDo you want to replace it?", path.GetPath().c_str());
        if (AfxMessageBox(question, MB_YESNO) != IDYES) {
            edit->SetFocus();
            return;
        }
    }

    // Nothing below can return early, so the settings are not left half written by a refused
    // check.
    settings->SetPath(path.GetPath());
    settings->SetFileType(typeList.GetCurSel());
    settings->SetUpdate(updateFile);
    if (Checked(*this, IDC_EXPORT_ALL)) {
        settings->SetAll(1);
    } else {
        // Pages never shown are written too; their boxes were loaded from the settings, so
        // untouched ones write back what they held.
        for (TabEntry& entry : tabs) entry.page->WriteSettings();
    }
    UpdateData(TRUE);
    EndDialog(IDOK);
}
