/*
 * Drives a scheduled arrival's own schedule through the dialog's list box, keeping at least one
 * entry while it deletes.
 */
#include "pages/schedule_editor.h"

#include "chart/conn_symbols.h"

bool IsScheduleWeek(const char* text) {
    SCHED_ITEM probe;
    // Null is read as empty text. WeekNumber does the parsing, so the check cannot disagree with
    // it.
    probe.week = text ? text : "";
    const long week = probe.WeekNumber();
    return week >= kFirstWeek && week <= kLastWeek;
}

ScheduleEditor::ScheduleEditor(SCHED_ARV& arrival) : schedule(arrival.schedule) {}

ScheduleEditor::~ScheduleEditor() { Close(); }

void ScheduleEditor::Open(tv::ListBoxLines* entries) {
    box = entries;
    schedule.AttachListBox(box);
    // Gives the dialog an entry to show when the schedule is empty.
    if (schedule.GetCount() == 0) schedule.AddNew();
}

void ScheduleEditor::Close() {
    if (!box) return;
    schedule.DetachListBox();
    box = nullptr;
}

SCHED_ITEM* ScheduleEditor::Current() const { return schedule.GetCurrent(); }

bool ScheduleEditor::CanDelete() const { return schedule.GetCount() > 1; }

void ScheduleEditor::Resort() { schedule.ResortCurrent(); }

void ScheduleEditor::Choose() { schedule.OnSelChange(); }

void ScheduleEditor::NewEntry() { schedule.AddNew(); }

void ScheduleEditor::DeleteEntry() {
    if (CanDelete()) schedule.DeleteCurrent();
}
