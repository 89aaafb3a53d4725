// A chained hash table of names compared without regard to case (ASCII), such as the names of a
// chart's variables and attributes. The table owns its entries.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/cstring.h"

class NAME_ENTRY {
public:
    explicit NAME_ENTRY(const char* text) : name(text), next(nullptr) {}

    CString name;
    NAME_ENTRY* next;
};

class NAME_TABLE {
public:
    // At least one bucket is made whatever count is given.
    explicit NAME_TABLE(int bucketCount = 20, NAME_TABLE* parent = nullptr);
    ~NAME_TABLE();
    NAME_TABLE(const NAME_TABLE&) = delete;
    NAME_TABLE& operator=(const NAME_TABLE&) = delete;

    // Links the entry at the head of its bucket and takes it over; answers 1 when the name was
    // there already. A null entry or one without a name is refused (0) and stays the caller's.
    int Add(NAME_ENTRY* entry);
    // The newest entry of that name here, else in the parent; null for an empty name.
    NAME_ENTRY* Find(const char* name) const;
    // Deletes the newest entry of that name here, else in the parent; 1 when one was removed.
    int Remove(const char* name);
    void RemoveAll();
    // How many entries of that name this table holds (the parent is not asked); 0 for an empty name.
    int Count(const char* name) const;

    // The bucket of a name: the ELF hash of the upper-cased name.
    int Hash(const char* name) const;

    int GetEntryCount() const { return entryCount; }
    int GetCollisions() const { return collisions; }
    int GetBucketCount() const { return bucketCount; }
    NAME_TABLE* GetParent() const { return parent; }

private:
    NAME_TABLE* parent;
    std::vector<NAME_ENTRY*> buckets;
    int bucketCount;
    int entryCount = 0;
    int collisions = 0;
};
