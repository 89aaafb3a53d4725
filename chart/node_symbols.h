// Node symbols, one per host shape: NODE and PLACE_NODE (activity and storage) are the shared
// bases; the kinds are entity, resource, link, activity and storage.
#pragma once

#include <cstdint>

#include "chart/entity_node_graphic.h"
#include "chart/glib_info.h"
#include "chart/map_item.h"
#include "chart/symbol.h"
#include "foundation/geometry.h"
#include "foundation/lblist.h"
#include "foundation/time_values.h"

class NODE : public SYMBOL {
public:
    void SetRect(const LRECT& shapeRect) { rect = shapeRect; }

    // Carries the rectangle from another node, then the SYMBOL part; no other node field.
    void CopyFrom(const SYMBOL& other) override;
    NODE* ToNode() override { return this; }
    NODE* AsNode() override { return this; }
    int Accept(VISITOR& visitor) override;

    LRECT rect;
    std::int32_t quantity = 1;
    std::int32_t quantityCopy = 1;

protected:
    NODE(std::uint32_t hostId, SYMBOL_TYPE symbolType) : SYMBOL(hostId, SC_NODE, symbolType) {}
    NODE(const NODE&) = default;
};

class LINK_NODE : public NODE {
public:
    explicit LINK_NODE(std::uint32_t hostId) : NODE(hostId, ST_LINK_NODE) {}
    int Accept(VISITOR& visitor) override;
    SYMBOL* MakeCopy() const override { return new LINK_NODE(*this); }

protected:
    LINK_NODE(const LINK_NODE&) = default;
};

class ENTITY_NODE : public NODE {
public:
    explicit ENTITY_NODE(std::uint32_t hostId) : NODE(hostId, ST_ENTITY_NODE) {}
    ENTITY_NODE* AsEntityNode() override { return this; }
    int Accept(VISITOR& visitor) override;
    SYMBOL* MakeCopy() const override { return new ENTITY_NODE(*this); }

    // 0 none, 1 basic, 2 detailed.
    std::int32_t statistics = 1;
    CString initialCost = "0";
    CString waitingCost = "0";
    EntityNodeGraphic graphic;
    GLIB_INFO glibInfo;

protected:
    ENTITY_NODE(const ENTITY_NODE&) = default;
};

class RESOURCE_NODE : public NODE {
public:
    explicit RESOURCE_NODE(std::uint32_t hostId) : NODE(hostId, ST_RESOURCE_NODE) {}
    RESOURCE_NODE* AsResourceNode() override { return this; }
    int Accept(VISITOR& visitor) override;
    SYMBOL* MakeCopy() const override { return new RESOURCE_NODE(*this); }

    // The resource's own unit count as typed (NODE::quantity is the shape's).
    CString quantity = "1";
    CString percentage = "100";
    CString hourlyCost = "0";
    CString costPerUse = "0";
    CString shiftFile;
    std::int32_t interruptActivity = 0;
    TIME_UNIT timeBetween{"", TIME_UNIT::MIN};
    TIME_UNIT interruptionTime{"", TIME_UNIT::MIN};
    // 0 by percentage, 1 by times between and of interruptions.
    std::int32_t availType = 0;

protected:
    RESOURCE_NODE(const RESOURCE_NODE&) = default;
};

class PLACE_NODE : public NODE {
public:
    PLACE_NODE* AsPlaceNode() override { return this; }
    int Accept(VISITOR& visitor) override;

    // The activity's capacity; a storage keeps its own.
    CString capacity = "1";

protected:
    PLACE_NODE(std::uint32_t hostId, SYMBOL_TYPE symbolType) : NODE(hostId, symbolType) {}
    PLACE_NODE(const PLACE_NODE&) = default;
};

class ACTIVITY_NODE : public PLACE_NODE {
public:
    explicit ACTIVITY_NODE(std::uint32_t hostId) : PLACE_NODE(hostId, ST_ACTIVITY_NODE) {}
    ACTIVITY_NODE* AsActivityNode() override { return this; }
    int Accept(VISITOR& visitor) override;
    SYMBOL* MakeCopy() const override { return new ACTIVITY_NODE(*this); }

    // What the activity does to the entities before and after its work; beforeActivity and
    // afterActivity hold one of these.
    enum BATCHING : std::int32_t { NO_BATCHING = 0, BATCH = 1, UNBATCH = 2, REBATCH = 3 };
    // First the fields the translation reads of every activity, together, those its logic
    // assembly reads first (the file keeps an order of its own).
    std::int32_t beforeActivity = NO_BATCHING;
    std::int32_t afterActivity = NO_BATCHING;
    TIME_UNIT activityTime{"1", TIME_UNIT::MIN};
    std::int32_t interruptActivity = 0;
    std::int32_t statsOn = 1;
    CString inputQueueCap = "999";
    CString outputQueueCap = "0";
    CString activityCost = "0";
    CString hourlyCost = "0";
    CString shiftFile;
    CString subChart;
    std::int32_t simulateSubChart = 1;
    std::int32_t animateSubChart = 1;
    CString text;
    CString accumQuantity;
    CString beforeBatchSize;
    CString afterBatchSize;
    TIME_UNIT maxWaitTime{"", TIME_UNIT::MIN};
    std::int32_t hasInputQueue = 1;
    std::int32_t hasOutputQueue = 0;
    CString mapName;
    // Each entry's owner is this activity.
    LBLIST<MAP_ITEM> mapping;

protected:
    // The copy's mapping entries are copies owned by the copy.
    ACTIVITY_NODE(const ACTIVITY_NODE& other);
};

class STORAGE_NODE : public PLACE_NODE {
public:
    explicit STORAGE_NODE(std::uint32_t hostId) : PLACE_NODE(hostId, ST_STORAGE_NODE) {}
    STORAGE_NODE* AsStorageNode() override { return this; }
    int Accept(VISITOR& visitor) override;
    SYMBOL* MakeCopy() const override { return new STORAGE_NODE(*this); }

    CString capacity = "999";
    // 0 None, 1 FIFO, 2 LIFO.
    std::int32_t queueOrder = 0;
    std::int32_t statsOn = 1;

protected:
    STORAGE_NODE(const STORAGE_NODE&) = default;
};
