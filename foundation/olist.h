// OLIST: a growable array of plain values (ids, type codes, strings), with the pointer lists'
// growth rule and exceptions. Values are compared with ==.
#pragma once

#include "foundation/list_exceptions.h"
#include "foundation/plist.h"

#include <cstdint>
#include <new>
#include <utility>

template <class T>
class OLIST {
public:
    OLIST() = default;

    // A copy holds its own array (the values are copied, never shared).
    OLIST(const OLIST& source) { CopyFrom(source); }

    // Reset to the source's count, then copy the values.
    OLIST& operator=(const OLIST& source) {
        if (this != &source) CopyFrom(source);
        return *this;
    }

    // Slot order: destructor, Add, InsertAt, Find, RemoveDuplicates.
    virtual ~OLIST() { RemoveAll(); }

    virtual std::int32_t Add(const T& value) {
        T copy = value;  // the value may live in this very array, which growing frees
        MakeRoomForOne();
        items[count] = std::move(copy);
        return static_cast<std::int32_t>(count++);
    }

    // Inserts before `position` (count appends). A position beyond count throws X_LIST_OUTOFBOUNDS.
    virtual std::int32_t InsertAt(const T& value, std::uint32_t position) {
        if (position > count) throw new X_LIST_OUTOFBOUNDS;
        T copy = value;  // as in Add
        MakeRoomForOne();
        for (std::uint32_t i = count; i > position; --i) items[i] = std::move(items[i - 1]);
        items[position] = std::move(copy);
        ++count;
        return static_cast<std::int32_t>(position);
    }

    // Position of the n-th value (1 = first) equal to `value`; -1 when there are fewer.
    virtual std::int32_t Find(const T& value, std::int32_t n = 1) {
        if (n < 1) return -1;
        for (std::uint32_t i = 0; i < count; ++i) {
            if (items[i] == value && --n == 0) return static_cast<std::int32_t>(i);
        }
        return -1;
    }

    // Leaves one of each value, the last of every group of equals; returns how many went.
    virtual std::int32_t RemoveDuplicates() {
        std::int32_t removed = 0;
        std::uint32_t i = 0;
        while (i < count) {
            T value = items[i];
            if (Find(value, 2) >= 0) {
                Remove(value, 1);
                ++removed;
            } else {
                ++i;
            }
        }
        return removed;
    }

    void RemoveAll() {
        delete[] items;
        items = nullptr;
        count = 0;
        capacity = 0;
    }

    std::uint32_t GetCount() const { return count; }

    T& GetAt(std::uint32_t position) {
        if (position >= count) throw new X_LIST_OUTOFBOUNDS;
        return items[position];
    }
    const T& GetAt(std::uint32_t position) const {
        if (position >= count) throw new X_LIST_OUTOFBOUNDS;
        return items[position];
    }

    T RemoveAt(std::uint32_t position) {
        if (position >= count) throw new X_LIST_OUTOFBOUNDS;
        T value = std::move(items[position]);
        --count;
        for (std::uint32_t i = position; i < count; ++i) items[i] = std::move(items[i + 1]);
        if (count == 0) RemoveAll();
        return value;
    }

    // The n-th value equal to `value`, taken out; the empty value of T when there is none.
    T Remove(const T& value, std::int32_t n = 1) {
        std::int32_t position = Find(value, n);
        if (position < 0) return T{};
        return RemoveAt(static_cast<std::uint32_t>(position));
    }

    // A new array for `needed` values; on failure X_LIST_NOMEM and the list is unchanged.
    void Grow(std::uint32_t needed) {
        std::uint32_t newCapacity = ComputeListCapacity(needed, capacity);
        T* fresh = nullptr;
        if (static_cast<std::uint64_t>(newCapacity) <= SIZE_MAX / sizeof(T)) {
            try {
                fresh = new (std::nothrow) T[newCapacity];
            } catch (const std::bad_alloc&) {
                fresh = nullptr;  // a string's own allocation failed
            }
        }
        if (!fresh) throw new X_LIST_NOMEM;
        for (std::uint32_t i = 0; i < count; ++i) fresh[i] = std::move(items[i]);
        delete[] items;
        items = fresh;
        capacity = newCapacity;
    }

    void Reset(std::uint32_t needed) {
        RemoveAll();
        if (needed != 0) Grow(needed);
    }

protected:
    std::uint32_t count = 0;
    std::uint32_t capacity = 0;
    T* items = nullptr;

private:
    void MakeRoomForOne() {
        if (count + 1 >= capacity) Grow(count + 1);
    }

    void CopyFrom(const OLIST& source) {
        Reset(source.count);
        for (std::uint32_t i = 0; i < source.count; ++i) items[i] = source.items[i];
        count = source.count;
    }
};
