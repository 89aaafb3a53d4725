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

class TRN_PLACE_NODE : public TRN_NODE {
public:
    explicit TRN_PLACE_NODE(PLACE_NODE* place);
    TRN_PLACE_NODE* AsPlaceNode() override { return this; }

    // The batch settings and connection combination of the activity; xChartUser when wrong.
    void CheckBatching(ACTIVITY_NODE* activity);
    // 1 when a continuous arrival that has a source entity ends here.
    int HasContinuousArrivalFromEntity() const;
    // 1 when an arrival is attached.
    int HasArrival() const;
    // An "InitNewArrival" process for the location when the place has an arrival.
    void AddArrivalInitProcess(MODEL* model, QV_LOCATION* location);
    // Copies the blocks of opLogic into the place's elements; xChartInternal when an element
    // that a filled block needs is missing.
    void AssembleLogic();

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
    int creationCount = 0;
    int hasPickupIn = 0;
    int hasRenegeOut = 0;
    int needsDefaultExit = 1;
    int hasInQueue = 0;
    int hasOutQueue = 0;
    std::uint8_t routingBlockWritten = 0;
};
