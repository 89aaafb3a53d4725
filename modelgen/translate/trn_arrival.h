// TRN_ARRIVAL: the translation object of every arrival kind.
#pragma once

#include "modelgen/translate/logic_fragments.h"
#include "modelgen/translate/trn_conn.h"

class ARRIVAL;
class ENTITY_NODE;
class PLACE_NODE;
class QV_ENTITY;

class TRN_ARRIVAL : public TRN_CONN {
public:
    // xCString "An INVALID ARRIVAL ..." when the arrival does not end at a place.
    explicit TRN_ARRIVAL(ARRIVAL* arrival);
    TRN_ARRIVAL* AsArrival() override { return this; }
    // Deactivates the source entity's object too.
    void Deactivate() override;
    void SetDest(SYMBOL* newDest) override;

    // The entity element of the source entity; null without a source entity or before it has one.
    QV_ENTITY* GetEntityElement() const;
    TRN_PLACE_NODE* GetDestPlace() const;

    TRN_ARV_LOGIC arvLogic;
    ENTITY_NODE* entity = nullptr;
    PLACE_NODE* destPlace = nullptr;
};
