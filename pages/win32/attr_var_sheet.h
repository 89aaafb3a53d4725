// The attributes and variables editor: a sheet of two pages of one class, the chart's entity
// attributes first and its global variables second, edited in place. Names are checked as they
// are left, and again when a page is left or closed; "&Close" keeps the sheet open while two
// items share a name.
#pragma once

#include "pages/win32/definition_page.h"
#include "pages/attr_var_editor.h"
#include "platform/win32/winui/list_box.h"
#include "platform/win32/winui/property_sheet.h"

class GENERAL_OPTIONS;
class NAME_TABLE;

class VARTAB : public DefinitionPage {
public:
    VARTAB(GENERAL_OPTIONS& options, NAME_TABLE& names, AttrVarEditor::Kind kind);
    ~VARTAB() override;
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnSetActive() override;
    BOOL OnKillActive() override;

protected:
    void Prepare() override;
    bool StoreForClose() override;
    void LetGoOfLists() override;

private:
    ATTRIBUTE_ITEM& Shown();
    void Store();
    void Show();
    void CheckName();
    void Choose();
    void New();
    void Delete();
    void Move(bool up);
    void EnableRules();
    void FocusNameOfUserItem();

    GENERAL_OPTIONS& options;
    AttrVarEditor editor;
    VARIABLE_ITEM blank;
    CListBox itemList;
    bool loading = false;
};

class LOGICSHEET : public CPropertySheet {
public:
    LOGICSHEET(GENERAL_OPTIONS& options, NAME_TABLE& names, const char* caption, CWnd* parent, UINT firstPage);

    // However the run ends, the chart's logic builder then shows the names it left.
    INT_PTR DoModal() override;

    VARTAB variables;
    VARTAB attributes;

private:
    GENERAL_OPTIONS& options;
};
