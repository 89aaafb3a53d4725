// MAP_ITEM: one entity name mapping of an activity: the name an entity (or the resource reached
// through a resource connection) takes when it leaves the activity.
#pragma once

#include <cstdint>

#include "platform/cstring.h"

class ACTIVITY_NODE;
class VISITOR;

class MAP_ITEM {
public:
    MAP_ITEM() = default;
    // A mapping of that symbol; the new name defaults to the symbol's name.
    MAP_ITEM(ACTIVITY_NODE* activity, std::int32_t symbolId, std::int32_t throughResource, std::int32_t inForce);
    // A copy takes every field but the owner.
    MAP_ITEM(const MAP_ITEM& other);
    MAP_ITEM& operator=(const MAP_ITEM& other);
    virtual ~MAP_ITEM() = default;

    // The mapped symbol's name; "(No Name)" without an owner, for an unknown symbol or no name.
    CString GetEntityName() const;
    // An enabled entry without a new name takes the entity's name.
    void SetDefaultName();
    // "<entity> -> <new name>", "(no mapping)" for a disabled via-resource entry.
    CString ToString() const;
    // A new default entry (the list's New button).
    MAP_ITEM* Clone() const { return new MAP_ITEM; }
    std::int32_t GetFlag() const { return flag; }
    virtual int Accept(VISITOR& visitor);

    ACTIVITY_NODE* owner = nullptr;
    std::int32_t entityId = 0;
    CString newName;
    std::int32_t viaResource = 0;
    std::int32_t enabled = 1;
    // Attachment mark of the mapping dialog.
    std::int32_t flag = 1;
};

// The entity name shown for a mapping whose symbol has no name or cannot be found.
inline constexpr const char* kNoEntityName = "(No Name)";
