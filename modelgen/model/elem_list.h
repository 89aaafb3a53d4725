// ELEM_LIST: the owning list in which the model keeps its elements and elements keep their
// sub-records; it writes itself to the model file as a 16-bit count and its elements' records.
#pragma once

#include <cstdint>

#include "foundation/plist.h"
#include "modelgen/model/model_file.h"

template <class T>
class ELEM_LIST {
public:
    ELEM_LIST() = default;
    ELEM_LIST(const ELEM_LIST&) = delete;
    ELEM_LIST& operator=(const ELEM_LIST&) = delete;
    virtual ~ELEM_LIST() = default;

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

    PLIST<T> elements;

private:
    // Doubling: a model's lists reach tens of thousands of elements, and growing by a tenth
    // copied (and freed) the whole array a hundred times on the way.
    void MakeRoom() {
        if (elements.count + 1 < elements.capacity) return;
        std::uint64_t grown = 2 * static_cast<std::uint64_t>(elements.capacity);
        const std::uint32_t least = ComputeListCapacity(elements.count + 1, elements.capacity);
        if (grown < least) grown = least;
        elements.SetCapacity(grown > UINT32_MAX ? UINT32_MAX : static_cast<std::uint32_t>(grown));
    }
};
