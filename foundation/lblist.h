// LBLIST: an owning list in the order the user gives it, optionally bound to a list box that
// shows one line per element, with a current element that is the box's selected line. Pages
// forward their box's selection change and their New, Delete and Move buttons to it.
//
// Element requirements: those of LIST_BOX_BINDING, and GetFlag() (what GetCurrentFlag reports).
#pragma once

#include "foundation/list_box_binding.h"
#include "foundation/plist.h"

#include <cstdint>
#include <type_traits>
#include <utility>

template <class T>
struct LBLIST : LIST_BOX_BINDING<T, PLIST<T>, LBLIST<T>> {
    // Slots from 5 on, in this order.

    // Rewrites the current element's line, after a page has edited the element.
    virtual void RefreshCurrent() {
        if (!this->HasCurrent()) return;
        std::uint32_t position = static_cast<std::uint32_t>(this->current);
        this->MoveLine(position, position);
    }

    // The box's selected line becomes the current element (none when no line is selected).
    virtual void OnSelChange() {
        if (!this->listBox) return;
        std::int32_t selected = this->listBox->GetCurSel();
        RefreshCurrent();
        this->current = selected;
        this->listBox->SetCurSel(selected);
    }

    // Appends a clone of the current element (a default one when there is none); returns its
    // position, now current.
    virtual std::int32_t AddNew() {
        RefreshCurrent();
        return this->AddNewElement();
    }

    virtual void DeleteCurrent() {
        RefreshCurrent();
        this->DeleteCurrentElement();
    }

    // The current element's flag, 0 when there is none. Full width: an element may answer with
    // any value that is non-zero for true.
    virtual std::intptr_t GetCurrentFlag() {
        if (!this->HasCurrent()) return 0;
        auto flag = this->items[this->current]->GetFlag();
        if constexpr (std::is_pointer_v<decltype(flag)>) {
            return reinterpret_cast<std::intptr_t>(flag);
        } else {
            return static_cast<std::intptr_t>(flag);
        }
    }

    virtual bool CanMoveUp() { return this->current != 0 && this->HasCurrent(); }

    virtual void MoveUp() {
        if (!CanMoveUp()) return;
        RefreshCurrent();
        SwapCurrentWith(this->current - 1);
    }

    virtual bool CanMoveDown() {
        return this->HasCurrent() && static_cast<std::uint32_t>(this->current) + 1 < this->count;
    }

    virtual void MoveDown() {
        if (!CanMoveDown()) return;
        RefreshCurrent();
        SwapCurrentWith(this->current + 1);
    }

private:
    friend struct LIST_BOX_BINDING<T, PLIST<T>, LBLIST<T>>;
    void SyncCurrent() { RefreshCurrent(); }

    // The current element changes places with its neighbour and stays current.
    void SwapCurrentWith(std::int32_t neighbour) {
        std::uint32_t from = static_cast<std::uint32_t>(this->current);
        std::swap(this->items[from], this->items[neighbour]);
        this->current = neighbour;
        this->MoveLine(from, static_cast<std::uint32_t>(neighbour));
    }
};
