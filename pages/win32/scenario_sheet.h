// The scenario editor: a sheet with the Scenarios page and the Scenario Parameters page (the
// parameters first while there are none), edited in place. Scenarios that are out of step with
// the parameters are lined up by position when the sheet is built.
#pragma once

#include "pages/win32/definition_page.h"
#include "pages/scenario_editor.h"
#include "platform/win32/winui/list_box.h"
#include "platform/win32/winui/property_sheet.h"

class GENERAL_OPTIONS;

class SCENPAGE : public DefinitionPage {
public:
    explicit SCENPAGE(GENERAL_OPTIONS& options);
    ~SCENPAGE() override;
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnSetActive() override;
    BOOL OnKillActive() override;

protected:
    void Prepare() override;
    bool StoreForClose() override;
    void LetGoOfLists() override;

private:
    void Store();
    void Show() { UpdateData(FALSE); }
    void EnableRules();
    void FocusName();

    GENERAL_OPTIONS& options;
    ScenarioEditor editor;
    SCEN_ITEM blank;
    CListBox scenarioList;
    CListBox valueList;
};

class PARAMPAGE : public DefinitionPage {
public:
    explicit PARAMPAGE(GENERAL_OPTIONS& options);
    ~PARAMPAGE() override;
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnSetActive() override;
    BOOL OnKillActive() override;

protected:
    void Prepare() override;
    bool StoreForClose() override;
    void LetGoOfLists() override;

private:
    // The controls into the current parameter (the options marked modified).
    void Exchange();
    void StoreAndSync();
    void Show() { UpdateData(FALSE); }
    void EnableRules();

    GENERAL_OPTIONS& options;
    ParameterEditor editor;
    PARAM_ITEM blank;
    CListBox paramList;
};

class SCENPARAM : public CPropertySheet {
public:
    SCENPARAM(GENERAL_OPTIONS& options, const char* caption, CWnd* parent, UINT firstPage);

    // However the run ends, the chart's logic builder then shows the parameters it left.
    INT_PTR DoModal() override;

    SCENPAGE scenarios;
    PARAMPAGE parameters;

private:
    GENERAL_OPTIONS& options;
};
