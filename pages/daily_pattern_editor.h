// The Daily Pattern dialog apart from its window: the seven weekday lists of a daily-pattern
// arrival, the day shown with its intervals bound to the dialog's interval list, the interval
// whose fields the dialog shows and stores, and the day copied for pasting. The dialog reads its
// controls into Fields() before each step and shows Fields() after it.
#pragma once

#include "chart/daily_item.h"
#include "foundation/lbslist.h"
#include "platform/cstring.h"
#include "platform/list_box_lines.h"

class DAILY_ARV;

class DailyPatternEditor {
public:
    explicit DailyPatternEditor(DAILY_ARV& arrival);
    DailyPatternEditor(const DailyPatternEditor&) = delete;
    DailyPatternEditor& operator=(const DailyPatternEditor&) = delete;
    ~DailyPatternEditor();

    // Shows the current day (Monday at first) in the interval list: one line per interval, the
    // day's current interval selected (its last when none was).
    void Open(tv::ListBoxLines* intervals);
    // Puts the current interval in its place and lets go of the list box; however the dialog
    // ends. Idempotent.
    void Close();

    int CurrentDay() const { return day; }
    // The current interval of the current day; a blank one (empty texts) while the day has none,
    // which the dialog shows in disabled fields.
    DAILY_ITEM& Fields();
    bool HasInterval() const;
    bool CanDelete() const { return HasInterval(); }
    // A copied day that is not the one shown.
    bool CanPaste() const { return copied >= 0 && copied != day; }
    // "&Paste day", or "&Paste " and the copied day's name.
    CString PasteText() const;

    // The fields were stored: the interval moves to its place by start time, its line rewritten.
    void Resort();
    // Resort, then each interval of the day that ends after the next one starts ends there; every
    // line shows the result.
    void ResortAndClamp();
    // Another day is shown (the fields of the old one were stored first). Out of range: nothing.
    void SwitchDay(int newDay);
    // The list's selection changed after the fields were stored: the selected interval becomes
    // current. False when it already was (nothing else happens).
    bool ChooseInterval();
    void CopyDay();
    // Replaces the current day's intervals by copies of the copied day's.
    void PasteDay();
    // A new interval after the current one (the day's default interval on an empty day), made
    // current, then ResortAndClamp.
    void NewInterval();
    // The next interval becomes current, the previous one when the last went.
    void DeleteInterval();

    // "monday" to "sunday"; empty out of range.
    static const char* DayName(int weekday);

private:
    LBSLIST<DAILY_ITEM>& Day() const;

    DAILY_ARV& arrival;
    tv::ListBoxLines* box = nullptr;
    int day = 0;
    int copied = -1;
    DAILY_ITEM blank;
};
