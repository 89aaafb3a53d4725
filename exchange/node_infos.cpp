/*
 * Carries the properties of activity, entity, resource and storage nodes between the chart and the
 * exchange tables. A record is built either from a node and the export filter, or from the column
 * values of a loaded row. For an import the two meet: Matches pairs them by name, CopyValues moves
 * the loaded values into the node's record, and UpdateSymbol writes that record to the node. The
 * section flags taken from the filter decide which groups of fields take part, and coded node
 * values such as time units are held as words in the record and become codes again only in
 * UpdateSymbol.
 */
#include "exchange/node_infos.h"

#include "chart/node_symbols.h"
#include "exchange/export_filter.h"

using tv::exchange::kBatchingWords;
using tv::exchange::kStatisticsWords;
using tv::exchange::kAvailTypeWords;
using tv::exchange::kQueueOrderWords;
using tv::exchange::CodeOf;
using tv::exchange::EnumWord;
using tv::exchange::kTimeUnitWords;
using tv::exchange::Require;
using tv::exchange::WordOf;

// The filter is read only here: its answers are kept in the flags, which CopyValues and
// UpdateSymbol test later, so changing the filter afterwards does not affect this record. The
// filter must not be null, and the node must stay alive until UpdateSymbol has run. Fields of a
// section that is off keep their initial values, so an empty text here can mean "not selected" as
// well as "empty in the node".
SActivityInfo::SActivityInfo(ACTIVITY_NODE* node, const ExportFilter* filter)
    : activity(node),
      generalOn(filter->GetActivityGeneral()),
      batchingOn(filter->GetActivityBatching()),
      actionLogicOn(filter->GetActivityActionLogic()),
      costOn(filter->GetActivityCost()),
      shiftOn(filter->GetActivityShift()),
      submodelOn(filter->GetActivitySubmodel()) {
    if (generalOn) {
        name = node->name;
        capacity = node->capacity;
        activityTime = node->activityTime.value;
        // A time is split into two columns, the value as text and the unit as a word; UpdateSymbol
        // joins them again in the node.
        timeUnits = WordOf(node->activityTime.unit, kTimeUnitWords);
        inputQueueCap = node->inputQueueCap;
        outputQueueCap = node->outputQueueCap;
    }
    if (batchingOn) {
        beforeActivity = WordOf(node->beforeActivity, kBatchingWords);
        afterActivity = WordOf(node->afterActivity, kBatchingWords);
    }
    if (actionLogicOn) actionLogic = node->logic;
    if (costOn) {
        activityCost = node->activityCost;
        hourlyCost = node->hourlyCost;
    }
    if (shiftOn) {
        shiftFile = node->shiftFile;
        interruptActivity = node->interruptActivity;
    }
    if (submodelOn) {
        subChart = node->subChart;
        simulateSubChart = node->simulateSubChart;
    }
}

// Builds the record of a loaded row. No node is attached and the flags keep their initial 1, so
// the record serves as the source for CopyValues, while the choice of sections rests with the
// record being copied into. Nearly all parameters are of one type, so two swapped arguments would
// compile and put values in the wrong columns.
SActivityInfo::SActivityInfo(const CString& nameText, const CString& capacityText, const CString& activityTimeText,
                             const CString& timeUnitsText, const CString& inputQueueCapText,
                             const CString& outputQueueCapText, const CString& beforeText, const CString& afterText,
                             const CString& logicText, const CString& activityCostText, const CString& hourlyCostText,
                             const CString& shiftFileText, std::int32_t interrupt, const CString& subChartText,
                             std::int32_t simulate)
    : name(nameText),
      capacity(capacityText),
      activityTime(activityTimeText),
      timeUnits(timeUnitsText),
      inputQueueCap(inputQueueCapText),
      outputQueueCap(outputQueueCapText),
      beforeActivity(beforeText),
      afterActivity(afterText),
      actionLogic(logicText),
      activityCost(activityCostText),
      hourlyCost(hourlyCostText),
      interruptActivity(interrupt),
      shiftFile(shiftFileText),
      subChart(subChartText),
      simulateSubChart(simulate) {
    // The members are normalised, not the constant parameters, and this happens before CopyValues
    // can pass the texts on to a node's record. The times and costs are kept as they were loaded.
    NormalizeIntegerText(capacity);
    NormalizeIntegerText(inputQueueCap);
    NormalizeIntegerText(outputQueueCap);
}

