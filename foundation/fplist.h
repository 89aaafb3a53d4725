// FPLIST: an owning pointer list whose Find (and so Remove and Delete) matches by value, through
// the element's IsEqual, and which can drop elements of equal value.
#pragma once

#include "foundation/plist.h"

#include <cstdint>

namespace tv::detail {

// Elements take the other element by reference or by pointer; either form is accepted.
template <class T>
bool ElementIsEqual(T* a, T* b) {
    if constexpr (requires { a->IsEqual(*b); }) {
        return a->IsEqual(*b);
    } else {
        return a->IsEqual(b);
    }
}

template <class T>
bool ElementIsLess(T* a, T* b) {
    if constexpr (requires { a->IsLess(*b); }) {
        return a->IsLess(*b);
    } else {
        return a->IsLess(b);
    }
}

}  // namespace tv::detail

template <class T>
struct FPLIST : PLIST<T> {
    // Position of the n-th element (1 = first) that `element` IsEqual; -1 when there are fewer.
    std::int32_t Find(T* element, std::int32_t n = 1) override {
        if (n < 1 || !element) return -1;
        for (std::uint32_t i = 0; i < this->count; ++i) {
            if (tv::detail::ElementIsEqual(element, this->items[i]) && --n == 0) {
                return static_cast<std::int32_t>(i);
            }
        }
        return -1;
    }

    // Of each group of equal elements the last one stays; the others are deleted. Returns how
    // many went.
    virtual std::int32_t RemoveDuplicates() {
        std::int32_t removed = 0;
        std::uint32_t i = 0;
        while (i < this->count) {
            T* element = this->items[i];
            if (Find(element, 2) >= 0) {
                delete this->Remove(element, 1);
                ++removed;
            } else {
                ++i;
            }
        }
        return removed;
    }
};
