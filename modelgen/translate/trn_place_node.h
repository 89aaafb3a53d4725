// TRN_PLACE_NODE: the translation object of an activity (without a simulated subchart) or a
// storage: its locations, processes, queues and logic blocks.
#pragma once

#include <cstdint>

#include "modelgen/model/mlogic.h"
#include "modelgen/translate/logic_fragments.h"
#include "modelgen/translate/trn_symbol.h"

class ACTIVITY_NODE;
class MODEL;
class PLACE_NODE;
class QV_LOCATION;
class QV_PROCESS;
class QV_ROUTING;

// The processes of a place whose routings a subchart's every use makes again, in a block of that
// use, once a routing they hold continues outside the subchart: each selects the block of the use
// its entity came in by.
enum UseBlocks : std::uint8_t {
    USE_BLOCKS_EXIT = 1,    // the exit process
    USE_BLOCKS_OWN = 2,     // the place's own process, where it is not the exit process: never per use
    USE_BLOCKS_DETACH = 4,  // the detach process
    USE_BLOCKS_RENEGE = 8,  // the process that holds the renege routing
};

// "IF RoutingBlock_<index> = 0 THEN RoutingBlock_<index> = 1" and "ROUTE RoutingBlock_<index>":
// the process goes on by the block of the use its entity came in by (the first for none).
void AppendUseBlockSelection(MLOGIC& logic, const CString& indexText);

class TRN_PLACE_NODE : public TRN_NODE {
public:
    explicit TRN_PLACE_NODE(PLACE_NODE* place);
    TRN_PLACE_NODE* AsPlaceNode() override { return this; }
    // Every part in the arena (see MadeForRun): the logic texts are, the action logic's text and
    // the crossing routings may not be. A part added here must be counted in.
    bool PartsInArena() const {
        return TRN_NODE::PartsInArena() && TextInPlace(opLogic.text) && !crossingIn.items;
    }

    // The batch settings and connection combination of the activity; xChartUser when wrong.
    void CheckBatching(ACTIVITY_NODE* activity);
    // 1 when a continuous arrival that has a source entity ends here.
    int HasContinuousArrivalFromEntity() const;
    // 1 when an arrival is attached (the lines are fixed when the object is made).
    int HasArrival() const { return hasArrival; }
    // An "InitNewArrival" process for the location when the place has an arrival.
    void AddArrivalInitProcess(MODEL* model, QV_LOCATION* location);
    // Copies the blocks of opLogic into the place's elements; xChartInternal when an element
    // that a filled block needs is missing.
    void AssembleLogic();
    // True for an activity whose entities leave from an output queue or after unbatching, not
    // from its own process.
    bool HasSeparateExitProcess() const;
    // The UseBlocks process that holds the element of that routing leaving the place (of an
    // alternate, that of the routing it hangs on); 0 for a create routing, whose every use has a
    // creation location of its own.
    std::uint8_t HolderOf(SYMBOL* route) const;
    // In the first use of a subchart used more than once: the detach and renege processes that
    // hold routings of every use select the block of the entity's use.
    void SelectUseBlocks(const CString& indexText);

    PLACE_NODE* place;
    TRN_OP_LOGIC opLogic;
    MLOGIC exitLogic;
    QV_LOCATION* inQueueLocation = nullptr;
    QV_LOCATION* location = nullptr;
    QV_LOCATION* exitLocation = nullptr;
    QV_LOCATION* pickupLocation = nullptr;
    QV_PROCESS* inQueueProcess = nullptr;
    QV_PROCESS* process = nullptr;
    QV_PROCESS* detachProcess = nullptr;
    QV_PROCESS* exitProcess = nullptr;
    QV_PROCESS* pickupProcess = nullptr;
    QV_PROCESS* ungroupBeforeProcess = nullptr;
    QV_PROCESS* ungroupAfterProcess = nullptr;
    QV_ROUTING* inQueueRouting = nullptr;
    // The process that holds the renege routing's element.
    QV_PROCESS* renegeProcess = nullptr;
    // Attach and pickup routings of another chart level that the connection mapping ends here:
    // this place writes their destination statements. Added with HoldsHeapPart.
    RLIST<CONN> crossingIn;
    int creationCount = 0;
    // True when one of the place's own lines has the TRN_LINE_FACTS flag: the checks of an
    // activity walk its lines only for a kind it has.
    bool HasLineOf(std::uint16_t flag) const { return (lineKinds & flag) != 0; }
    // The flags of all the place's own lines together.
    std::uint16_t lineKinds = 0;
    // The place's own routings in and out, counted to two.
    std::uint8_t routingsIn = 0;
    std::uint8_t routingsOut = 0;
    // 0 or 1 each.
    std::uint8_t hasAttachLine = 0;
    std::uint8_t hasDetachLine = 0;
    std::uint8_t hasElseOut = 0;
    std::uint8_t hasArrival = 0;
    std::uint8_t hasPickupIn = 0;
    std::uint8_t hasRenegeOut = 0;
    std::uint8_t needsDefaultExit = 1;
    std::uint8_t hasInQueue = 0;
    std::uint8_t hasOutQueue = 0;
    std::uint8_t routingBlockWritten = 0;
    // The activity's time and cost-per-use lines are due: AssembleLogic writes them where they
    // end, before activityTimeLogic.
    std::uint8_t timesActivity = 0;
    // UseBlocks whose routings every use makes again.
    std::uint8_t useBlocks = 0;
};
