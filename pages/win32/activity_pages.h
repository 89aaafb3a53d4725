// The pages of an activity shape: ACTGEN "General", ACTBATCH "Batching", ACTCOST "Cost",
// ACTSHIFT "Shift" and ACTLINK "Submodel" (the "Action" page is ACTION, common_pages.h).
#pragma once

#include "chart/node_symbols.h"
#include "pages/win32/ppage.h"

class ACTGEN : public PPage {
public:
    ACTGEN(UINT templateId, ACTIVITY_NODE* shown);
    void SetSymbol(SYMBOL* shown) override;
    SYMBOL* TypedSymbol() const override { return activity; }
    int GetHelpId() override { return 69; }
    BOOL OnInitDialog() override;

    ACTIVITY_NODE* activity;
    std::int32_t typeIndex = 0;  // "Activity"
};

class ACTBATCH : public PPage {
public:
    ACTBATCH(UINT templateId, ACTIVITY_NODE* shown);
    // Also shows and hides the batching controls for the new activity.
    void SetSymbol(SYMBOL* shown) override;
    SYMBOL* TypedSymbol() const override { return activity; }
    int GetHelpId() override { return 101; }
    BOOL OnInitDialog() override;

    ACTIVITY_NODE* activity;

private:
    void ApplyBatchingRules();
    // After a batching combo's commit: the rules, then a side now batching gets its default size.
    void BatchingChanged(bool before);
};

class ACTCOST : public PPage {
public:
    ACTCOST(UINT templateId, ACTIVITY_NODE* shown);
    void SetSymbol(SYMBOL* shown) override;
    SYMBOL* TypedSymbol() const override { return activity; }
    int GetHelpId() override { return 70; }

    ACTIVITY_NODE* activity;
};

class ACTSHIFT : public PPage {
public:
    ACTSHIFT(UINT templateId, ACTIVITY_NODE* shown);
    void SetSymbol(SYMBOL* shown) override;
    SYMBOL* TypedSymbol() const override { return activity; }
    int GetHelpId() override { return 71; }
    BOOL OnInitDialog() override;

    ACTIVITY_NODE* activity;

private:
    void EnableInterrupt();
};

class ACTLINK : public PPage {
public:
    ACTLINK(UINT templateId, ACTIVITY_NODE* shown);
    void SetSymbol(SYMBOL* shown) override;
    SYMBOL* TypedSymbol() const override { return activity; }
    int GetHelpId() override { return 102; }

    ACTIVITY_NODE* activity;
};

// The Browse buttons of the activity and resource pages: the file-open dialog over the host's
// window, the property window taking no input meanwhile; the chosen path goes into the field,
// which marks the chart modified when it changed. True on OK.
bool BrowseIntoField(PPage& page, CString& field, const char* defaultExt, const char* filter);