// Writes to the node only the sections that are on. With General and Cost set and the rest clear,
// the name, capacity, time, queue capacities and the two costs are replaced, while batching,
// logic, shift and submodel values in the node stay as they are. The pointer goes through Require
// before the first assignment, so a record built from a loaded row is not meant to be used here.
void SActivityInfo::UpdateSymbol() {
    ACTIVITY_NODE* node = Require(activity, "SActivityInfo::UpdateSymbolNo() No Activity Node SYMBOL to update!");
    if (generalOn) {
        node->name = name;
        node->capacity = capacity;
        node->activityTime.value = activityTime;
        // The third argument for activity time units is MIN, while the resource times below use
        // SEC; the two kinds must not share one value.
        node->activityTime.unit = CodeOf(timeUnits, kTimeUnitWords, TIME_UNIT::MIN);
        node->inputQueueCap = inputQueueCap;
        node->outputQueueCap = outputQueueCap;
    }
    if (batchingOn) {
        node->beforeActivity = CodeOf(beforeActivity, kBatchingWords, 0);
        node->afterActivity = CodeOf(afterActivity, kBatchingWords, 0);
    }
    if (actionLogicOn) node->logic = actionLogic;
    if (costOn) {
        node->activityCost = activityCost;
        node->hourlyCost = hourlyCost;
    }
    if (shiftOn) {
        node->shiftFile = shiftFile;
        node->interruptActivity = interruptActivity;
    }
    if (submodelOn) {
        node->subChart = subChart;
        node->simulateSubChart = simulateSubChart;
    }
}

// Called on the node's record with the loaded one as argument, and the flags tested are this
// record's own: the loaded record has them all at 1, so testing those would let every section
// through. The node pointer and the flags are not copied, which keeps this record tied to its
// node. Nothing reaches the chart until UpdateSymbol runs.
void SActivityInfo::CopyValues(const SActivityInfo& loaded) {
    if (generalOn) {
        name = loaded.name;
        capacity = loaded.capacity;
        activityTime = loaded.activityTime;
        timeUnits = loaded.timeUnits;
        inputQueueCap = loaded.inputQueueCap;
        outputQueueCap = loaded.outputQueueCap;
    }
    if (batchingOn) {
        beforeActivity = loaded.beforeActivity;
        afterActivity = loaded.afterActivity;
    }
    if (actionLogicOn) actionLogic = loaded.actionLogic;
    if (costOn) {
        activityCost = loaded.activityCost;
        hourlyCost = loaded.hourlyCost;
    }
    if (shiftOn) {
        shiftFile = loaded.shiftFile;
        interruptActivity = loaded.interruptActivity;
    }
    if (submodelOn) {
        subChart = loaded.subChart;
        simulateSubChart = loaded.simulateSubChart;
    }
}

// With Cost off, the two costs keep their initial "0" instead of the node's values; the flag keeps
// that "0" from being written back.
SEntityInfo::SEntityInfo(ENTITY_NODE* node, const ExportFilter* filter)
    : generalOn(filter->GetEntityGeneral()), costOn(filter->GetEntityCost()), entity(node) {
    if (generalOn) {
        name = node->name;
        // The level becomes a word of kStatisticsWords, and UpdateSymbol must use the same table
        // to get the code back.
        statistics = WordOf(node->statistics, kStatisticsWords);
    }
    if (costOn) {
        initialCost = node->initialCost;
        waitingCost = node->waitingCost;
    }
}

// No text is normalised for an entity: its two numeric columns are costs, which are kept as loaded
// in the other records too.
SEntityInfo::SEntityInfo(const CString& nameText, const CString& statisticsText, const CString& initialCostText,
                         const CString& waitingCostText)
    : name(nameText), statistics(statisticsText), initialCost(initialCostText), waitingCost(waitingCostText) {}

// A section that is off leaves its two node fields alone, so an import of costs alone changes
// neither the name nor the statistics level.
void SEntityInfo::UpdateSymbol() {
    ENTITY_NODE* node = Require(entity, "SEntityInfo::UpdateSymbol() No Entity Node SYBMOL to update!");
    if (generalOn) {
        node->name = name;
        node->statistics = CodeOf(statistics, kStatisticsWords, 1);
    }
    if (costOn) {
        node->initialCost = initialCost;
        node->waitingCost = waitingCost;
    }
}

// Each section tested here must be the one UpdateSymbol tests for the same fields; a field copied
// but not written there would be lost without any error.
void SEntityInfo::CopyValues(const SEntityInfo& loaded) {
    if (generalOn) {
        name = loaded.name;
        statistics = loaded.statistics;
    }
    if (costOn) {
        initialCost = loaded.initialCost;
        waitingCost = loaded.waitingCost;
    }
}

// Two times are held here, each as a value and a unit word, and both belong to the Availability
// section together with the type and the percentage. A new availability field has to be added in
// this constructor, in CopyValues and in UpdateSymbol under the same flag.
SResourceInfo::SResourceInfo(RESOURCE_NODE* node, const ExportFilter* filter)
    : generalOn(filter->GetResourceGeneral()),
      availabilityOn(filter->GetResourceAvailability()),
      costOn(filter->GetResourceCost()),
      shiftOn(filter->GetResourceShift()),
      resource(node) {
    if (generalOn) {
        name = node->name;
        quantity = node->quantity;
    }
    if (availabilityOn) {
        availType = WordOf(node->availType, kAvailTypeWords);
        percentage = node->percentage;
        timeBetween = node->timeBetween.value;
        timeBetweenUnits = WordOf(node->timeBetween.unit, kTimeUnitWords);
        interruptionTime = node->interruptionTime.value;
        interruptionTimeUnits = WordOf(node->interruptionTime.unit, kTimeUnitWords);
    }
    if (costOn) {
        hourlyCost = node->hourlyCost;
        costPerUse = node->costPerUse;
    }
    if (shiftOn) {
        shiftFile = node->shiftFile;
        interruptActivity = node->interruptActivity;
    }
}

