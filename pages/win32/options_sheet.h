// The Options sheet: the active chart's run options in three pages, Run, Files and Graphics,
// edited in place (no Cancel restores them). Leaving a page or closing stores its controls and
// marks the options modified; a failed exchange (replications that is no whole number) keeps the
// page.
#pragma once

#include "chart/chart_items.h"
#include "pages/win32/definition_page.h"
#include "platform/win32/winui/list_box.h"
#include "platform/win32/winui/property_sheet.h"

class GENERAL_OPTIONS;

class OPT_RUN : public DefinitionPage {
public:
    explicit OPT_RUN(GENERAL_OPTIONS& options);
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnKillActive() override;

protected:
    void Prepare() override;
    bool StoreForClose() override;

private:
    bool Store();
    GENERAL_OPTIONS& options;
};

class OPT_FILES : public DefinitionPage {
public:
    explicit OPT_FILES(GENERAL_OPTIONS& options);
    ~OPT_FILES() override;
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    BOOL OnKillActive() override;

protected:
    bool StoreForClose() override;
    void LetGoOfLists() override;

private:
    // The current entry; a blank one while the list has none.
    EXT_FILE& Current();
    bool Store();
    void Choose();
    void Browse();
    void ShowShiftControls();

    GENERAL_OPTIONS& options;
    CListBox fileList;
    EXT_FILE blank;
};

class OPT_GLIB : public DefinitionPage {
public:
    explicit OPT_GLIB(GENERAL_OPTIONS& options);
    BOOL OnSetActive() override;
    BOOL OnKillActive() override;

protected:
    bool StoreForClose() override;

private:
    void Store();
    GENERAL_OPTIONS& options;
};

class OPTIONSDLG : public CPropertySheet {
public:
    OPTIONSDLG(GENERAL_OPTIONS& options, const char* caption, CWnd* parent, UINT firstPage);

    OPT_RUN run;
    OPT_FILES files;
    OPT_GLIB glib;
};

// Whether the graphics page shows its box ticked for a stored value (1, 2 or 3).
bool UsesCustomGlib(std::int32_t useCustom);
