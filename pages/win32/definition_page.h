// What the pages of the three definition sheets (options, attributes and variables, scenarios)
// share: their own "&Close" (the OK id) that stores the page and then ends the sheet, "&Help" for
// the page's topic, fields exchanged only once the page's window exists, and the page's lists
// let go of its list boxes however the sheet ends.
#pragma once

#include <cstdint>

#include "platform/win32/winui/property_page.h"

class DefinitionPage : public CPropertyPage {
public:
    // helpId: the page's help topic; -1 for none. captionId 0: the template's caption.
    DefinitionPage(UINT templateId, int helpId, UINT captionId = 0);

    BOOL OnInitDialog() override;
    // "&Close": StoreForClose, then the sheet ends; a page that cannot store keeps it open.
    void OnOK() final;
    BOOL OnApply() override;
    void OnReset() override;

protected:
    // Before the first exchange: fill the lists of the page's combo boxes, hide what the page
    // does not show.
    virtual void Prepare() {}
    // The page's controls go into the options; false keeps the sheet open.
    virtual bool StoreForClose() = 0;
    // The sheet ends, whichever way: the page's lists let go of its list boxes.
    virtual void LetGoOfLists() {}

    bool IsInitialised() const { return initialised; }
    void EnableItem(int id, bool enable);
    void ShowItem(int id, bool show);
    // The focus to the control, its whole text selected when asked.
    void FocusItem(int id, bool selectAll = true);
    // Fills a combo box's list.
    void FillCombo(int id, std::initializer_list<const char*> items);

private:
    int helpId;
    bool initialised = false;
};

// A drop-down list's selected index; when nothing is selected (a stored code without an item)
// the field keeps its value.
void DDX_ListIndex(CDataExchange* dx, int id, std::int32_t& field);
