// The pages of resources and resource connections. Their controls are still to come: each holds
// its symbol and, with a type combo, its position in it.
#pragma once

#include "pages/typed_page.h"

class RESGEN : public TYPED_PAGE<RESOURCE_NODE> {
public:
    RESGEN(UINT templateId, RESOURCE_NODE* shown) : TYPED_PAGE(templateId, shown, 75) {}
    std::int32_t typeIndex = 2;  // "Resource"
};

class RESAVAIL : public TYPED_PAGE<RESOURCE_NODE> {
public:
    RESAVAIL(UINT templateId, RESOURCE_NODE* shown) : TYPED_PAGE(templateId, shown, 76) {}
};

class RESCOST : public TYPED_PAGE<RESOURCE_NODE> {
public:
    RESCOST(UINT templateId, RESOURCE_NODE* shown) : TYPED_PAGE(templateId, shown, 77) {}
};

class RESSHIFT : public TYPED_PAGE<RESOURCE_NODE> {
public:
    RESSHIFT(UINT templateId, RESOURCE_NODE* shown) : TYPED_PAGE(templateId, shown, 78) {}
};

class GETFREE : public TYPED_PAGE<RESOURCE_CONN> {
public:
    GETFREE(UINT templateId, GET_FREE_RES* shown) : TYPED_PAGE(templateId, shown, 59) {}
    std::int32_t typeIndex = 0;  // "Get and Free"
};

class GETKEEP : public TYPED_PAGE<RESOURCE_CONN> {
public:
    GETKEEP(UINT templateId, GET_KEEP_RES* shown) : TYPED_PAGE(templateId, shown, 60) {}
    std::int32_t typeIndex = 1;  // "Get"
};

class FREE : public TYPED_PAGE<RESOURCE_CONN> {
public:
    FREE(UINT templateId, FREE_RES* shown) : TYPED_PAGE(templateId, shown, 61) {}
    std::int32_t typeIndex = 2;  // "Free"
};

class ALTRES : public TYPED_PAGE<RESOURCE_CONN> {
public:
    ALTRES(UINT templateId, ALTERNATE_RES* shown) : TYPED_PAGE(templateId, shown, 106) {}
    std::int32_t typeIndex = 0;  // "Alternate"
};
