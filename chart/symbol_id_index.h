// SymbolIdIndex: the chart's index from a symbol id to its symbol. One array of slots, each an
// id beside its symbol, found by open addressing: a lookup reads one slot, mostly, where a node
// per entry cost a cache miss for the bucket and another for the node, and the translation of a
// large chart looks ids up tens of thousands of times.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class SYMBOL;

class SymbolIdIndex {
public:
    // The symbol of the id, or null.
    SYMBOL* Find(std::uint32_t id) const {
        if (slots.empty()) return nullptr;
        for (std::size_t at = Home(id);; at = Next(at)) {
            const Slot& slot = slots[at];
            if (!slot.symbol) return nullptr;
            if (slot.id == id) return slot.symbol;
        }
    }

    // Enters the symbol unless the id is there already (the one there stays). A null symbol
    // enters nothing.
    void Insert(std::uint32_t id, SYMBOL* symbol) {
        if (!symbol) return;
        if (2 * (count + 1) > slots.size()) Resize(slots.empty() ? 64 : 2 * slots.size());
        Slot* slot = SlotFor(id);
        if (slot->symbol) return;
        *slot = {id, symbol};
        ++count;
    }

    // The id now finds the symbol, entered or not before; null takes the id out.
    void Assign(std::uint32_t id, SYMBOL* symbol) {
        if (!symbol) {
            Erase(id);
            return;
        }
        Insert(id, symbol);
        SlotFor(id)->symbol = symbol;
    }

    // Takes the id out; nothing when it is not there.
    void Erase(std::uint32_t id) {
        if (slots.empty()) return;
        std::size_t hole = SlotFor(id) - slots.data();
        if (!slots[hole].symbol) return;
        slots[hole] = Slot{};
        --count;
        // The entries after the hole that would no longer be reached move back into it.
        for (std::size_t at = Next(hole); slots[at].symbol; at = Next(at)) {
            const std::size_t home = Home(slots[at].id);
            // It moves unless its home lies after the hole, up to where it stands (cyclically).
            const bool movesBack = hole <= at ? (home <= hole || home > at) : (home <= hole && home > at);
            if (!movesBack) continue;
            slots[hole] = slots[at];
            slots[at] = Slot{};
            hole = at;
        }
    }

    // Room for n entries without growing.
    void Reserve(std::size_t n) {
        std::size_t size = slots.empty() ? 64 : slots.size();
        while (size < 2 * n) size *= 2;
        if (size > slots.size()) Resize(size);
    }

    void Clear() {
        slots.assign(slots.size(), Slot{});
        count = 0;
    }

    std::size_t Count() const { return count; }

private:
    struct Slot {
        std::uint32_t id = 0;
        SYMBOL* symbol = nullptr;  // null: a free slot
    };

    // Chart ids run 1, 2, 3, ...: an id below the table's size is its own slot, so neighbours
    // share cache lines as the passes walk the chart, and the bits above the size are spread
    // over the slots, so ids alike in their low bits do not crowd one run of slots.
    std::size_t Home(std::uint32_t id) const {
        const std::uint32_t high = bits < 32 ? id >> bits : 0;
        return (id + high * 2654435769u) & mask;
    }
    std::size_t Next(std::size_t at) const { return (at + 1) & mask; }

    // The slot of the id, or the free slot where it would go.
    Slot* SlotFor(std::uint32_t id) {
        for (std::size_t at = Home(id);; at = Next(at)) {
            Slot& slot = slots[at];
            if (!slot.symbol || slot.id == id) return &slot;
        }
    }

    void Resize(std::size_t size) {
        std::vector<Slot> old(size);
        old.swap(slots);
        mask = size - 1;
        bits = 0;
        while ((std::size_t{1} << bits) < size) ++bits;
        count = 0;
        for (const Slot& slot : old) {
            if (slot.symbol) Insert(slot.id, slot.symbol);
        }
    }

    std::vector<Slot> slots;  // a power of two, at most half in use
    std::size_t count = 0;
    std::size_t mask = 0;
    unsigned bits = 0;  // log2 of the slot count
};
