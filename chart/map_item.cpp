/*
 * Describes how an entity is renamed on leaving an activity, looking up the present name through
 * the owning activity by symbol id. The lookup never fails outwardly: a missing owner, symbol or
 * name becomes kNoEntityName, which SetDefaultName refuses to store as a new name.
 */
#include "chart/map_item.h"

#include "chart/chart_exceptions.h"
#include "chart/node_symbols.h"
#include "foundation/list_exceptions.h"
#include "chart/visitor.h"

MAP_ITEM::MAP_ITEM(ACTIVITY_NODE* activity, std::int32_t symbolId, std::int32_t throughResource, std::int32_t inForce)
    : owner(activity), entityId(symbolId), viaResource(throughResource), enabled(inForce), flag(1) {
    SetDefaultName();
}

// With no owner, the copy reports "(No Name)" until its owner is set.
MAP_ITEM::MAP_ITEM(const MAP_ITEM& other)
    : owner(nullptr),
      entityId(other.entityId),
      newName(other.newName),
      viaResource(other.viaResource),
      enabled(other.enabled),
      flag(other.flag) {}

// The target keeps its own owner, so its entityId is then looked up in that activity.
MAP_ITEM& MAP_ITEM::operator=(const MAP_ITEM& other) {
    entityId = other.entityId;
    newName = other.newName;
    viaResource = other.viaResource;
    enabled = other.enabled;
    flag = other.flag;
    return *this;
}

CString MAP_ITEM::GetEntityName() const {
    if (owner == nullptr) return kNoEntityName;
    try {
        const CString found = owner->FindSymbol(static_cast<std::uint32_t>(entityId))->name;
        return found.IsEmpty() ? CString(kNoEntityName) : found;
    } catch (const xChartBase&) {
        // An unknown symbol shows as unnamed; the mapping dialog lets the user mend it.
    } catch (X_BASE* listError) {
        // This error family is thrown by pointer, unlike xChartBase, so it is deleted here.
        delete listError;
    }
    return kNoEntityName;
}

void MAP_ITEM::SetDefaultName() {
    if (!newName.IsEmpty() || !enabled) return;
    const CString entity = GetEntityName();
    if (entity != kNoEntityName) newName = entity;
}

CString MAP_ITEM::ToString() const {
    return GetEntityName() + " -> " + ((viaResource && !enabled) ? CString("(no mapping)") : newName);
}

int MAP_ITEM::Accept(VISITOR& visitor) { return visitor.VisitMapItem(this); }
