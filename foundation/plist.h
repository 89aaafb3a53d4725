// The program's pointer lists: RLIST refers to elements it does not own, PLIST owns and deletes
// them. Both are growable arrays of T*; failures are thrown as new X_LIST objects, by pointer.
#pragma once

#include "foundation/list_exceptions.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>

// Capacity for `needed` elements: one spare slot plus a tenth (at least 8) for later growth.
// The current capacity does not enter the result. Throws X_LIST_OVERFLOW for 0xFFFFFFFF.
std::uint32_t ComputeListCapacity(std::uint32_t needed, std::uint32_t currentCapacity);

namespace tv::detail {

// An array of `slots` element pointers, all null. Throws X_LIST_NOMEM when it cannot be had.
template <class T>
T** AllocatePointerSlots(std::uint32_t slots) {
    if (static_cast<std::uint64_t>(slots) > SIZE_MAX / sizeof(T*)) throw new X_LIST_NOMEM;
    T** array = new (std::nothrow) T*[slots]();
    if (!array) throw new X_LIST_NOMEM;
    return array;
}

}  // namespace tv::detail

template <class T>
struct RLIST {
    std::uint32_t count = 0;
    std::uint32_t capacity = 0;
    T** items = nullptr;

    RLIST() = default;
    RLIST(const RLIST&) = delete;
    RLIST& operator=(const RLIST&) = delete;

    // Slot order matters to the derived lists: emptying, destructor, Add, InsertAt, Find.
    virtual void RemoveAll() {
        delete[] items;
        items = nullptr;
        count = 0;
        capacity = 0;
    }

    virtual ~RLIST() { RLIST::RemoveAll(); }

    // The position the element now stands at; a null pointer adds nothing and gives -1.
    virtual std::int32_t Add(T* element) {
        if (!element) return -1;
        MakeRoomForOne();
        items[count] = element;
        return static_cast<std::int32_t>(count++);
    }

    // Inserts before `position` (count appends). A position beyond count throws X_LIST_OUTOFBOUNDS.
    virtual std::int32_t InsertAt(T* element, std::uint32_t position) {
        if (!element) return -1;
        if (position > count) throw new X_LIST_OUTOFBOUNDS;
        MakeRoomForOne();
        if (position < count) {
            std::memmove(items + position + 1, items + position, (count - position) * sizeof(T*));
        }
        items[position] = element;
        ++count;
        return static_cast<std::int32_t>(position);
    }

    // Position of the n-th slot (1 = first) holding this very pointer; -1 when there are fewer.
    virtual std::int32_t Find(T* element, std::int32_t n = 1) {
        if (n < 1) return -1;
        for (std::uint32_t i = 0; i < count; ++i) {
            if (items[i] == element && --n == 0) return static_cast<std::int32_t>(i);
        }
        return -1;
    }

    std::uint32_t GetCount() const { return count; }

    T* GetAt(std::uint32_t position) const {
        if (position >= count) throw new X_LIST_OUTOFBOUNDS;
        if (!items[position]) throw new X_LIST_INVALIDELEM;
        return items[position];
    }

    // Takes the element out (never deletes it); an emptied list frees its array through slot 0.
    T* RemoveAt(std::uint32_t position) {
        if (position >= count) throw new X_LIST_OUTOFBOUNDS;
        T* element = items[position];
        --count;
        if (position < count) {
            std::memmove(items + position, items + position + 1, (count - position) * sizeof(T*));
        }
        if (count == 0) RemoveAll();
        return element;
    }

    // Takes out the n-th element that the (virtual) Find matches; null when there is none.
    T* Remove(T* element, std::int32_t n = 1) {
        std::int32_t position = Find(element, n);
        if (position < 0) return nullptr;
        return RemoveAt(static_cast<std::uint32_t>(position));
    }

    void Grow(std::uint32_t needed) { SetCapacity(ComputeListCapacity(needed, capacity)); }

