// MAPPING: the entity-name mapping dialog of a subchart activity: one entry per line of the
// activity (a resource connection's entry maps the resource), each with the name the entity takes
// in the subchart.
#pragma once

#include "chart/map_item.h"
#include "platform/win32/winui/dialog.h"
#include "platform/win32/winui/list_box.h"

class ACTIVITY_NODE;

class MAPPING : public CDialog {
public:
    MAPPING(ACTIVITY_NODE* shown, CWnd* parent);
    ~MAPPING() override;

    // The dialog, modal; the activity's chart is marked modified when its mapping changed.
    INT_PTR DoModal() override;
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    void OnCancel() override;

    ACTIVITY_NODE* activity;
    // Shown while the mapping list is empty; what is typed into it is discarded.
    MAP_ITEM emptyItem;
    int ready = 0;
    CListBox listBox;

private:
    MAP_ITEM& Current();
    void ApplyEnablingRules();
    void FocusName();
    // The controls into the current entry and its line rewritten.
    void StoreCurrent();
    void Unbind();
};