// The parameters alternate between values and their units, so each unit must follow its own time.
// As with activities, the record has no node and is only a source of values.
SResourceInfo::SResourceInfo(const CString& nameText, const CString& quantityText, const CString& availTypeText,
                             const CString& percentageText, const CString& timeBetweenText,
                             const CString& timeBetweenUnitsText, const CString& interruptionTimeText,
                             const CString& interruptionTimeUnitsText, const CString& hourlyCostText,
                             const CString& costPerUseText, const CString& shiftFileText, std::int32_t interrupt)
    : name(nameText),
      quantity(quantityText),
      availType(availTypeText),
      percentage(percentageText),
      timeBetween(timeBetweenText),
      timeBetweenUnits(timeBetweenUnitsText),
      interruptionTime(interruptionTimeText),
      interruptionTimeUnits(interruptionTimeUnitsText),
      hourlyCost(hourlyCostText),
      costPerUse(costPerUseText),
      shiftFile(shiftFileText),
      interruptActivity(interrupt) {
    // Only the quantity is normalised; the percentage, times and costs go on as the texts that
    // were loaded.
    NormalizeIntegerText(quantity);
}

void SResourceInfo::UpdateSymbol() {
    RESOURCE_NODE* node = Require(resource, "SResourceInfo::UpdateSymbol() No Resource Node SYBMOL to update!");
    if (generalOn) {
        node->name = name;
        node->quantity = quantity;
    }
    // The five availability properties are written as one group, so a type never arrives in the
    // node without the percentage and times that came with it in the record.
    if (availabilityOn) {
        node->availType = CodeOf(availType, kAvailTypeWords, 0);
        node->percentage = percentage;
        node->timeBetween.value = timeBetween;
        node->timeBetween.unit = CodeOf(timeBetweenUnits, kTimeUnitWords, TIME_UNIT::SEC);
        node->interruptionTime.value = interruptionTime;
        node->interruptionTime.unit = CodeOf(interruptionTimeUnits, kTimeUnitWords, TIME_UNIT::SEC);
    }
    if (costOn) {
        node->hourlyCost = hourlyCost;
        node->costPerUse = costPerUse;
    }
    if (shiftOn) {
        node->shiftFile = shiftFile;
        node->interruptActivity = interruptActivity;
    }
}

// The interruption flag moves with the shift file under shiftOn, as it does for activities; it is
// a number and needs no word table.
void SResourceInfo::CopyValues(const SResourceInfo& loaded) {
    if (generalOn) {
        name = loaded.name;
        quantity = loaded.quantity;
    }
    if (availabilityOn) {
        availType = loaded.availType;
        percentage = loaded.percentage;
        timeBetween = loaded.timeBetween;
        timeBetweenUnits = loaded.timeBetweenUnits;
        interruptionTime = loaded.interruptionTime;
        interruptionTimeUnits = loaded.interruptionTimeUnits;
    }
    if (costOn) {
        hourlyCost = loaded.hourlyCost;
        costPerUse = loaded.costPerUse;
    }
    if (shiftOn) {
        shiftFile = loaded.shiftFile;
        interruptActivity = loaded.interruptActivity;
    }
}

// The queue order is the one coded value of a storage record; capacity and logic are taken as
// texts.
SStorageInfo::SStorageInfo(STORAGE_NODE* node, const ExportFilter* filter)
    : generalOn(filter->GetStorageGeneral()), actionLogicOn(filter->GetStorageActionLogic()), storage(node) {
    if (generalOn) {
        name = node->name;
        capacity = node->capacity;
        queOrder = WordOf(node->queueOrder, kQueueOrderWords);
    }
    if (actionLogicOn) actionLogic = node->logic;
}

SStorageInfo::SStorageInfo(const CString& nameText, const CString& capacityText, const CString& queOrderText,
                           const CString& logicText)
    : name(nameText), capacity(capacityText), queOrder(queOrderText), actionLogic(logicText) {
    // Normalised here so that CopyValues passes on the same form of capacity as activity records
    // do.
    NormalizeIntegerText(capacity);
}

// CopyValues fills the General columns whatever the flag says, so the test of generalOn below is
// what keeps those values out of the node when that section is off.
void SStorageInfo::UpdateSymbol() {
    STORAGE_NODE* node = Require(storage, "SStorageInfo::UpdateSymbol() No Storage Node SYBMOL to update!");
    if (generalOn) {
        node->name = name;
        node->capacity = capacity;
        node->queueOrder = CodeOf(queOrder, kQueueOrderWords, 0);
    }
    if (actionLogicOn) node->logic = actionLogic;
}

void SStorageInfo::CopyValues(const SStorageInfo& loaded) {
    name = loaded.name;
    capacity = loaded.capacity;
    queOrder = loaded.queOrder;
    if (actionLogicOn) actionLogic = loaded.actionLogic;
}
