// The "General" pages of the arrival kinds: each holds its arrival and its position in the
// arrival-kind combo, whose change turns the arrival into another kind (the page keeps the old
// arrival until the idle pass rebuilds the pages). The daily-pattern and scheduled pages open
// the pattern dialogs (pattern_dlgs.h).
#pragma once

#include "pages/win32/kind_page.h"

template <class T>
class ARRIVAL_PAGE : public KIND_PAGE<T> {
public:
    ARRIVAL_PAGE(UINT templateId, T* shown, int helpId, std::int32_t kindIndex);
    BOOL OnInitDialog() override;

protected:
    // The page's own lists, filled before the first exchange.
    virtual void FillLists() {}
};

class ARVCONT : public ARRIVAL_PAGE<CONT_ARV> {
public:
    ARVCONT(UINT templateId, CONT_ARV* shown) : ARRIVAL_PAGE(templateId, shown, 45, 0) {}
};

class ARVDAILY : public ARRIVAL_PAGE<DAILY_ARV> {
public:
    ARVDAILY(UINT templateId, DAILY_ARV* shown);
};

class ARVORDERED : public ARRIVAL_PAGE<ORDERED_ARV> {
public:
    ARVORDERED(UINT templateId, ORDERED_ARV* shown);

protected:
    void FillLists() override;
};

class ARVPERIODIC : public ARRIVAL_PAGE<PERIODIC_ARV> {
public:
    ARVPERIODIC(UINT templateId, PERIODIC_ARV* shown);

protected:
    void FillLists() override;
};

class ARVSCHED : public ARRIVAL_PAGE<SCHED_ARV> {
public:
    ARVSCHED(UINT templateId, SCHED_ARV* shown);
};
