// The undo records of the property pages: UNDO_ (one step), UNDO_LIST (a stack of steps, itself a
// step), UNDO_PAGE (a step made by a page control, which refreshes the page and focuses the
// control when undone) and UNDO_PAGEOBJ<T> (the value of one bound field before an edit).
#pragma once

#include "platform/cstring.h"

class UNDO_ {
public:
    UNDO_() = default;
    UNDO_(const UNDO_&) = delete;
    UNDO_& operator=(const UNDO_&) = delete;
    virtual ~UNDO_() = default;

    // Whether the record is worth keeping.
    virtual bool IsValid() const { return true; }
    virtual void Undo() = 0;
    // Whether the recorded value differs from the present one.
    virtual bool Changed() const { return true; }

    // The next older record while the record sits in a list.
    UNDO_* next = nullptr;
};

class UNDO_LIST : public UNDO_ {
public:
    UNDO_LIST() = default;
    ~UNDO_LIST() override { Clear(); }

    virtual bool HasUndo() const { return head != nullptr; }
    bool IsValid() const override { return HasUndo(); }
    // Undoes and deletes the newest record.
    void Undo() override;
    virtual void Clear();
    // A null record or one that is not valid is not taken (the caller keeps it).
    virtual void Push(UNDO_* record);
    // Deletes the newest record without undoing it.
    virtual void DropTop();

    UNDO_* Top() const { return head; }

private:
    UNDO_* head = nullptr;  // owns the chain
};

// What an undone page record asks of its page.
class UndoPageHost {
public:
    virtual ~UndoPageHost() = default;
    // Copies the fields into the controls (save false) or the controls into the fields.
    virtual bool ApplyPage(bool save) = 0;
    // Focuses the control when the page window holds it; selectAll selects its whole text.
    virtual void FocusControl(int controlId, bool selectAll) = 0;
};

class UNDO_PAGE : public UNDO_ {
public:
    explicit UNDO_PAGE(int id) : controlId(id) {}

    // Reloads the page's controls and focuses the control that made the record.
    void Undo() override;

    int controlId;
    UndoPageHost* page = nullptr;
    int selectAll = 0;
};

template <class T>
class UNDO_PAGEOBJ : public UNDO_PAGE {
public:
    UNDO_PAGEOBJ(T* boundField, int id, int selectAllText) : UNDO_PAGE(id), field(boundField) {
        selectAll = selectAllText;
        if (field) saved = *field;
    }

    bool IsValid() const override { return field != nullptr; }
    bool Changed() const override { return field != nullptr && !(*field == saved); }
    void Undo() override {
        if (!field) return;
        *field = saved;
        field = nullptr;
        UNDO_PAGE::Undo();
    }

    T* field;
    T saved{};
};
