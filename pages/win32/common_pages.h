// Pages that several page sets share or that stand alone: ACTION "Action" (the action logic with
// the logic builder), CONNLINK "Name", RTGCOST "Cost", SIGNAL (order signals), LNKGEN (links),
// NOSELECT (nothing selected) and UNKNOWN (a line of no kind yet).
#pragma once

#include "chart/conn_symbols.h"
#include "chart/node_symbols.h"
#include "chart/route_symbols.h"
#include "pages/win32/logic_builder_controls.h"
#include "pages/win32/ppage.h"
#include "platform/win32/winui/combo_box.h"
#include "platform/win32/winui/list_box.h"

class LOGIC_BUILDER;

class ACTION : public PPage {
public:
    ACTION(UINT templateId, SYMBOL* shown);
    // Lets go of the chart's logic builder.
    ~ACTION() override;
    // Another symbol: the builder of its chart takes the controls when that is another chart's.
    void SetSymbol(SYMBOL* shown) override;
    SYMBOL* TypedSymbol() const override { return owner; }
    int GetHelpId() override;
    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;

    // The symbol whose logic the page edits.
    SYMBOL* owner;
    CComboBox filterCombo;
    CListBox itemList;

private:
    void AttachBuilder();
    void DetachBuilder();
    void EnableLogic();
    void Paste();

    FilterComboBox filterBox{filterCombo};
    LogicEditControl logicEdit;
    LOGIC_BUILDER* attached = nullptr;
};

class CONNLINK : public PPage {
public:
    CONNLINK(UINT templateId, CONN* shown);
    void SetSymbol(SYMBOL* shown) override;
    SYMBOL* TypedSymbol() const override { return conn; }
    int GetHelpId() override { return 39; }

    CONN* conn;
};

class RTGCOST : public PPage {
public:
    RTGCOST(UINT templateId, ROUTE* shown);
    void SetSymbol(SYMBOL* shown) override;
    SYMBOL* TypedSymbol() const override { return route; }
    int GetHelpId() override { return 8; }

    ROUTE* route;
};

class SIGNAL : public PPage {
public:
    SIGNAL(UINT templateId, ORDER_SIG* shown);
    void SetSymbol(SYMBOL* shown) override;
    SYMBOL* TypedSymbol() const override { return signal; }
    int GetHelpId() override { return 33; }

    ORDER_SIG* signal;
};

class LNKGEN : public PPage {
public:
    LNKGEN(UINT templateId, LINK_NODE* shown);
    void SetSymbol(SYMBOL* shown) override;
    SYMBOL* TypedSymbol() const override { return link; }
    int GetHelpId() override { return -1; }
    BOOL OnInitDialog() override;

    LINK_NODE* link;
    std::int32_t typeIndex = 4;  // "Link"
};

class NOSELECT : public PPage {
public:
    explicit NOSELECT(UINT templateId) : PPage(templateId, nullptr) {}
    int GetHelpId() override { return -1; }
};

class UNKNOWN : public PPage {
public:
    UNKNOWN(UINT templateId, UNKNOWN_CONN* shown);
    void SetSymbol(SYMBOL* shown) override;
    SYMBOL* TypedSymbol() const override { return conn; }
    int GetHelpId() override { return -1; }

    UNKNOWN_CONN* conn;
};
