// The exchange records of the four node kinds (tables Activity, Entity, Resource, Storage),
// matched to the chart's nodes by name. A node's name belongs to its General section, so with
// General clear a record carries no name.
#pragma once

#include <cstdint>

#include "exchange/sinfo.h"
#include "platform/cstring.h"

class ACTIVITY_NODE;
class ENTITY_NODE;
class ExportFilter;
class RESOURCE_NODE;
class STORAGE_NODE;

// A record with two roles: one tied to a node, with flags from the filter, and one holding a
// loaded row, with a null node and all flags at 1. The values of the second are copied into the
// first before UpdateSymbol.
class SActivityInfo : public SInfo {
public:
    SActivityInfo(ACTIVITY_NODE* node, const ExportFilter* filter);
    // In the table's column order (ShiftFile before InterruptActivity); the capacities are
    // normalised.
    SActivityInfo(const CString& name, const CString& capacity, const CString& activityTime, const CString& timeUnits,
                  const CString& inputQueueCap, const CString& outputQueueCap, const CString& beforeActivity,
                  const CString& afterActivity, const CString& actionLogic, const CString& activityCost,
                  const CString& hourlyCost, const CString& shiftFile, std::int32_t interruptActivity,
                  const CString& subChart, std::int32_t simulateSubChart);

    // Yields 0 only when the filter cleared all six sections; a record made from a loaded row
    // always yields 1.
    int HasData() const override { return generalOn || batchingOn || actionLogicOn || costOn || shiftOn || submodelOn; }
    void UpdateSymbol() override;
    // Compares names alone, so with General off this record's name is empty and equals only
    // another empty name.
    bool Matches(const SActivityInfo& loaded) const { return name == loaded.name; }
    void CopyValues(const SActivityInfo& loaded);

    // Points at a node of the chart, which this class does not delete; null in a record built from
    // a loaded row.
    ACTIVITY_NODE* activity = nullptr;
    // The initial 1 matters for loaded rows, whose constructor does not set the flags.
    std::int32_t generalOn = 1, batchingOn = 1, actionLogicOn = 1, costOn = 1, shiftOn = 1, submodelOn = 1;
    CString name, capacity, activityTime, timeUnits, inputQueueCap, outputQueueCap;
    CString beforeActivity, afterActivity;
    CString actionLogic;
    CString activityCost, hourlyCost;
    // Declared before shiftFile, although the constructor takes them the other way round; members
    // are initialised in the order of declaration.
    std::int32_t interruptActivity = 0;
    CString shiftFile, subChart;
    std::int32_t simulateSubChart = 0;
};

// Works in the same two roles as SActivityInfo, with two sections: the name and statistics word,
// and the costs.
class SEntityInfo : public SInfo {
public:
    SEntityInfo(ENTITY_NODE* node, const ExportFilter* filter);
    SEntityInfo(const CString& name, const CString& statistics, const CString& initialCost, const CString& waitingCost);

    int HasData() const override { return generalOn || costOn; }
    void UpdateSymbol() override;
    bool Matches(const SEntityInfo& loaded) const { return name == loaded.name; }
    void CopyValues(const SEntityInfo& loaded);

    std::int32_t generalOn = 1, costOn = 1;
    ENTITY_NODE* entity = nullptr;
    CString name, statistics;
    // These start as "0", not empty, so a node's record without the Cost section still holds
    // numbers; the loaded constructor replaces both.
    CString initialCost = "0", waitingCost = "0";
};

// The quantity and costs are held as texts, so their wording passes between table and node without
// a conversion to a number and back.
class SResourceInfo : public SInfo {
public:
    SResourceInfo(RESOURCE_NODE* node, const ExportFilter* filter);
    // The quantity is normalised.
    SResourceInfo(const CString& name, const CString& quantity, const CString& availType, const CString& percentage,
                  const CString& timeBetween, const CString& timeBetweenUnits, const CString& interruptionTime,
                  const CString& interruptionTimeUnits, const CString& hourlyCost, const CString& costPerUse,
                  const CString& shiftFile, std::int32_t interruptActivity);

    // One section is enough: a filter with only Shift set still yields 1.
    int HasData() const override { return generalOn || availabilityOn || costOn || shiftOn; }
    void UpdateSymbol() override;
    bool Matches(const SResourceInfo& loaded) const { return name == loaded.name; }
    void CopyValues(const SResourceInfo& loaded);

    std::int32_t generalOn = 1, availabilityOn = 1, costOn = 1, shiftOn = 1;
    RESOURCE_NODE* resource = nullptr;
    CString name, quantity;
    CString availType, percentage, timeBetween, timeBetweenUnits, interruptionTime, interruptionTimeUnits;
    CString hourlyCost, costPerUse;
    // Belongs to the Shift section along with interruptActivity.
    CString shiftFile;
    std::int32_t interruptActivity = 0;
};

// The smallest set of sections with logic: General and Action Logic, with no costs or shift.
class SStorageInfo : public SInfo {
public:
    SStorageInfo(STORAGE_NODE* node, const ExportFilter* filter);
    // The capacity is normalised.
    SStorageInfo(const CString& name, const CString& capacity, const CString& queOrder, const CString& actionLogic);

    int HasData() const override { return generalOn || actionLogicOn; }
    void UpdateSymbol() override;
    bool Matches(const SStorageInfo& loaded) const { return name == loaded.name; }
    // The General columns always, the action logic when its flag is set.
    void CopyValues(const SStorageInfo& loaded);

    std::int32_t generalOn = 1, actionLogicOn = 1;
    // Null for a loaded row, so UpdateSymbol applies only to the record made from a node.
    STORAGE_NODE* storage = nullptr;
    CString name, capacity, queOrder;
    CString actionLogic;
};
