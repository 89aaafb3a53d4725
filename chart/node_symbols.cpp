/*
 * Copies node symbols and hands each kind to a visitor. Accept passes the object with its own
 * static type, so a caller holding a plain SYMBOL reaches the visitor method for the real kind.
 * Copying goes two ways: CopyFrom overwrites an existing node, while the copy constructor serves
 * MakeCopy and duplicates the owned mapping entries too.
 */
#include "chart/node_symbols.h"

#include "chart/item_list_copy.h"
#include "chart/visitor.h"

void NODE::CopyFrom(const SYMBOL& other) {
    // AsNode is not const, hence the cast; when it answers null the rectangle stays as it was.
    if (NODE* source = const_cast<SYMBOL&>(other).AsNode()) rect = source->rect;
    SYMBOL::CopyFrom(other);
}

int NODE::Accept(VISITOR& visitor) { return visitor.VisitNode(this); }
int LINK_NODE::Accept(VISITOR& visitor) { return visitor.VisitLinkNode(this); }
int ENTITY_NODE::Accept(VISITOR& visitor) { return visitor.VisitEntityNode(this); }
int RESOURCE_NODE::Accept(VISITOR& visitor) { return visitor.VisitResourceNode(this); }
int PLACE_NODE::Accept(VISITOR& visitor) { return visitor.VisitPlaceNode(this); }
int ACTIVITY_NODE::Accept(VISITOR& visitor) { return visitor.VisitActivityNode(this); }
int STORAGE_NODE::Accept(VISITOR& visitor) { return visitor.VisitStorageNode(this); }

// Written by hand because of mapping, so a new field must be added to this list or copies get its
// default value.
ACTIVITY_NODE::ACTIVITY_NODE(const ACTIVITY_NODE& other)
    : PLACE_NODE(other),
      beforeActivity(other.beforeActivity),
      afterActivity(other.afterActivity),
      activityTime(other.activityTime),
      interruptActivity(other.interruptActivity),
      statsOn(other.statsOn),
      inputQueueCap(other.inputQueueCap),
      outputQueueCap(other.outputQueueCap),
      activityCost(other.activityCost),
      hourlyCost(other.hourlyCost),
      shiftFile(other.shiftFile),
      subChart(other.subChart),
      simulateSubChart(other.simulateSubChart),
      animateSubChart(other.animateSubChart),
      text(other.text),
      accumQuantity(other.accumQuantity),
      beforeBatchSize(other.beforeBatchSize),
      afterBatchSize(other.afterBatchSize),
      maxWaitTime(other.maxWaitTime),
      hasInputQueue(other.hasInputQueue),
      hasOutputQueue(other.hasOutputQueue),
      mapName(other.mapName) {
    // mapping starts out empty here, so afterwards it holds just the copies.
    AppendItemCopies(mapping, other.mapping);
    // The copied entries reach the chart through the copy.
    for (std::uint32_t i = 0; i < mapping.GetCount(); ++i) mapping.GetAt(i)->owner = this;
}
