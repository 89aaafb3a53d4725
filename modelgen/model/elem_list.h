// ELEM_LIST: the owning list in which the model keeps its elements and elements keep their
// sub-records; it writes itself to the model file as a 16-bit count and its elements' records.
#pragma once

#include <cstdint>
#include <cstring>

#include "foundation/list_exceptions.h"
#include "foundation/plist.h"
#include "modelgen/model/model_file.h"
#include "modelgen/model/prefetch_lines.h"
#include "modelgen/model/run_arena.h"

template <class T>
class ELEM_LIST {
public:
    ELEM_LIST() = default;
    ELEM_LIST(const ELEM_LIST&) = delete;
    ELEM_LIST& operator=(const ELEM_LIST&) = delete;
    // Elements that hold nothing outside the arena are left to it unvisited: the teardown of a
    // model of ten thousand shapes read every routing and graphic once more only to free nothing.
    ~ELEM_LIST() {
        if (destroyEach) {
            for (std::uint32_t i = 0; i < count; ++i) {
                Prefetch(i + kAhead);
                delete items[i];
            }
        }
        ReleaseArray();
    }

    // The list takes the element over; a null pointer adds nothing and gives -1.
    std::int32_t Add(T* element) {
        if (!element) return -1;
        MakeRoom();
        Note(*element);
        items[count] = element;
        return static_cast<std::int32_t>(count++);
    }
    // Puts the element first; 0, or -1 for a null pointer.
    std::int32_t AddFirst(T* element) {
        if (!element) return -1;
        MakeRoom();
        Note(*element);
        if (count) std::memmove(items + 1, items, count * sizeof(T*));
        items[0] = element;
        ++count;
        return 0;
    }
    // Throws X_LIST_OUTOFBOUNDS beyond the last element.
    T* GetAt(std::uint32_t position) const {
        if (position >= count) throw new X_LIST_OUTOFBOUNDS;
        return items[position];
    }
    std::uint32_t GetCount() const { return count; }
    // Asks for the element at position to be brought into the cache; nothing beyond the last.
    // The elements lie apart in the arena, among the translation's objects, so a walk through a
    // long list waits on each one unless it asks a few ahead.
    [[gnu::always_inline]] void Prefetch(std::uint32_t position) const {
        if (position < count) __builtin_prefetch(items[position]);
    }
    static constexpr std::uint32_t kAhead = 4;
    // The same for the first few: an owner asks for its sub-records before writing its own.
    [[gnu::always_inline]] void PrefetchFirst() const {
        for (std::uint32_t i = 0; i < count && i < kNearSlots; ++i) __builtin_prefetch(items[i]);
    }
    // A long list's write asks ahead in three steps, each reading only what the one before
    // brought in: the lines of an element kLinesAhead on, its parts at kPartsAhead, their parts
    // at kPartsOfPartsAhead, for a list whose elements have parts of parts (deep). Elements
    // are taken to be at most kElementBytes. Asking further ahead was measured slower: the
    // lines asked for early are not there when needed.
    [[gnu::always_inline]] void PrefetchForWrite(std::uint32_t position, bool deep) const {
        if (position + kLinesAhead < count) tv::PrefetchLines(items[position + kLinesAhead], kElementBytes);
        if (position + kPartsAhead < count) items[position + kPartsAhead]->PrefetchParts(1);
        if (deep && position + kPartsOfPartsAhead < count) items[position + kPartsOfPartsAhead]->PrefetchParts(2);
    }
    static constexpr std::uint32_t kLinesAhead = 4;
    static constexpr std::uint32_t kPartsAhead = 2;
    static constexpr std::uint32_t kPartsOfPartsAhead = 1;
    static constexpr std::size_t kElementBytes = 192;
    // An owner's few sub-records: the lines of each, of bytes each.
    [[gnu::always_inline]] void PrefetchNear(std::size_t bytes) const {
        for (std::uint32_t i = 0; i < count && i < kNearSlots; ++i) tv::PrefetchLines(items[i], bytes);
    }
    // The same, their parts at depth.
    [[gnu::always_inline]] void PrefetchNearParts(int depth) const {
        for (std::uint32_t i = 0; i < count && i < kNearSlots; ++i) items[i]->PrefetchParts(depth);
    }
    // Slots held; there is always one to spare.
    std::uint32_t GetCapacity() const { return capacity; }

    // The count (refused when it does not fit 16 bits), then each record in list order.
    void Write(MODEL_FILE& file) const {
        file.WriteCount(count, "elements in one list");
        WriteEach(file);
    }
    // The count as Write puts it: an owner puts it in its own block.
    std::uint16_t CheckedCount() const {
        return static_cast<std::uint16_t>(MODEL_FILE::CheckCount(count, "elements in one list"));
    }
    // Each record in list order, without the count.
    void WriteEach(MODEL_FILE& file) const {
        for (std::uint32_t i = 0; i < count; ++i) {
            Prefetch(i + kAhead);
            items[i]->Write(file);
        }
    }

private:
    // A location's graphics and a process's routings are one to three: they stay in the list.
    static constexpr std::uint32_t kNearSlots = 3;

    // Kinds that cannot tell are destroyed.
    void Note(const T& element) {
        if (destroyEach) return;
        if constexpr (requires { element.FreedWithArena(); }) {
            if (!element.FreedWithArena()) destroyEach = true;
        } else {
            destroyEach = true;
        }
    }

    void MakeRoom() {
        if (count + 1 >= capacity) Grow();
    }
    // Doubling: a model's lists reach tens of thousands of elements, and growing by a tenth
    // copied (and freed) the whole array a hundred times on the way. Out of line: an element
    // is added with few registers to save.
    [[gnu::noinline]] void Grow() {
        std::uint64_t grown = 2 * static_cast<std::uint64_t>(capacity);
        const std::uint32_t least = ComputeListCapacity(count + 1, capacity);
        if (grown < least) grown = least;
        const std::uint32_t size = grown > UINT32_MAX ? UINT32_MAX : static_cast<std::uint32_t>(grown);
        T** fresh;
        if (tv::RunArena* arena = arenaDepth ? tv::RunArena::AtDepth(arenaDepth) : nullptr) {
            if (static_cast<std::uint64_t>(size) > SIZE_MAX / sizeof(T*)) throw new X_LIST_NOMEM;
            // Only the slots before count are ever read.
            fresh = static_cast<T**>(arena->Allocate(size * sizeof(T*)));
        } else {
            fresh = tv::detail::AllocatePointerSlots<T>(size);
        }
        if (count) std::memcpy(fresh, items, count * sizeof(T*));
        ReleaseArray();
        items = fresh;
        capacity = size;
    }

    void ReleaseArray() noexcept {
        if (items == inPlace) return;
        if (arenaDepth) {
            tv::RunArena::Discard(items, capacity * sizeof(T*));
        } else {
            delete[] items;
        }
        items = inPlace;
        capacity = kNearSlots;
    }

    T** items = inPlace;
    std::uint32_t count = 0;
    std::uint32_t capacity = kNearSlots;
    // The arena the list was made in (see RunArena::AtDepth), 0 for none.
    std::uint8_t arenaDepth = tv::RunArena::CurrentDepth();
    // Where freed pieces are marked, every element is deleted, so that a later use is caught.
    bool destroyEach = tv::RunArena::kMarksDiscarded || !arenaDepth;
    T* inPlace[kNearSlots];
};
