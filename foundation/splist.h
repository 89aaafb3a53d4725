// SPLIST: an owning list kept in ascending order by the elements' IsLess; equal elements stay in
// the order they were added.
#pragma once

#include "foundation/fplist.h"

#include <cstdint>
#include <utility>

template <class T>
struct SPLIST : FPLIST<T> {
    // Puts the element after every element not greater than it; returns its position.
    std::int32_t Add(T* element) override {
        if (!element) return -1;
        if (this->count == 0) return RLIST<T>::Add(element);
        for (std::uint32_t i = this->count; i-- > 0;) {
            T* other = this->items[i];
            if (tv::detail::ElementIsLess(other, element) || tv::detail::ElementIsEqual(other, element)) {
                return this->InsertAt(element, i + 1);
            }
        }
        return this->InsertAt(element, 0);
    }

    // Moves the element at `position`, whose value has changed, back to its place; returns the
    // new position. Only pointers move.
    virtual std::int32_t Resort(std::uint32_t position) {
        if (position >= this->count) throw new X_LIST_OUTOFBOUNDS;
        T** items = this->items;
        std::uint32_t i = position;
        while (i > 0 && tv::detail::ElementIsLess(items[i], items[i - 1])) {
            std::swap(items[i], items[i - 1]);
            --i;
        }
        while (i + 1 < this->count && tv::detail::ElementIsLess(items[i + 1], items[i])) {
            std::swap(items[i], items[i + 1]);
            ++i;
        }
        return static_cast<std::int32_t>(i);
    }
};
