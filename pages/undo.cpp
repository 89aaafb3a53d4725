/*
 * Keeps undo records on a linked stack that owns them from Push until they are undone or dropped.
 */
#include "pages/undo.h"

void UNDO_LIST::Undo() {
    if (!head) return;
    UNDO_* record = head;
    // Unlinked before its Undo runs, so the list is already consistent if that call reaches back
    // into it.
    head = record->next;
    record->next = nullptr;
    record->Undo();
    delete record;
}

void UNDO_LIST::Clear() {
    while (head) {
        UNDO_* record = head;
        head = record->next;
        delete record;
    }
}

void UNDO_LIST::Push(UNDO_* record) {
    if (!record || !record->IsValid()) return;
    record->next = head;
    head = record;
}

void UNDO_LIST::DropTop() {
    if (!head) return;
    UNDO_* record = head;
    head = record->next;
    delete record;
}

void UNDO_PAGE::Undo() {
    if (!page) return;
    page->ApplyPage(false);
    page->FocusControl(controlId, selectAll != 0);
}
