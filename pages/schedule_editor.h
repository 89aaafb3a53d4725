// The Scheduled Arrivals dialog apart from its window: the schedule of a scheduled arrival bound
// to the dialog's arrival list, the entry whose fields the dialog shows, and the rules for the
// week text, New and Delete.
#pragma once

#include "chart/sched_item.h"
#include "foundation/lbslist.h"
#include "platform/list_box_lines.h"

class SCHED_ARV;

// The week text the dialog accepts: its leading digits (as the schedule sorts by them) read as a
// number from 1 to 999999; "12a" reads as 12.
bool IsScheduleWeek(const char* text);
inline constexpr long kFirstWeek = 1;
inline constexpr long kLastWeek = 999999;

class ScheduleEditor {
public:
    explicit ScheduleEditor(SCHED_ARV& arrival);
    ScheduleEditor(const ScheduleEditor&) = delete;
    ScheduleEditor& operator=(const ScheduleEditor&) = delete;
    ~ScheduleEditor();

    // Shows the schedule in the list; an empty schedule first gets the default entry (week 1,
    // Monday, 8:00 am, quantity 1, no action).
    void Open(tv::ListBoxLines* entries);
    // Puts the current entry in its place and lets go of the list box. Idempotent.
    void Close();
    bool IsOpen() const { return box != nullptr; }

    // The entry the fields show; null when there is none.
    SCHED_ITEM* Current() const;
    // The last entry cannot be deleted from the dialog.
    bool CanDelete() const;

    // The fields were stored: the entry moves to its place (week, weekday, time).
    void Resort();
    // The list's selection changed (the fields stored first): the selected entry becomes current.
    void Choose();
    // A copy of the current entry after the equal ones, made current.
    void NewEntry();
    // Only while another entry remains: the next entry becomes current, the previous one when the
    // last went.
    void DeleteEntry();

private:
    LBSLIST<SCHED_ITEM>& schedule;
    tv::ListBoxLines* box = nullptr;
};