    // Replaces the array by one of `newCapacity` slots (not below count). On failure the list is
    // as before and X_LIST_NOMEM is thrown.
    void SetCapacity(std::uint32_t newCapacity) {
        if (newCapacity < count) newCapacity = count;
        if (newCapacity == 0) {
            RLIST::RemoveAll();
            return;
        }
        T** fresh = tv::detail::AllocatePointerSlots<T>(newCapacity);
        if (items && count) std::memcpy(fresh, items, count * sizeof(T*));
        delete[] items;
        items = fresh;
        capacity = newCapacity;
    }

protected:
    // Every insertion leaves at least one free slot.
    void MakeRoomForOne() {
        if (count + 1 >= capacity) Grow(count + 1);
    }
};

template <class T>
struct PLIST : RLIST<T> {
    PLIST() = default;

    // A deep copy with no spare slot. Should a copy fail, the copies made so far are deleted.
    PLIST(const PLIST& source) {
        if (source.count == 0) return;
        this->items = tv::detail::AllocatePointerSlots<T>(source.count);
        this->capacity = source.count;
        try {
            CopyElementsFrom(source);
        } catch (...) {
            DeleteCopies();
            throw;
        }
    }

    // Copies of the source's elements with the source's capacity. The copies are made before the
    // old elements go, so a failed copy leaves this list as it was.
    PLIST& operator=(const PLIST& source) {
        if (this == &source) return *this;
        PLIST copies;
        if (source.capacity > 0) {
            copies.items = tv::detail::AllocatePointerSlots<T>(source.capacity);
            copies.capacity = source.capacity;
            copies.CopyElementsFrom(source);
        }
        DeleteAll();
        this->items = copies.items;
        this->count = copies.count;
        this->capacity = copies.capacity;
        copies.items = nullptr;
        copies.count = 0;
        copies.capacity = 0;
        return *this;
    }

    // Slot 0 of an owning list is DeleteAll: emptying it deletes the elements, also when it is
    // reached through RLIST. Take an element out with RemoveAt to keep it.
    void RemoveAll() override { DeleteAll(); }

    // Deletes every element, then frees the array. When deleting an element raises an exception,
    // X_LIST_DELETE is thrown instead and the list keeps only the elements not yet deleted.
    void DeleteAll() {
        for (std::uint32_t i = 0; i < this->count; ++i) {
            T* element = this->items[i];
            if (!element) continue;
            this->items[i] = nullptr;
            bool failed = false;
            try {
                delete element;
            } catch (X_BASE* inner) {
                delete inner;  // an element's own list failure: ours replaces it
                failed = true;
            } catch (...) {
                failed = true;
            }
            if (failed) {
                KeepFrom(i + 1);
                throw new X_LIST_DELETE;
            }
        }
        RLIST<T>::RemoveAll();
    }

    // A destructor may not throw: a failing element is given up and the rest are still deleted.
    ~PLIST() override {
        for (;;) {
            try {
                DeleteAll();
                return;
            } catch (X_LIST_DELETE* failure) {
                delete failure;
            }
        }
    }

    // Deletes the element at `position`; a bad position throws before anything is deleted.
    void DeleteAt(std::uint32_t position) { delete this->RemoveAt(position); }

    // Deletes the first element that the (virtual) Find matches; nothing happens when none does.
    void Delete(T* element) { delete this->Remove(element, 1); }

    // Adds a new copy of the element.
    void AddCopy(const T& element) {
        T* copy = new T(element);
        try {
            if (this->Add(copy) < 0) delete copy;
        } catch (...) {
            delete copy;
            throw;
        }
    }

private:
    void CopyElementsFrom(const PLIST& source) {
        for (std::uint32_t i = 0; i < source.count; ++i) {
            this->items[i] = new T(*source.GetAt(i));
            this->count = i + 1;
        }
    }

    // Undoes a partial copy; the copies are ours, so they are simply freed.
    void DeleteCopies() {
        for (std::uint32_t i = 0; i < this->count; ++i) delete this->items[i];
        this->count = 0;
    }

    // Drops the slots below `first` (their elements are gone) and keeps the rest in order.
    void KeepFrom(std::uint32_t first) {
        std::uint32_t kept = this->count - first;
        if (kept) std::memmove(this->items, this->items + first, kept * sizeof(T*));
        this->count = kept;
        if (kept == 0) RLIST<T>::RemoveAll();
    }
};
