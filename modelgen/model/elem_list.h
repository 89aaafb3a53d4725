// ELEM_LIST: the owning list in which the model keeps its elements and elements keep their
// sub-records; it writes itself to the model file as a 16-bit count and its elements' records.
#pragma once

#include <cstdint>
#include <cstring>

#include "foundation/plist.h"
#include "modelgen/model/model_file.h"
#include "modelgen/model/run_arena.h"

template <class T>
class ELEM_LIST {
public:
    ELEM_LIST() = default;
    ELEM_LIST(const ELEM_LIST&) = delete;
    ELEM_LIST& operator=(const ELEM_LIST&) = delete;
    // An array from the arena is left to it; the elements are deleted all the same.
    virtual ~ELEM_LIST() {
        if (!arena) return;
        for (std::uint32_t i = 0; i < elements.count; ++i) {
            T* element = elements.items[i];
            elements.items[i] = nullptr;
            delete element;
        }
        tv::RunArena::Discard(elements.items, elements.capacity * sizeof(T*));
        elements.items = nullptr;
        elements.count = 0;
        elements.capacity = 0;
    }

    // The list takes the element over; a null pointer adds nothing and gives -1.
    std::int32_t Add(T* element) {
        if (element) MakeRoom();
        return elements.Add(element);
    }
    // Puts the element first; 0, or -1 for a null pointer.
    std::int32_t AddFirst(T* element) {
        if (element) MakeRoom();
        return elements.InsertAt(element, 0);
    }
    T* GetAt(std::uint32_t position) const { return elements.GetAt(position); }
    std::uint32_t GetCount() const { return elements.GetCount(); }

    // The count (refused when it does not fit 16 bits), then each record in list order.
    void Write(MODEL_FILE& file) const {
        file.WriteCount(elements.GetCount(), "elements in one list");
        for (std::uint32_t i = 0; i < elements.GetCount(); ++i) elements.GetAt(i)->Write(file);
    }

    // Read it, never change it but through the list: a list made while an arena is open keeps
    // its array there, which the array's own growth and emptying would hand to the heap.
    PLIST<T> elements;

private:
    // Doubling: a model's lists reach tens of thousands of elements, and growing by a tenth
    // copied (and freed) the whole array a hundred times on the way.
    void MakeRoom() {
        if (elements.count + 1 < elements.capacity) return;
        std::uint64_t grown = 2 * static_cast<std::uint64_t>(elements.capacity);
        const std::uint32_t least = ComputeListCapacity(elements.count + 1, elements.capacity);
        if (grown < least) grown = least;
        const std::uint32_t capacity = grown > UINT32_MAX ? UINT32_MAX : static_cast<std::uint32_t>(grown);
        if (!arena) {
            elements.SetCapacity(capacity);
            return;
        }
        if (static_cast<std::uint64_t>(capacity) > SIZE_MAX / sizeof(T*)) throw new X_LIST_NOMEM;
        auto** fresh = static_cast<T**>(arena->Allocate(capacity * sizeof(T*)));
        std::memset(fresh, 0, capacity * sizeof(T*));
        if (elements.count) std::memcpy(fresh, elements.items, elements.count * sizeof(T*));
        tv::RunArena::Discard(elements.items, elements.capacity * sizeof(T*));
        elements.items = fresh;
        elements.capacity = capacity;
    }

    tv::RunArena* arena = tv::RunArena::Current();
};
