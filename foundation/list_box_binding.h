// What LBLIST and LBSLIST share: the bound list box, the current element, and the steps that
// keep the box's lines in step with the elements. Adds no virtual operation of its own, so the
// lists' slots follow those of their base list.
//
// Element requirements: a default constructor, ToString() (the line text) and Clone() (a new
// element for the list's New button, owned by the list).
#pragma once

#include "platform/cstring.h"
#include "platform/list_box_lines.h"

#include <cstdint>
#include <memory>

template <class T, class BASE, class DERIVED>
struct LIST_BOX_BINDING : BASE {
    tv::ListBoxLines* listBox = nullptr;  // not owned
    std::int32_t current = -1;    // compared unsigned with the count, so -1 is never a position

    LIST_BOX_BINDING() = default;
    // A copy holds copies of the elements and the same current position, and is bound to no
    // box: a box shows one list, and the copy may outlive the page that bound the source.
    LIST_BOX_BINDING(const LIST_BOX_BINDING& source) : BASE(source), current(source.current) {}
    // Takes the source's elements and current position; a bound box stays bound and is refilled.
    LIST_BOX_BINDING& operator=(const LIST_BOX_BINDING& source) {
        if (this == &source) return *this;
        BASE::operator=(source);
        current = source.current;
        if (tv::ListBoxLines* box = listBox) {
            listBox = nullptr;
            AttachListBox(box);
        }
        return *this;
    }

    // Binds a box (null unbinds) and fills it with one line per element; a list without a
    // current element gets its last one.
    void AttachListBox(tv::ListBoxLines* box) {
        if (listBox) Self().DetachListBox();
        listBox = box;
        if (!box) return;
        box->ResetContent();
        if (this->count == 0) {
            current = -1;
            return;
        }
        for (std::uint32_t i = 0; i < this->count; ++i) box->AddString(LineText(i));
        if (!HasCurrent()) current = static_cast<std::int32_t>(this->count - 1);
        box->SetCurSel(current);
    }

    // Brings the current element up to date, then empties and forgets the box.
    void DetachListBox() {
        Self().SyncCurrent();
        if (listBox) listBox->ResetContent();
        listBox = nullptr;
    }

    T* GetCurrent() const { return HasCurrent() ? this->items[current] : nullptr; }

protected:
    bool HasCurrent() const { return static_cast<std::uint32_t>(current) < this->count; }

    CString LineText(std::uint32_t position) const { return CString(this->items[position]->ToString()); }

    // The element now at `to` was shown at line `from`: rewrite its line there and select it.
    void MoveLine(std::uint32_t from, std::uint32_t to) {
        if (!listBox) return;
        listBox->DeleteString(static_cast<int>(from));
        listBox->InsertString(static_cast<int>(to), LineText(to));
        listBox->SetCurSel(static_cast<int>(to));
    }

    // A clone of the current element (a default one when there is none), added through the
    // list's own Add and made current.
    std::int32_t AddNewElement() {
        std::unique_ptr<T> element(HasCurrent() ? static_cast<T*>(this->items[current]->Clone()) : new T());
        if (!element) return current;
        std::int32_t position = this->Add(element.get());
        if (position < 0) return current;
        element.release();
        current = position;
        if (listBox) {
            listBox->InsertString(current, LineText(static_cast<std::uint32_t>(current)));
            listBox->SetCurSel(current);
        }
        return current;
    }

    // Deletes the current element and its line; the next element becomes current, or the one
    // before when the last went.
    void DeleteCurrentElement() {
        if (!HasCurrent()) return;
        if (listBox) listBox->DeleteString(current);
        this->DeleteAt(static_cast<std::uint32_t>(current));
        if (!HasCurrent()) --current;
        if (listBox && HasCurrent()) listBox->SetCurSel(current);
    }

private:
    DERIVED& Self() { return static_cast<DERIVED&>(*this); }
};
