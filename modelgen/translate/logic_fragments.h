// The logic blocks that translation objects gather from many symbols before they are copied,
// in a fixed order, into the logic of the model elements.
#pragma once

#include "chart/model_time_units.h"
#include "modelgen/model/mlogic.h"
#include "platform/cstring.h"

// A time in the model's unit appended with its length known.
[[gnu::always_inline]] inline MLOGIC& operator<<(MLOGIC& out, const ModelUnitText& time) { return out.AppendCounted(time, time.Length()); }

class FIND_LIST;
class ROUTE;

// Makes rules the list that new logic fragments (and translation objects) apply; null for none.
void SetCurrentRewriteRules(FIND_LIST* rules);
FIND_LIST* GetCurrentRewriteRules();
// The current rules applied to text (nothing without rules); their failures go to the caller.
void ApplyCurrentRewriteRules(CString& text);

class TRN_ACTION_LOGIC {
public:
    // text: the symbol's action logic; the current rewrite rules are applied to it.
    explicit TRN_ACTION_LOGIC(const CString& logic);
    TRN_ACTION_LOGIC(const TRN_ACTION_LOGIC&) = delete;
    TRN_ACTION_LOGIC& operator=(const TRN_ACTION_LOGIC&) = delete;
    virtual ~TRN_ACTION_LOGIC() = default;

    virtual void AssembleInto(MLOGIC& out) = 0;

    CString text;
};

// An arrival's logic.
class TRN_ARV_LOGIC : public TRN_ACTION_LOGIC {
public:
    explicit TRN_ARV_LOGIC(const CString& logic) : TRN_ACTION_LOGIC(logic) {}
    // arrivalLogic, the action logic, a line break.
    void AssembleInto(MLOGIC& out) override;

    MLOGIC arrivalLogic;
};

// Logic that receives resource statements (a place's or a routing's).
class TRN_RES_LOGIC : public TRN_ACTION_LOGIC {
public:
    explicit TRN_RES_LOGIC(const CString& logic) : TRN_ACTION_LOGIC(logic) {}

    MLOGIC getLogic;
    MLOGIC afterGetLogic;
    MLOGIC freeLogic;
};

// A place's blocks; TRN_PLACE_NODE::AssembleLogic spreads them over the place's elements.
class TRN_OP_LOGIC : public TRN_RES_LOGIC {
public:
    explicit TRN_OP_LOGIC(const CString& logic) : TRN_RES_LOGIC(logic) {}
    void AssembleInto(MLOGIC& out) override {}

    MLOGIC beforeBatchLogic;
    MLOGIC beforeUngroupLogic;
    MLOGIC entryLogic;
    MLOGIC createLogic;
    MLOGIC pickupLogic;
    MLOGIC detachLogic;
    MLOGIC attachLogic;
    MLOGIC loadLogic;
    MLOGIC activityTimeLogic;
    MLOGIC unloadLogic;
    MLOGIC creationLogic;
    MLOGIC matchLogic;
    MLOGIC afterBatchLogic;
    MLOGIC afterUngroupLogic;
    MLOGIC routingBlockLogic;
};

// A routing's blocks.
class TRN_MOVE_LOGIC : public TRN_RES_LOGIC {
public:
    explicit TRN_MOVE_LOGIC(const CString& logic) : TRN_RES_LOGIC(logic) {}
    // Gets, rename, the action logic, exit statements, move, frees, cost, subchart entry.
    void AssembleInto(MLOGIC& out) override;
    // The same, with the routing's own move and cost lines written in their places rather
    // than taken from moveForLogic and costLogic, and the source's exit statements (null for
    // none) after exitLogic rather than copied into it first.
    void AssembleWithOwnLines(MLOGIC& out, ROUTE& route, const MLOGIC* sourceExit);

    MLOGIC exitLogic;
    MLOGIC renameLogic;
    MLOGIC moveForLogic;
    MLOGIC costLogic;
    MLOGIC subchartEntryLogic;
};
