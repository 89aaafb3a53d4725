// The pages of resources (RESGEN "General", RESAVAIL "Availability", RESCOST "Cost", RESSHIFT
// "Shift") and of resource connections (GETFREE, GETKEEP, FREE and ALTRES, each "General").
#pragma once

#include "pages/win32/kind_page.h"

class RESGEN : public TYPED_PAGE<RESOURCE_NODE> {
public:
    RESGEN(UINT templateId, RESOURCE_NODE* shown);
    BOOL OnInitDialog() override;
    std::int32_t typeIndex = 2;  // "Resource"
};

// By percent or by time between and length of interruptions: the radio buttons choose which
// controls are enabled.
class RESAVAIL : public TYPED_PAGE<RESOURCE_NODE> {
public:
    RESAVAIL(UINT templateId, RESOURCE_NODE* shown);
    BOOL OnInitDialog() override;
    // Another resource: its own availability decides the enabled controls.
    void SetSymbol(SYMBOL* shown) override;

protected:
    void BindMore(CDataExchange* dx) override;

private:
    void EnableByType();
};

class RESCOST : public TYPED_PAGE<RESOURCE_NODE> {
public:
    RESCOST(UINT templateId, RESOURCE_NODE* shown);
};

class RESSHIFT : public TYPED_PAGE<RESOURCE_NODE> {
public:
    RESSHIFT(UINT templateId, RESOURCE_NODE* shown);
    BOOL OnInitDialog() override;

private:
    void EnableInterrupt(bool hasShiftFile);
};

// The kind combo of a resource connection: a change of kind through the type change, then the
// host's line restyled for the kind chosen, whether or not it changed.
class RESOURCE_CONN_PAGE : public KIND_PAGE<RESOURCE_CONN> {
public:
    RESOURCE_CONN_PAGE(UINT templateId, RESOURCE_CONN* shown, int helpId, std::int32_t kindIndex, bool changeable);
    BOOL OnInitDialog() override;

protected:
    void KindChosen(CHART* chart, std::uint32_t id) override;

private:
    bool changeable;
};

class GETFREE : public RESOURCE_CONN_PAGE {
public:
    GETFREE(UINT templateId, GET_FREE_RES* shown);
};

class GETKEEP : public RESOURCE_CONN_PAGE {
public:
    GETKEEP(UINT templateId, GET_KEEP_RES* shown);
};

class FREE : public RESOURCE_CONN_PAGE {
public:
    FREE(UINT templateId, FREE_RES* shown) : RESOURCE_CONN_PAGE(templateId, shown, 61, 2, true) {}
};

// The alternate kind cannot be chosen or left from its page.
class ALTRES : public RESOURCE_CONN_PAGE {
public:
    ALTRES(UINT templateId, ALTERNATE_RES* shown) : RESOURCE_CONN_PAGE(templateId, shown, 106, 0, false) {}
};
