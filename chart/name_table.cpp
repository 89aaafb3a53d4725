/*
 * Keeps entries in singly linked chains, one chain for each bucket, newest first. Adding, finding,
 * counting and removing all pick the chain through Hash and then compare names without case, so
 * the hash has to fold case the same way. Duplicates are allowed: a newer entry hides an older one
 * of the same name until it is removed. A lookup that misses here goes on to the parent table,
 * which this table does not own.
 */
#include "chart/name_table.h"

NAME_TABLE::NAME_TABLE(int count, NAME_TABLE* parentTable)
    : parent(parentTable), buckets(static_cast<size_t>(count > 0 ? count : 1), nullptr), bucketCount(count > 0 ? count : 1) {}

NAME_TABLE::~NAME_TABLE() { RemoveAll(); }

// The name must not be null. With 20 buckets "ab" hashes as "AB": 65, then 65 * 16 + 66 = 1106,
// and 1106 % 20 gives bucket 6.
int NAME_TABLE::Hash(const char* name) const {
    std::uint32_t h = 0;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(name); *p; ++p) {
        std::uint32_t c = *p;
        if (c >= 'a' && c <= 'z') c -= 'a' - 'A';
        h = (h << 4) + c;
        // The top four bits are folded into bits 4 to 7 and cleared, so the next shift by four
        // pushes no bits out.
        const std::uint32_t g = h & 0xF0000000u;
        if (g != 0) h ^= g >> 24;
        h &= ~g;
    }
    return static_cast<int>((h & 0xFFFFu) % static_cast<std::uint32_t>(bucketCount));
}

int NAME_TABLE::Add(NAME_ENTRY* entry) {
    if (entry == nullptr || entry->name.IsEmpty()) return 0;
    NAME_ENTRY*& head = buckets[static_cast<size_t>(Hash(entry->name))];
    // Counts each add to an occupied bucket, whether or not the names match.
    if (head != nullptr) ++collisions;
    int found = 0;
    for (NAME_ENTRY* e = head; e != nullptr && !found; e = e->next) {
        if (!e->name.IsEmpty() && e->name.CompareNoCase(entry->name) == 0) found = 1;
    }
    entry->next = head;
    head = entry;
    ++entryCount;
    return found;
}

NAME_ENTRY* NAME_TABLE::Find(const char* name) const {
    if (name == nullptr || *name == '\0') return nullptr;
    for (NAME_ENTRY* e = buckets[static_cast<size_t>(Hash(name))]; e != nullptr; e = e->next) {
        if (e->name.CompareNoCase(name) == 0) return e;
    }
    return parent ? parent->Find(name) : nullptr;
}

int NAME_TABLE::Remove(const char* name) {
    if (name == nullptr || *name == '\0' || entryCount == 0) return 0;
    // link points at the slot that holds the entry, the bucket head or a next field, so unlinking
    // the first entry needs no case of its own.
    for (NAME_ENTRY** link = &buckets[static_cast<size_t>(Hash(name))]; *link != nullptr; link = &(*link)->next) {
        if ((*link)->name.CompareNoCase(name) == 0) {
            NAME_ENTRY* gone = *link;
            *link = gone->next;
            delete gone;
            --entryCount;
            return 1;
        }
    }
    return parent ? parent->Remove(name) : 0;
}

int NAME_TABLE::Count(const char* name) const {
    if (name == nullptr || *name == '\0') return 0;
    int found = 0;
    for (NAME_ENTRY* e = buckets[static_cast<size_t>(Hash(name))]; e != nullptr; e = e->next) {
        if (e->name.CompareNoCase(name) == 0) ++found;
    }
    return found;
}

void NAME_TABLE::RemoveAll() {
    for (NAME_ENTRY*& head : buckets) {
        while (head != nullptr) {
            NAME_ENTRY* gone = head;
            head = gone->next;
            delete gone;
        }
    }
    entryCount = 0;
    collisions = 0;
}
