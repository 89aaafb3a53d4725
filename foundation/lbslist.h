// LBSLIST: a sorted owning list (SPLIST) bound to a list box like LBLIST; an edited current
// element is moved back to its sorted place, line included.
//
// Element requirements: those of LIST_BOX_BINDING, and IsEqual and IsLess (see SPLIST).
#pragma once

#include "foundation/list_box_binding.h"
#include "foundation/splist.h"

#include <cstdint>

template <class T>
struct LBSLIST : LIST_BOX_BINDING<T, SPLIST<T>, LBSLIST<T>> {
    // Slots from 7 on, in this order.

    // Moves the current element to its sorted place and rewrites its line there; 1 when there
    // was a current element, else 0.
    virtual std::int32_t ResortCurrent() {
        if (!this->HasCurrent()) return 0;
        std::uint32_t old = static_cast<std::uint32_t>(this->current);
        this->current = this->Resort(old);
        this->MoveLine(old, static_cast<std::uint32_t>(this->current));
        return 1;
    }

    // The box's selected line becomes the current element. The element that was current is
    // resorted first, which shifts the lines between its old and new place; the selection is
    // corrected for that so it still names the line the user clicked.
    virtual void OnSelChange() {
        if (!this->listBox) return;
        std::int32_t selected = this->listBox->GetCurSel();
        std::int32_t old = this->current;
        std::int32_t resorted = ResortCurrent();
        if (resorted && static_cast<std::uint32_t>(selected) < this->count) {
            if (selected == old) {
                selected = this->current;  // the user clicked the current element itself
            } else {
                if (old < selected) --selected;
                if (selected >= this->current) ++selected;
            }
        }
        this->current = selected;
        this->listBox->SetCurSel(selected);
    }

    // Adds a clone of the current element (a default one when there is none) at its sorted
    // place; returns that position, now current.
    virtual std::int32_t AddNew() {
        ResortCurrent();
        return this->AddNewElement();
    }

    virtual void DeleteCurrent() {
        ResortCurrent();
        this->DeleteCurrentElement();
    }

private:
    friend struct LIST_BOX_BINDING<T, SPLIST<T>, LBSLIST<T>>;
    void SyncCurrent() { ResortCurrent(); }
};
