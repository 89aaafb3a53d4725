// The two modal dialogs of the arrival pages: DAILY_PATTERN ("Daily Pattern") edits the seven
// weekday lists of intervals of a daily-pattern arrival, SCHED_PATTERN ("Scheduled Arrivals") the
// single arrivals of a scheduled arrival with the action logic of each. Both edit the arrival in
// place: closing by Esc or the close box keeps what was stored; no list stays bound to a list
// box once a dialog has ended.
#pragma once

#include "pages/daily_pattern_editor.h"
#include "pages/schedule_editor.h"
#include "pages/win32/logic_builder_controls.h"
#include "platform/win32/winui/combo_box.h"
#include "platform/win32/winui/dialog.h"
#include "platform/win32/winui/list_box.h"

class DAILY_ARV;
class LOGIC_BUILDER;
class SCHED_ARV;

// What both dialogs share: once ending, the controls' notifications (focus leaving the controls
// as the windows go) are not heard.
class PatternDialog : public CDialog {
public:
    PatternDialog(UINT templateId, CWnd* parent, int helpId);
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

protected:
    void End(int result);
    void FocusItem(int id);
    void EnableItem(int id, bool enable);
    bool ending = false;
};

class DAILY_PATTERN : public PatternDialog {
public:
    DAILY_PATTERN(DAILY_ARV* arrival, CWnd* parent);
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    // "Close": the fields stored (sorted and clamped), the list let go, the dialog ended.
    void OnOK() override;
    void OnCancel() override;

private:
    void Read();
    void Show();
    void FocusStart();

    DailyPatternEditor editor;
    CListBox dayList;
    CListBox intervalList;
};

class SCHED_PATTERN : public PatternDialog {
public:
    SCHED_PATTERN(SCHED_ARV* arrival, CWnd* parent);
    BOOL OnInitDialog() override;
    // A week that is not a whole number from 1 to 999999 is refused with the range message and
    // never stored: the entry keeps its last week. The other fields are stored first.
    void DoDataExchange(CDataExchange* dx) override;
    // "&Close": the fields are stored first; a refused week keeps the dialog open with the
    // schedule and the logic builder still bound.
    void OnOK() override;
    void OnCancel() override;

private:
    // The fields into the current entry, which then moves to its place; false when the week was
    // refused.
    bool Store();
    void Show();
    void LetGo();

    SCHED_ARV* arrival;
    ScheduleEditor editor;
    LOGIC_BUILDER* builder;
    CListBox arrivalList;
    CListBox itemList;
    CComboBox filterCombo;
    FilterComboBox filterBox{filterCombo};
    LogicEditControl logicEdit;
    bool storing = false;
};
