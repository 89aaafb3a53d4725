/*
 * Edits one weekday's intervals at a time in the arrival's own lists, with no working copy, so
 * each step changes the arrival at once. The day index picks the list that every step works on,
 * and a non-null box means that list is bound to it. Steps that swap or refill the list therefore
 * detach it first and attach it again afterwards.
 */
#include "pages/daily_pattern_editor.h"

#include "chart/conn_symbols.h"

namespace {

const char* const kDayNames[DAILY_ARV::kDays] = {"monday", "tuesday", "wednesday", "thursday", "friday", "saturday", "sunday"};

DAILY_ITEM BlankInterval() {
    DAILY_ITEM item;
    item.quantity.Empty();
    item.from = TIME_AMPM("", 0);
    item.to = TIME_AMPM("", 0);
    return item;
}

}  // namespace

DailyPatternEditor::DailyPatternEditor(DAILY_ARV& shown) : arrival(shown), blank(BlankInterval()) {}

DailyPatternEditor::~DailyPatternEditor() { Close(); }

const char* DailyPatternEditor::DayName(int weekday) {
    return weekday >= 0 && weekday < DAILY_ARV::kDays ? kDayNames[weekday] : "";
}

LBSLIST<DAILY_ITEM>& DailyPatternEditor::Day() const { return arrival.pattern[day]; }

void DailyPatternEditor::Open(tv::ListBoxLines* intervals) {
    box = intervals;
    Day().AttachListBox(box);
}

void DailyPatternEditor::Close() {
    if (!box) return;
    Day().DetachListBox();
    box = nullptr;
}

DAILY_ITEM& DailyPatternEditor::Fields() {
    DAILY_ITEM* current = Day().GetCurrent();
    if (current) return *current;
    // The blank is reset on each call, so text stored into it while the day was empty does not
    // show up later.
    blank = BlankInterval();
    return blank;
}

bool DailyPatternEditor::HasInterval() const { return Day().GetCurrent() != nullptr; }

CString DailyPatternEditor::PasteText() const {
    if (copied < 0) return "&Paste day";
    return CString("&Paste ") + DayName(copied);
}

void DailyPatternEditor::Resort() { Day().ResortCurrent(); }

void DailyPatternEditor::ResortAndClamp() {
    LBSLIST<DAILY_ITEM>& intervals = Day();
    intervals.ResortCurrent();
    // Only neighbours are compared, so the list must be sorted first. An interval from 480 to 720
    // minutes followed by one starting at 600 is cut to end at 600. Writing i + 1 keeps the
    // unsigned test right for an empty list.
    for (std::uint32_t i = 0; i + 1 < intervals.GetCount(); ++i) {
        DAILY_ITEM* earlier = intervals.GetAt(i);
        DAILY_ITEM* next = intervals.GetAt(i + 1);
        if (earlier->to.GetMinutes() > next->from.GetMinutes()) earlier->to = next->from;
    }
    // Every line again, clamped ends included.
    if (box) {
        intervals.DetachListBox();
        intervals.AttachListBox(box);
    }
}

void DailyPatternEditor::SwitchDay(int newDay) {
    if (newDay < 0 || newDay >= DAILY_ARV::kDays) return;
    // Sorting and detaching must come before the index changes, because Day() would then already
    // return the new day's list.
    Day().ResortCurrent();
    if (box) Day().DetachListBox();
    day = newDay;
    if (box) Day().AttachListBox(box);
}

bool DailyPatternEditor::ChooseInterval() {
    LBSLIST<DAILY_ITEM>& intervals = Day();
    if (!box || box->GetCurSel() == intervals.current) return false;
    intervals.OnSelChange();
    return true;
}

void DailyPatternEditor::CopyDay() { copied = day; }

void DailyPatternEditor::PasteDay() {
    // Also rules out pasting a day onto itself, where DeleteAll would empty the source before it
    // is copied.
    if (!CanPaste()) return;
    LBSLIST<DAILY_ITEM>& intervals = Day();
    const LBSLIST<DAILY_ITEM>& source = arrival.pattern[copied];
    if (box) intervals.DetachListBox();
    intervals.DeleteAll();
    intervals.current = -1;
    // Each interval is duplicated, so later edits to one day leave the other alone.
    for (std::uint32_t i = 0; i < source.GetCount(); ++i) intervals.Add(new DAILY_ITEM(*source.GetAt(i)));
    if (box) intervals.AttachListBox(box);
}

void DailyPatternEditor::NewInterval() {
    Day().AddNew();
    ResortAndClamp();
}

void DailyPatternEditor::DeleteInterval() { Day().DeleteCurrent(); }
