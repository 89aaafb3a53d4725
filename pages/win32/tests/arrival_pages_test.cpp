// The arrival pages under Wine, and the Daily Pattern and Scheduled Arrivals dialogs they open:
// typing, choosing and clicking as a person does, the chart data file read back afterwards.
#include "pages/win32/arrival_pages.h"

#include "chart/conn_symbols.h"
#include "chart/node_symbols.h"
#include "pages/win32/tests/page_fixture.h"
#include "platform/win32/winui/testing/dialog_controls.h"
#include "resources/arrival_pages_ids.h"
#include "resources/page_ids.h"

namespace {

using pagetest::PageTest;
using tv::win::testing::ComboItems;
using tv::win::testing::ListLines;
using tv::win::testing::MessageBoxAnswerer;
using tv::win::testing::ModalSteps;
using tv::win::testing::PostKey;
using tv::win::testing::ThreadDialogs;
namespace ui = tv::win::testing;

// Fixture for tests that work on one arrival drawn between two shapes. The two dialogs are modal,
// so the click that opens one returns only when it has closed. A test therefore hands its actions
// to ModalSteps before that click; the steps copy what they see into locals, and the expectations
// on those locals follow the click.
class ArrivalPagesTest : public PageTest {
protected:
    void SetUp() override {
        PageTest::SetUp();
        source = Shape<ENTITY_NODE>("Orders");
        target = Shape<ACTIVITY_NODE>("Desk", 3, 1);
    }
    // Draws an arrival of kind T between the two shapes and shows its pages. Callers keep the
    // returned pointer to read the fields directly; a test that changes the arrival's type takes
    // its id first and looks the symbol up again.
    template <class T>
    T* Arrival() {
        T* arrival = Line<T>(source, target);
        Show(arrival);
        // Drawing the line is a change too. With the flag cleared here, a later IsModified can
        // only come from what the test does on the page or in a dialog.
        chart->ClearModified();
        return arrival;
    }
    // The dialog the page opened (the visible one with that control).
    static HWND DialogWith(int id) {
        // GetDlgItem looks at direct children only, so a control id found in just one of the
        // dialogs is enough to tell them apart. The result is null while no such dialog is open,
        // and the ModalSteps conditions below rely on that.
        for (HWND dialog : ThreadDialogs()) {
            if (::GetDlgItem(dialog, id)) return dialog;
        }
        return nullptr;
    }
    // A picture of the dialog at the bottom of the screen with the host's window shrunk above it:
    // over the host's window the picture comes out empty here.
    void DialogShot(const char* name, int id) {
        // Call this only from a step, while the dialog is open: the rectangles and moves below
        // need a real window.
        HWND dialog = DialogWith(id);
        HWND hostWindow = session.hostWnd.m_hWnd;
        RECT box, host;
        ::GetWindowRect(dialog, &box);
        ::GetWindowRect(hostWindow, &host);
        // On a screen 768 high, a dialog 400 high gets top = 768 - 400 - 4 = 364. A host window
        // whose top is at 0 is then cut to 364 - 0 - 4 = 360, which leaves a gap of 4 above the
        // dialog and 4 below it.
        const int top = ::GetSystemMetrics(SM_CYSCREEN) - (box.bottom - box.top) - 4;
        ::SetWindowPos(hostWindow, nullptr, 0, 0, host.right - host.left, top - host.top - 4, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        ::SetWindowPos(dialog, nullptr, 0, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        // EXPECT and not ASSERT: an ASSERT would return from here on a failed picture and leave
        // the host's window shrunk for the steps that follow.
        EXPECT_TRUE(ui::ShotOf(dialog, TV_SHOT_DIR, name, TV_DISPLAY_FILE)) << name;
        ::SetWindowPos(hostWindow, nullptr, 0, 0, host.right - host.left, host.bottom - host.top, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }

    // The two ends of every arrival in these tests, null until SetUp has run.
    ENTITY_NODE* source = nullptr;
    ACTIVITY_NODE* target = nullptr;
};

TEST_F(ArrivalPagesTest, EveryArrivalKindShowsItsPageWithItsTypeSelected) {
    // One turn of the loop: the arrival, the file its picture goes to, and the line its kind has
    // in the type list, counted from 0.
    struct Row {
        SYMBOL* arrival;
        const char* shot;
        int selected;
    };
    // All five lines are drawn before the first one is shown, and they join the same two shapes,
    // so the turns differ only in the kind of arrival.
    const Row rows[] = {{Line<CONT_ARV>(source, target), "ARVCONT.png", 0},
                        {Line<DAILY_ARV>(source, target), "ARVDAILY.png", 1},
                        {Line<ORDERED_ARV>(source, target), "ARVORDERED.png", 2},
                        {Line<PERIODIC_ARV>(source, target), "ARVPERIODIC.png", 3},
                        {Line<SCHED_ARV>(source, target), "ARVSCHED.png", 4}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.shot);
        Show(row.arrival);
        // Fetched again in each turn, after Show, so that it is the page of the arrival now on
        // display.
        PPage& general = Page(0);
        EXPECT_EQ(Tabs(), (std::vector<std::string>{"General", "Action", "Name"}));
        // The order matters as well as the words: the selected index is a position in this list,
        // and another test picks "Scheduled" by its index 4.
        EXPECT_EQ(ComboItems(general.m_hWnd, IDC_ARV_TYPE),
                  (std::vector<std::string>{"Continuous", "Daily Pattern", "Ordered", "Periodic", "Scheduled"}));
        EXPECT_EQ(Selection(general, IDC_ARV_TYPE), row.selected);
        EXPECT_TRUE(ui::ShotOf(window->GetFrame()->m_hWnd, TV_SHOT_DIR, row.shot, TV_DISPLAY_FILE));
    }
}

// Edits five controls in a row and reads the arrival's own fields, with no save or close between,
// which shows that each edit is stored as it is made. One Undo, the Help button and a save with a
// read back follow.
TEST_F(ArrivalPagesTest, ThePeriodicPageCommitsEachFieldWithUndo) {
    auto* arrival = Arrival<PERIODIC_ARV>();
    PPage& general = Page(0);
    // The starting values, read first so that "2.5" and unit 2 below cannot be mistaken for what a
    // fresh arrival holds.
    EXPECT_EQ(Text(general, IDC_ARV_REPEAT), "1");
    EXPECT_EQ(Selection(general, IDC_ARV_REPEAT_UNIT), 1);
    Type(general, IDC_ARV_REPEAT, "2.5");
    Choose(general, IDC_ARV_REPEAT_UNIT, 2);
    Type(general, IDC_ARV_QUANTITY, "N(4,1)");
    Type(general, IDC_ARV_FIRST_TIME, "30");
    Choose(general, IDC_ARV_FIRST_UNIT, 0);
    EXPECT_EQ(arrival->repeatEvery.value, "2.5");
    EXPECT_EQ(arrival->repeatEvery.unit, 2);
    EXPECT_EQ(arrival->qtyPerArrival, "N(4,1)");
    EXPECT_EQ(arrival->firstTime.value, "30");
    EXPECT_EQ(arrival->firstTime.unit, 0);
    EXPECT_TRUE(chart->IsModified());
    EXPECT_TRUE(Enabled(general, IDC_PAGE_UNDO));
    Click(general, IDC_PAGE_UNDO);  // the unit of the first time
    // The last edit took this unit from 1 to 0, so a single Undo must bring back 1. The focus must
    // also return to the control whose edit was undone.
    EXPECT_EQ(arrival->firstTime.unit, 1);
    EXPECT_EQ(::GetFocus(), Item(general, IDC_ARV_FIRST_UNIT));
    Click(general, IDC_PAGE_HELP);
    // The whole list is compared, so one click must have asked for help exactly once.
    EXPECT_EQ(session.helpIds, std::vector<int>{46});

    // The chart read back is a separate object. It stays in a local because the symbol looked up
    // next is reached through it.
    std::unique_ptr<CHART> saved = Saved();
    PERIODIC_ARV* read = saved->FindSymbol(arrival->GetId())->AsPeriodicArv();
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->repeatEvery.value, "2.5");
    EXPECT_EQ(read->qtyPerArrival, "N(4,1)");
}

TEST_F(ArrivalPagesTest, TheOrderedPagesLeadTimeAndATypeChange) {
    auto* arrival = Arrival<ORDERED_ARV>();
    // Taken before the type change, because afterwards the arrival is found by id and the old
    // pointer is not used again.
    const std::uint32_t id = arrival->GetId();
    PPage& general = Page(0);
    Type(general, IDC_ARV_LEAD_TIME, "45");
    Choose(general, IDC_ARV_LEAD_UNIT, 0);
    EXPECT_EQ(arrival->leadTime.value, "45");
    EXPECT_EQ(arrival->leadTime.unit, 0);
    Choose(general, IDC_ARV_TYPE, 4);  // "Scheduled"
    // The result of the choice is looked at only after an idle pass. The id must then lead to a
    // scheduled arrival, and the window's caption must name the new kind.
    IdlePass();
    ASSERT_NE(chart->FindSymbol(id)->AsSchedArv(), nullptr);
    EXPECT_EQ(Caption(), "Scheduled Arrival: ");
}

TEST_F(ArrivalPagesTest, TheDailyPatternDialogEditsTheDaysInPlace) {
    auto* arrival = Arrival<DAILY_ARV>();
    std::vector<std::string> days, mondayAfterNew, mondayAfterClamp, wednesday;
    // Each of these starts at a value its expectation rejects, such as -1 where 0 is expected or
    // true where false is. A step that never ran therefore fails the test instead of passing by
    // luck.
    int selectedDay = -1;
    bool fieldsEnabled = true, deleteEnabled = true, pasteEnabled = true, pasteOnWednesday = false;
    std::string pasteText;
    ModalSteps steps({[&] {
                          HWND d = DialogWith(IDC_DAY_LIST);
                          // The state on opening: monday is selected and has no interval, so there
                          // is nothing to edit or delete, and paste is off because no day has been
                          // copied.
                          days = ListLines(d, IDC_DAY_LIST);
                          selectedDay = ui::ListSelection(d, IDC_DAY_LIST);
                          fieldsEnabled = ui::Enabled(d, IDC_START_TIME);
                          deleteEnabled = ui::Enabled(d, IDC_DELETE_INTERVAL);
                          pasteEnabled = ui::Enabled(d, IDC_PASTE_DAY);
                      },
                      [&] { DialogShot("DAILY_PATTERN_empty.png", IDC_DAY_LIST); },
                      [&] {
                          HWND d = DialogWith(IDC_DAY_LIST);
                          // On an empty day the first new interval starts at 8:00am, and the next
                          // one starts where the one before it ends.
                          ui::Click(d, IDC_NEW_INTERVAL);  // 8:00am - 9:00am
                          ui::Click(d, IDC_NEW_INTERVAL);  // 9:00am - 10:00am
                          mondayAfterNew = ListLines(d, IDC_INTERVAL_LIST);
                          // The second starts at 8:30 now: the first ends there.
                          ui::Focus(d, IDC_START_TIME);
                          // The second interval is still the selected one. Moving the focus to the
                          // end time stores the new start, so 9:00 - 10:00 becomes 8:30 - 10:00
                          // and the first interval is cut from 9:00 to 8:30.
                          ui::SetText(d, IDC_START_TIME, "8:30");
                          ui::Focus(d, IDC_END_TIME);
                          ui::SetText(d, IDC_INTERVAL_QUANTITY, "3");
                          // The text was set while the focus was elsewhere. Entering the edit and
                          // leaving it again gives the dialog the loss of focus a person would
                          // cause, and the list is read only after that.
                          ui::Focus(d, IDC_INTERVAL_QUANTITY);
                          ui::Focus(d, IDC_START_TIME);
                          mondayAfterClamp = ListLines(d, IDC_INTERVAL_LIST);
                          ui::Click(d, IDC_COPY_DAY);
                          pasteText = ui::Text(d, IDC_PASTE_DAY);
                          ui::SelectListLine(d, IDC_DAY_LIST, 2);
                          pasteOnWednesday = ui::Enabled(d, IDC_PASTE_DAY);
                          ui::Click(d, IDC_PASTE_DAY);
                          wednesday = ListLines(d, IDC_INTERVAL_LIST);
                      },
                      [&] { DialogShot("DAILY_PATTERN.png", IDC_DAY_LIST); },
                      [&] { PostKey(VK_ESCAPE); }},
                     10000, [] { return DialogWith(IDC_DAY_LIST) != nullptr; });
    // Returns once the last step's Esc has closed the dialog. Esc does not take the edits back:
    // the checks below find them in the arrival and in the saved file.
    Click(Page(0), IDC_ARV_DEFINE_PATTERN);
    EXPECT_FALSE(steps.WatchdogFired());
    EXPECT_EQ(days, (std::vector<std::string>{"monday", "tuesday", "wednesday", "thursday", "friday", "saturday", "sunday"}));
    EXPECT_EQ(selectedDay, 0);
    EXPECT_FALSE(fieldsEnabled);
    EXPECT_FALSE(deleteEnabled);
    EXPECT_FALSE(pasteEnabled);
    EXPECT_EQ(mondayAfterNew, (std::vector<std::string>{"8:00am -  9:00am, 1", " 9:00am - 10:00am, 1"}));
    EXPECT_EQ(mondayAfterClamp, (std::vector<std::string>{"8:00am -  8:30am, 1", " 8:30am - 10:00am, 3"}));
    // The ampersand marks the button's access key; the rest of the text names the day that was
    // copied.
    EXPECT_EQ(pasteText, "&Paste monday");
    EXPECT_TRUE(pasteOnWednesday);
    EXPECT_EQ(wednesday, mondayAfterClamp);
    EXPECT_TRUE(chart->IsModified());
    // The pattern outlives the dialog, so no day may keep a pointer to a list box that went with
    // it.
    for (int day = 0; day < DAILY_ARV::kDays; ++day) EXPECT_EQ(arrival->pattern[day].listBox, nullptr) << day;

    std::unique_ptr<CHART> saved = Saved();
    DAILY_ARV* read = saved->FindSymbol(arrival->GetId())->AsDailyArv();
    ASSERT_NE(read, nullptr);
    // Wednesday is read and not monday, which proves that the pasted copy reached the file. The
    // count is asserted first because GetAt(1) needs two intervals.
    ASSERT_EQ(read->pattern[2].GetCount(), 2u);
    EXPECT_EQ(read->pattern[2].GetAt(1)->quantity, "3");
}

TEST_F(ArrivalPagesTest, OpeningTheDailyPatternAndClosingAtOnceStillMarksTheChart) {
    Arrival<DAILY_ARV>();
    ModalSteps steps({[&] { ui::Click(DialogWith(IDC_DAY_LIST), IDOK); }}, 10000,
                     [] { return DialogWith(IDC_DAY_LIST) != nullptr; });
    Click(Page(0), IDC_ARV_DEFINE_PATTERN);
    EXPECT_FALSE(steps.WatchdogFired());
    // Nothing was edited and Arrival had cleared the flag, so opening and closing the dialog is
    // what set it.
    EXPECT_TRUE(chart->IsModified());
}

// The property window is not the dialogs' owner: while one runs, the window takes no input, so
// the arrival cannot be turned into another kind or given a second dialog meanwhile.
TEST_F(ArrivalPagesTest, WhileAPatternDialogRunsThePropertyWindowTakesNoInput) {
    const HWND frame = window->GetFrame()->m_hWnd;
    // Pairs the button that opens a dialog with a control found only in that dialog, by which
    // DialogWith knows it.
    struct Case {
        int button, dialogItem;
    };
    for (const Case& c : {Case{IDC_ARV_DEFINE_PATTERN, IDC_DAY_LIST}, Case{IDC_ARV_DEFINE_SCHEDULE, IDC_SCHED_LIST}}) {
        // The kind is a template argument and cannot come from the table, hence the branch.
        if (c.button == IDC_ARV_DEFINE_PATTERN) {
            Arrival<DAILY_ARV>();
        } else {
            Arrival<SCHED_ARV>();
        }
        bool frameEnabled = true;
        const int item = c.dialogItem;
        ModalSteps steps({[&] {
                             // Has to be read before the click on the next line, since closing the
                             // dialog enables the frame again, as the last check of the loop
                             // confirms.
                             frameEnabled = ::IsWindowEnabled(frame) != FALSE;
                             ui::Click(DialogWith(item), IDOK);
                         }},
                         10000, [item] { return DialogWith(item) != nullptr; });
        Click(Page(0), c.button);
        EXPECT_FALSE(steps.WatchdogFired()) << c.button;
        EXPECT_FALSE(frameEnabled) << c.button;
        EXPECT_TRUE(::IsWindowEnabled(frame)) << c.button;
    }
}

TEST_F(ArrivalPagesTest, TheScheduleDialogRefusesABadWeekWithoutStoringItAndLendsTheBuilder) {
    auto* arrival = Arrival<SCHED_ARV>();
    PPage& action = Activate(1);  // the Action page has the builder
    // The button that opens the schedule dialog is on the General page, so the test returns there.
    // The Action page is kept in a reference for the check at the end.
    Activate(0);
    // Must exist before the dialog opens: the refusals below raise message boxes, which would
    // otherwise wait for a person to answer.
    MessageBoxAnswerer answerer;
    std::vector<std::string> first, lines, filters, statements;
    bool deleteEnabled = true, deleteAfterNew = false, openAfterClose = false, boundAfterRefusal = false,
         builderAfterRefusal = false;
    std::string weekAfterRefusal, logic;
    ModalSteps steps({[&] {
                          HWND d = DialogWith(IDC_SCHED_LIST);
                          first = ListLines(d, IDC_SCHED_LIST);
                          // A new schedule already holds one entry, and that only entry cannot be
                          // deleted. After New there are two, and the button comes on.
                          deleteEnabled = ui::Enabled(d, IDC_SCHED_DELETE);
                          filters = ComboItems(d, IDC_SCHED_FILTER);
                      },
                      [&] { DialogShot("SCHED_PATTERN.png", IDC_SCHED_LIST); },
                      [&] {
                          HWND d = DialogWith(IDC_SCHED_LIST);
                          ui::Click(d, IDC_SCHED_NEW);
                          deleteAfterNew = ui::Enabled(d, IDC_SCHED_DELETE);
                          ui::Focus(d, IDC_SCHED_WEEK);
                          // 0 lies just below the allowed range of 1 to 999999. The entry must
                          // keep the week it was created with, "1".
                          ui::SetText(d, IDC_SCHED_WEEK, "0");
                          ui::Focus(d, IDC_SCHED_QUANTITY);  // refused: the range message
                          weekAfterRefusal = arrival->schedule.GetCurrent()->week.str();
                          // Digits with a letter after them are accepted: the entry keeps the text
                          // "12a" as typed, while its line in the list reads "12th".
                          ui::SetText(d, IDC_SCHED_WEEK, "12a");
                          // Days count from 0 for Mon, so 4 is Fri.
                          ui::SelectComboItem(d, IDC_SCHED_DAY, 4);
                          ui::Focus(d, IDC_SCHED_LOGIC);
                          ui::SelectComboItem(d, IDC_SCHED_FILTER, 5);  // "Statements"
                          statements = ListLines(d, IDC_SCHED_ITEMS);
                          ui::SelectListLine(d, IDC_SCHED_ITEMS, 0);
                          // Pastes the first statement, "Increment", as its template text. The
                          // logic is then read from the entry and not from the edit, and an entry
                          // with logic shows "(action)" in its line.
                          ui::Click(d, IDC_SCHED_PASTE);
                          logic = arrival->schedule.GetCurrent()->logic.str();
                          lines = ListLines(d, IDC_SCHED_LIST);
                          // A bad week and "&Close": the dialog stays, the week is not stored.
                          ui::Focus(d, IDC_SCHED_WEEK);
                          ui::SetText(d, IDC_SCHED_WEEK, "letters");
                          ui::Click(d, IDOK);
                          openAfterClose = DialogWith(IDC_SCHED_LIST) != nullptr;
                          // Refused before anything let go: the list and the builder still serve.
                          boundAfterRefusal = arrival->schedule.listBox != nullptr &&
                                              ListLines(d, IDC_SCHED_LIST).size() == 2;
                          ui::SelectComboItem(d, IDC_SCHED_FILTER, 0);  // "Attributes"
                          // The items must differ from the statements seen earlier as well as be
                          // present; otherwise a list that had stopped following the filter would
                          // pass.
                          builderAfterRefusal = !ListLines(d, IDC_SCHED_ITEMS).empty() &&
                                                ListLines(d, IDC_SCHED_ITEMS) != statements;
                      },
                      [&] {
                          // Esc stores nothing further: the entry keeps week 12a.
                          PostKey(VK_ESCAPE);
                      }},
                     20000, [] { return DialogWith(IDC_SCHED_LIST) != nullptr; });
    Click(Page(0), IDC_ARV_DEFINE_SCHEDULE);
    EXPECT_FALSE(steps.WatchdogFired());
    EXPECT_EQ(first, std::vector<std::string>{"1st Mon - 8:00am, 1"});
    EXPECT_FALSE(deleteEnabled);
    EXPECT_TRUE(deleteAfterNew);
    EXPECT_EQ(filters, (std::vector<std::string>{"Attributes", "Distributions", "Functions", "Operators",
                                                 "Scenario Parameters", "Statements", "Variables"}));
    EXPECT_EQ(weekAfterRefusal, "1");
    // At least two refusals, for "0" and for "letters". The ASSERT also guards the index into the
    // list on the next line.
    ASSERT_GE(answerer.Seen().size(), 2u);
    EXPECT_EQ(answerer.Seen()[0].text, "Please enter an integer between 1 and 999999.");
    // An arrival's logic: five statements.
    EXPECT_EQ(statements, (std::vector<std::string>{"Increment", "Decrement", "If..then..else", "Change entity name",
                                                   "Change entity graphic"}));
    EXPECT_EQ(logic, "INC <value>, <by amount>\r\n");
    EXPECT_EQ(lines, (std::vector<std::string>{"1st Mon - 8:00am, 1", "12th Fri - 8:00am, 1 (action)"}));
    EXPECT_TRUE(openAfterClose);
    EXPECT_TRUE(boundAfterRefusal);
    EXPECT_TRUE(builderAfterRefusal);
    ASSERT_EQ(arrival->schedule.GetCount(), 2u);
    // Neither refused text was stored, neither the "0" before this week nor the "letters" after
    // it.
    EXPECT_EQ(arrival->schedule.GetAt(1)->week, "12a");
    EXPECT_EQ(arrival->schedule.listBox, nullptr);
    EXPECT_TRUE(chart->IsModified());
    // The Action page has its builder back.
    LOGIC_BUILDER& builder = chart->options.builder;
    // The chart has a single builder, which the Action page and the dialog take turns to use. It
    // must be shown again after the dialog, and its list on the Action page must be filled.
    EXPECT_TRUE(builder.IsShown());
    Activate(1);
    EXPECT_FALSE(ListLines(action.m_hWnd, IDC_LOGIC_ITEMS).empty());
}

}  // namespace
