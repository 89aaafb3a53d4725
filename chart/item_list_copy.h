// Copies of a list's items appended to another list one by one, so that the copy is bound to
// no list box of the source's page and a sorted list keeps its order.
#pragma once

#include <cstdint>
#include <memory>
#include <type_traits>

template <class List>
void AppendItemCopies(List& target, const List& source) {
    using Item = std::remove_pointer_t<decltype(source.GetAt(0))>;
    for (std::uint32_t i = 0; i < source.GetCount(); ++i) {
        auto copy = std::make_unique<Item>(*source.GetAt(i));
        target.Add(copy.get());
        copy.release();
    }
}
