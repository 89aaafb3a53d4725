// TExportDlg: the modal dialog of "Export Data..." and "Import Data...": the exchange file, its
// type, whether an export updates an existing file, and which sections take part, on six pages
// in a tab control. It starts from the export settings and writes the choices back on OK, once
// every check has passed.
#pragma once

#include <memory>
#include <vector>

#include "exchange/export_dialog_rules.h"
#include "foundation/file_path.h"
#include "platform/win32/winui/combo_box.h"
#include "platform/win32/winui/dialog.h"
#include "platform/win32/winui/tab_ctrl.h"

class ExportFilter;

// One section page: a child dialog of check boxes, the first of them the section's "All".
class TExpTabPage : public CDialog {
public:
    TExpTabPage(ExportFilter* settings, const tv::exchange::SectionPage& page);

    // Boxes from the settings; the section boxes enabled exactly while "All" is clear.
    BOOL OnInitDialog() override;
    // A child page ends with its dialog, never by its own Enter or Escape.
    void OnOK() override {}
    void OnCancel() override {}

    void ApplyAllEnabling();
    // Every box enabled (then the "All" rule again) or every box disabled.
    void EnableBoxes(bool enable);
    // The boxes into the settings.
    void WriteSettings();

    const tv::exchange::SectionPage& Page() const { return page; }
    tv::exchange::PageBoxes Boxes() const;

private:
    ExportFilter* settings;
    const tv::exchange::SectionPage& page;
};

class TExpTabActivity : public TExpTabPage {
public:
    explicit TExpTabActivity(ExportFilter* settings) : TExpTabPage(settings, tv::exchange::SectionPages()[0]) {}
};
class TExpTabEntity : public TExpTabPage {
public:
    explicit TExpTabEntity(ExportFilter* settings) : TExpTabPage(settings, tv::exchange::SectionPages()[1]) {}
};
class TExpTabResource : public TExpTabPage {
public:
    explicit TExpTabResource(ExportFilter* settings) : TExpTabPage(settings, tv::exchange::SectionPages()[2]) {}
};
class TExpTabStorage : public TExpTabPage {
public:
    explicit TExpTabStorage(ExportFilter* settings) : TExpTabPage(settings, tv::exchange::SectionPages()[3]) {}
};
class TExpTabArrivals : public TExpTabPage {
public:
    explicit TExpTabArrivals(ExportFilter* settings) : TExpTabPage(settings, tv::exchange::SectionPages()[4]) {}
};
class TExpTabRouting : public TExpTabPage {
public:
    explicit TExpTabRouting(ExportFilter* settings) : TExpTabPage(settings, tv::exchange::SectionPages()[5]) {}
};

class TExportDlg : public CDialog {
public:
    // settings: not owned. The proposed file is the active chart's path with ".xls".
    TExportDlg(ExportFilter* settings, CWnd* parent = nullptr);

    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    // Checks the name, asks before an existing file is replaced, and only then writes the
    // settings and ends with IDOK; a failed check keeps the dialog open.
    void OnOK() override;

    void OnBrowse();
    void OnFileType();
    void OnAllInformation();
    void OnTabChange();
    void OnHelp();

    // The page at a tab (0 to 5) and the index of the page shown.
    TExpTabPage* GetPage(int index) const { return tabs[static_cast<std::size_t>(index)].page.get(); }
    int GetShownPage() const { return shown; }

private:
    struct TabEntry {
        CString caption;
        std::unique_ptr<TExpTabPage> page;
        int dialogId = 0;
        CWnd* parent = nullptr;
    };
    void MakePages();
    void ShowFilePath();
    void ApplyAllInformationRule();

    CTabCtrl tabCtrl;
    CComboBox typeList;
    CString fileName;
    int allInformation = 0;
    int update = 0;
    ExportFilter* settings;
    std::vector<TabEntry> tabs;
    int shown = 0;
    FILE_PATH path;
    int import;
};
