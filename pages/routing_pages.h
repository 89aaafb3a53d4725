// The "General" pages of the routing kinds. Their controls are still to come: each holds its
// routing and its position in the routing-kind combo.
#pragma once

#include "pages/typed_page.h"

class RTGPERCENT : public TYPED_PAGE<PERCENT_RTG> {
public:
    // The number passed last differs from page to page. RTGALTERNATE below passes 53 or 105 here
    // and returns the same two from GetHelpId, so there the constructor and the override must be
    // changed together.
    RTGPERCENT(UINT templateId, PERCENT_RTG* shown) : TYPED_PAGE(templateId, shown, 50) {}
    std::int32_t typeIndex = 6;
};

class RTGCREATE : public TYPED_PAGE<CREATE_RTG> {
public:
    RTGCREATE(UINT templateId, CREATE_RTG* shown) : TYPED_PAGE(templateId, shown, 54) {}
    std::int32_t typeIndex = 2;
};

class RTGATTACH : public TYPED_PAGE<ATTACH_RTG> {
public:
    RTGATTACH(UINT templateId, ATTACH_RTG* shown) : TYPED_PAGE(templateId, shown, 55) {}
    std::int32_t typeIndex = 0;
};

class RTGDETACH : public TYPED_PAGE<DETACH_RTG> {
public:
    RTGDETACH(UINT templateId, DETACH_RTG* shown) : TYPED_PAGE(templateId, shown, 56) {}
    std::int32_t typeIndex = 3;
};

class RTGMERGE : public TYPED_PAGE<MERGE_RTG> {
public:
    RTGMERGE(UINT templateId, MERGE_RTG* shown) : TYPED_PAGE(templateId, shown, -1) {}
    // Combo positions count from 0, so -1 stands for no entry of the routing-kind combo.
    std::int32_t typeIndex = -1;
};

class RTGCOND : public TYPED_PAGE<CONDITIONAL_RTG> {
public:
    RTGCOND(UINT templateId, CONDITIONAL_RTG* shown) : TYPED_PAGE(templateId, shown, 51) {}
    std::int32_t typeIndex = 1;
};

class RTGPICKUP : public TYPED_PAGE<PICKUP_RTG> {
public:
    RTGPICKUP(UINT templateId, PICKUP_RTG* shown) : TYPED_PAGE(templateId, shown, 57) {}
    std::int32_t typeIndex = 7;
};

class RTGORDERED : public TYPED_PAGE<ORDERED_RTG> {
public:
    RTGORDERED(UINT templateId, ORDERED_RTG* shown) : TYPED_PAGE(templateId, shown, 52) {}
    std::int32_t typeIndex = 5;
};

// Alternate routings, and else routings through the else constructor.
class RTGALTERNATE : public TYPED_PAGE<ROUTE> {
public:
    // The base is typed on ROUTE because one class serves two routing kinds; the overload taken
    // depends on the static type of the pointer passed.
    RTGALTERNATE(UINT templateId, ALTERNATE_RTG* shown) : TYPED_PAGE(templateId, shown, 53) {}
    // The initializer here replaces the member's default of 0, so an else routing starts at combo
    // position 4.
    RTGALTERNATE(UINT templateId, ELSE_RTG* shown) : TYPED_PAGE(templateId, shown, 105), typeIndex(4) {}
    // Decided from the routing at each call, not from the constructor used; a null routing gives
    // 53.
    int GetHelpId() override { return typed && typed->AsElseRtg() ? 105 : 53; }
    std::int32_t typeIndex = 0;
};

class RTGRENEGE : public TYPED_PAGE<RENEGE_RTG> {
public:
    RTGRENEGE(UINT templateId, RENEGE_RTG* shown) : TYPED_PAGE(templateId, shown, -2) {}
    std::int32_t typeIndex = 8;
};
