// The "General" pages of the arrival kinds. Their controls are still to come: each holds its
// arrival and its position in the arrival-kind combo.
#pragma once

#include "pages/typed_page.h"

class ARVCONT : public TYPED_PAGE<CONT_ARV> {
public:
    ARVCONT(UINT templateId, CONT_ARV* shown) : TYPED_PAGE(templateId, shown, 45) {}
    std::int32_t typeIndex = 0;
};

class ARVDAILY : public TYPED_PAGE<DAILY_ARV> {
public:
    ARVDAILY(UINT templateId, DAILY_ARV* shown) : TYPED_PAGE(templateId, shown, 47) {}
    std::int32_t typeIndex = 1;
};

class ARVORDERED : public TYPED_PAGE<ORDERED_ARV> {
public:
    ARVORDERED(UINT templateId, ORDERED_ARV* shown) : TYPED_PAGE(templateId, shown, 49) {}
    std::int32_t typeIndex = 2;
};

class ARVPERIODIC : public TYPED_PAGE<PERIODIC_ARV> {
public:
    ARVPERIODIC(UINT templateId, PERIODIC_ARV* shown) : TYPED_PAGE(templateId, shown, 46) {}
    std::int32_t typeIndex = 3;
};

class ARVSCHED : public TYPED_PAGE<SCHED_ARV> {
public:
    ARVSCHED(UINT templateId, SCHED_ARV* shown) : TYPED_PAGE(templateId, shown, 48) {}
    std::int32_t typeIndex = 4;
};
