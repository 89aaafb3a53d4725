// The "General" pages of the routing kinds. Each holds its routing and its position in the
// routing-kind combo, whose change turns the routing into another kind (the page keeps the old
// routing until the idle pass rebuilds the pages), and the move time with its unit.
#pragma once

#include "pages/win32/kind_page.h"

template <class T>
class ROUTING_PAGE : public KIND_PAGE<T> {
public:
    ROUTING_PAGE(UINT templateId, T* shown, int helpId, std::int32_t kindIndex);
    BOOL OnInitDialog() override;

protected:
    // The kind combo's items: the nine kinds a routing can be turned into.
    virtual void FillTypes();
    // The page's own lists, filled before the first exchange.
    virtual void FillLists() {}
    // The combo of the page that offers the active chart's entity names; 0 for none.
    int nameCombo = 0;
};

class RTGPERCENT : public ROUTING_PAGE<PERCENT_RTG> {
public:
    // After "&Percent:" is left, the other of two percentage routings leaving the same node gets
    // the rest of 100.
    RTGPERCENT(UINT templateId, PERCENT_RTG* shown);
};

class RTGCREATE : public ROUTING_PAGE<CREATE_RTG> {
public:
    RTGCREATE(UINT templateId, CREATE_RTG* shown);

protected:
    void FillLists() override;
};

class RTGATTACH : public ROUTING_PAGE<ATTACH_RTG> {
public:
    RTGATTACH(UINT templateId, ATTACH_RTG* shown);

protected:
    void FillLists() override;
};

class RTGDETACH : public ROUTING_PAGE<DETACH_RTG> {
public:
    RTGDETACH(UINT templateId, DETACH_RTG* shown);

protected:
    void FillLists() override;
};

// Merge is not offered in the kind combo, which shows no item; the resultant entity's combo
// commits on selection change and when it is left, so typed text is not lost.
class RTGMERGE : public ROUTING_PAGE<MERGE_RTG> {
public:
    RTGMERGE(UINT templateId, MERGE_RTG* shown);
};

class RTGCOND : public ROUTING_PAGE<CONDITIONAL_RTG> {
public:
    RTGCOND(UINT templateId, CONDITIONAL_RTG* shown);
};

class RTGPICKUP : public ROUTING_PAGE<PICKUP_RTG> {
public:
    RTGPICKUP(UINT templateId, PICKUP_RTG* shown);

protected:
    void FillLists() override;
};

class RTGORDERED : public ROUTING_PAGE<ORDERED_RTG> {
public:
    RTGORDERED(UINT templateId, ORDERED_RTG* shown) : ROUTING_PAGE(templateId, shown, 52, 5) {}
};

// Alternate routings: "Alternate" shown in a disabled kind combo. Else routings (the else
// constructor): the nine kinds with "Else" chosen, so an else routing can become any of them.
class RTGALTERNATE : public ROUTING_PAGE<ROUTE> {
public:
    RTGALTERNATE(UINT templateId, ALTERNATE_RTG* shown) : ROUTING_PAGE(templateId, shown, 53, 0) {}
    RTGALTERNATE(UINT templateId, ELSE_RTG* shown) : ROUTING_PAGE(templateId, shown, 105, 4), isElse(true) {}
    int GetHelpId() override { return typed && typed->AsElseRtg() ? 105 : 53; }

protected:
    void FillTypes() override;

private:
    bool isElse = false;
};

class RTGRENEGE : public ROUTING_PAGE<RENEGE_RTG> {
public:
    RTGRENEGE(UINT templateId, RENEGE_RTG* shown);

protected:
    void FillLists() override;
};
