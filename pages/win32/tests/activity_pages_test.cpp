// The activity pages under Wine: the batching rules, the shift file with its Browse answered by
// the test, the subchart, and the mapping dialog.
#include "pages/win32/activity_pages.h"
#include "pages/win32/mapping_dlg.h"

#include <functional>
#include <string>

#include "chart/node_symbols.h"
#include "chart/route_symbols.h"
#include "pages/win32/tests/page_fixture.h"
#include "resources/page_ids.h"

namespace {

using pagetest::PageTest;
using tv::win::testing::ModalScript;
using tv::win::testing::ThreadDialogs;

// Each test starts with one activity shown in the property window. Activate takes the position of
// a page in the sheet: for an activity 1 is batching, 4 the shift file and 5 the subchart.
class ActivityPagesTest : public PageTest {
protected:
    void SetUp() override {
        PageTest::SetUp();
        activity = Shape<ACTIVITY_NODE>("Assemble");
        Show(activity);
        // Building the fixture may mark the chart, so the mark is cleared; a later IsModified then
        // speaks only for what the test did.
        chart->ClearModified();
    }
    // Answers the file dialog with the path, or cancels it when the path is empty.
    static void AnswerFileDialog(const std::string& path) {
        // Goes through the dialogs open on this thread and knows the file dialog by its name
        // control; a dialog without that control is left alone.
        for (HWND dialog : ThreadDialogs()) {
            HWND name = ::GetDlgItem(dialog, 0x47c);
            if (!name) continue;
            if (path.empty()) {
                ::SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
                // Keeps an empty path from being typed in and confirmed after the cancel.
                continue;
            }
            ::SetWindowTextA(name, path.c_str());
            ::SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        }
    }
    ACTIVITY_NODE* activity = nullptr;
};

// Follows one page through the kinds of batching before and after the activity: what is visible,
// which size is filled in, and what Undo brings back.
TEST_F(ActivityPagesTest, BatchingShowsTheSizesAndNotesOfTheChosenKindsWithADefaultSize) {
    PPage& batching = Activate(1);
    EXPECT_FALSE(Visible(batching, IDC_BATCH_BEFORE_SIZE));
    EXPECT_FALSE(Visible(batching, IDC_BATCH_INPUT_NOTE));
    Choose(batching, IDC_BATCH_BEFORE, 1);  // Batch
    EXPECT_TRUE(Visible(batching, IDC_BATCH_BEFORE_SIZE));
    EXPECT_TRUE(Visible(batching, IDC_BATCH_BEFORE_SIZE_LABEL));
    EXPECT_TRUE(Visible(batching, IDC_BATCH_INPUT_NOTE));
    EXPECT_EQ(Text(batching, IDC_BATCH_BEFORE_SIZE), "1");
    // Choosing Batch with no size yet stores "1" in the activity as well as showing it.
    EXPECT_EQ(activity->beforeBatchSize, "1");
    Choose(batching, IDC_BATCH_BEFORE, 0);  // None keeps the size
    EXPECT_FALSE(Visible(batching, IDC_BATCH_BEFORE_SIZE));
    EXPECT_EQ(activity->beforeBatchSize, "1");

    Choose(batching, IDC_BATCH_AFTER, 2);  // Unbatch: no size, no note
    EXPECT_FALSE(Visible(batching, IDC_BATCH_AFTER_SIZE));
    EXPECT_FALSE(Visible(batching, IDC_BATCH_OUTPUT_NOTE));
    Choose(batching, IDC_BATCH_AFTER, 1);
    // Undo returns to the "1" that choosing the kind filled in, not to an empty size, and puts the
    // focus back into the edit.
    Type(batching, IDC_BATCH_AFTER_SIZE, "6");
    Click(batching, IDC_PAGE_UNDO);
    EXPECT_EQ(activity->afterBatchSize, "1");
    EXPECT_EQ(::GetFocus(), Item(batching, IDC_BATCH_AFTER_SIZE));
    Shot("ACTBATCH_batch");

    // Another activity brings its own rules.
    auto* other = Shape<ACTIVITY_NODE>("Pack", 3, 1);
    // Kind 3 has a note but no size, unlike kind 1 with both and kind 2 with neither. The page
    // reference stays in use after Show, so the test also relies on the page being kept for
    // another symbol of the same type.
    other->afterActivity = 3;
    Show(other);
    EXPECT_FALSE(Visible(batching, IDC_BATCH_AFTER_SIZE));
    EXPECT_TRUE(Visible(batching, IDC_BATCH_OUTPUT_NOTE));
    EXPECT_FALSE(Visible(batching, IDC_BATCH_INPUT_NOTE));
}

TEST_F(ActivityPagesTest, TheShiftFileEnablesTheInterruptBoxAndBrowseSetsItAndMarksTheChart) {
    PPage& shift = Activate(4);
    EXPECT_FALSE(Enabled(shift, IDC_SHIFT_INTERRUPT));
    // Browse cancelled with no shift file: still disabled.
    {
        // The script runs inside the modal loop that the click starts, so it has to exist before
        // the click; the braces end it before the next dialog gets its own.
        ModalScript script([] { AnswerFileDialog(""); });
        Click(shift, IDC_BROWSE);
        EXPECT_TRUE(script.Ran());
    }
    EXPECT_FALSE(Enabled(shift, IDC_SHIFT_INTERRUPT));
    // A cancelled dialog must not count as a change.
    EXPECT_FALSE(chart->IsModified());

    const std::string path = folder.Path("day.sft");
    folder.Write("day.sft", "shift");
    {
        ModalScript script([&] { AnswerFileDialog(path); });
        Click(shift, IDC_BROWSE);
        EXPECT_FALSE(script.WatchdogFired());
    }
    // The path has to reach both the activity and the edit, and the box follows without the field
    // being left.
    EXPECT_EQ(activity->shiftFile, path);
    EXPECT_EQ(Text(shift, IDC_SHIFT_FILE), path);
    EXPECT_TRUE(Enabled(shift, IDC_SHIFT_INTERRUPT));
    EXPECT_TRUE(chart->IsModified());
    // A browsed path is stored at once and leaves nothing for Undo to take back.
    EXPECT_FALSE(shift.HasUndo());

    // Clearing the text by typing disables the box at once; a character enables it again.
    ::SetWindowTextA(Item(shift, IDC_SHIFT_FILE), "");
    // Setting the text sends EN_CHANGE but does not leave the field, so this checks the rule that
    // follows typing, not the stored name.
    EXPECT_FALSE(Enabled(shift, IDC_SHIFT_INTERRUPT));
    ::SetWindowTextA(Item(shift, IDC_SHIFT_FILE), "x");
    EXPECT_TRUE(Enabled(shift, IDC_SHIFT_INTERRUPT));
    Click(shift, IDC_SHIFT_CREATE);
    EXPECT_EQ(session.shiftEditors, 1);
    // The "x" was never committed, so the saved chart still holds the browsed path.
    EXPECT_EQ(Saved()->FindSymbol(activity->GetId())->AsActivityNode()->shiftFile, path);
}

TEST_F(ActivityPagesTest, BrowseForASubchart) {
    PPage& submodel = Activate(5);
    // With no subchart chosen there is nothing to map, and the button is hidden.
    EXPECT_FALSE(Visible(submodel, IDC_SUBCHART_MAPPINGS));
    const std::string path = folder.Path("child.flo");
    folder.Write("child.flo", "chart");
    ModalScript script([&] { AnswerFileDialog(path); });
    Click(submodel, IDC_BROWSE);
    EXPECT_EQ(activity->subChart, path);
    EXPECT_TRUE(chart->IsModified());
}

// The file and mapping dialogs are owned by the host's window, not the property window: while one
// runs the window takes no input, so the symbol cannot be turned into another kind (and the
// chosen path dropped) nor a second dialog opened over the first.
TEST_F(ActivityPagesTest, WhileABrowseOrMappingDialogRunsThePropertyWindowTakesNoInput) {
    // The resource brings its own shift page, which stands at position 3 in its sheet and not at 4
    // as for the activity.
    auto* clerk = Shape<RESOURCE_NODE>("Clerk", 3, 1);
    const std::string path = folder.Path("chosen.sft");
    folder.Write("chosen.sft", "shift");
    struct Case {
        const char* name;
        SYMBOL* symbol;
        int page, button;
        std::function<CString()> field;  // what the dialog's answer goes into; none for the mapping
    };
    // The mapping case has an empty function, which later selects both the way its dialog is
    // answered and the checks that apply.
    const Case cases[] = {
        {"activity shift file", activity, 4, IDC_BROWSE, [&] { return activity->shiftFile; }},
        {"linked chart", activity, 5, IDC_BROWSE, [&] { return activity->subChart; }},
        {"resource shift file", clerk, 3, IDC_BROWSE, [&] { return clerk->shiftFile; }},
        {"mappings", activity, 5, IDC_SUBCHART_MAPPINGS, {}},
    };
    // Taken once for all cases, so the frame must remain the same window while the symbols and
    // pages change.
    const HWND frame = window->GetFrame()->m_hWnd;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Show(c.symbol);
        PPage& page = Activate(c.page);
        // Starts as true so that a script that never looked at the frame makes the test fail.
        bool frameEnabled = true;
        ModalScript script([&] {
            frameEnabled = ::IsWindowEnabled(frame) != FALSE;
            if (c.field) {
                AnswerFileDialog(path);
            } else {
                // The mapping dialog has no file name to fill in and is simply confirmed.
                for (HWND dialog : ThreadDialogs()) ::SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
            }
        });
        ::SendMessageA(page.m_hWnd, WM_COMMAND, MAKEWPARAM(c.button, BN_CLICKED),
                       reinterpret_cast<LPARAM>(Item(page, c.button)));
        EXPECT_TRUE(script.Ran());
        EXPECT_FALSE(script.WatchdogFired());
        EXPECT_FALSE(frameEnabled);
        // The window must take input again once the dialog has closed, or the next case could not
        // use it.
        EXPECT_TRUE(::IsWindowEnabled(frame));
        if (c.field) {
            // Read through the function after the dialog has ended, which shows that the answer
            // reached the symbol itself.
            EXPECT_EQ(c.field(), path);
        }
    }
}

TEST_F(ActivityPagesTest, TheMappingDialogListsTheLinesAndTheResourceAndMarksTheChartWhenChanged) {
    auto* next = Shape<ACTIVITY_NODE>("Ship", 3, 1);
    auto* clerk = Shape<RESOURCE_NODE>("Clerk", 1, 3);
    // The routing has a name of its own while the resource connection gets none; the second line
    // expected below carries the resource's name.
    Line<PERCENT_RTG>(activity, next)->name = "Order";
    Line<GET_FREE_RES>(clerk, activity);
    // No subchart is set, so the mappings button is hidden; the test sends its command to the page
    // instead of clicking it.
    PPage& submodel = Activate(5);
    std::vector<std::string> lines;
    // Each flag starts as the opposite of what is expected, so a dialog that never opened cannot
    // pass.
    bool useEnabled = true, nameEnabled = false, resourceUse = false, resourceName = true, resourceTicked = false;
    ModalScript script([&] {
        for (HWND dialog : ThreadDialogs()) {
            HWND list = ::GetDlgItem(dialog, IDC_MAP_LIST);
            // Only the mapping dialog has this list; other dialogs on the thread are skipped.
            if (!list) continue;
            const int count = static_cast<int>(::SendMessageA(list, LB_GETCOUNT, 0, 0));
            for (int i = 0; i < count; ++i) {
                char text[128] = {};
                ::SendMessageA(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text));
                lines.push_back(text);
            }
            // LB_SETCURSEL does not notify the parent, so the selection change is sent by hand for
            // the dialog to react.
            auto select = [&](int line) {
                ::SendMessageA(list, LB_SETCURSEL, line, 0);
                ::SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDC_MAP_LIST, LBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
            };
            select(0);
            useEnabled = ::IsWindowEnabled(::GetDlgItem(dialog, IDC_MAP_USE));
            nameEnabled = ::IsWindowEnabled(::GetDlgItem(dialog, IDC_OBJECT_NAME));
            ::SetDlgItemTextA(dialog, IDC_OBJECT_NAME, "Parcel");
            // Moving to the second line must keep the "Parcel" typed for the first, which is
            // checked after the dialog closes.
            select(1);
            // The routing's use box is disabled, while a resource can be left out; its name can be
            // edited only while the box is ticked, hence the two clicks.
            resourceUse = ::IsWindowEnabled(::GetDlgItem(dialog, IDC_MAP_USE));
            ::SendDlgItemMessageA(dialog, IDC_MAP_USE, BM_CLICK, 0, 0);  // untick
            resourceName = ::IsWindowEnabled(::GetDlgItem(dialog, IDC_OBJECT_NAME));
            ::SendDlgItemMessageA(dialog, IDC_MAP_USE, BM_CLICK, 0, 0);  // tick again
            resourceTicked = ::IsWindowEnabled(::GetDlgItem(dialog, IDC_OBJECT_NAME));
            ::SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        }
    });
    ::SendMessageA(submodel.m_hWnd, WM_COMMAND, MAKEWPARAM(IDC_SUBCHART_MAPPINGS, BN_CLICKED),
                   reinterpret_cast<LPARAM>(Item(submodel, IDC_SUBCHART_MAPPINGS)));
    EXPECT_FALSE(script.WatchdogFired());
    EXPECT_EQ(lines, (std::vector<std::string>{"Order -> Order", "Clerk -> Clerk"}));
    EXPECT_FALSE(useEnabled);
    EXPECT_TRUE(nameEnabled);
    EXPECT_TRUE(resourceUse);
    EXPECT_FALSE(resourceName);
    EXPECT_TRUE(resourceTicked);
    // Stops the test here if the count is wrong, because the next line reads the first entry.
    ASSERT_EQ(activity->mapping.GetCount(), 2u);
    EXPECT_EQ(activity->mapping.GetAt(0)->newName, "Parcel");
    // The mapping outlives the dialog and must not keep a pointer to its list box.
    EXPECT_EQ(activity->mapping.listBox, nullptr);
    EXPECT_TRUE(chart->IsModified());
    std::unique_ptr<CHART> saved = Saved();
    EXPECT_EQ(saved->FindSymbol(activity->GetId())->AsActivityNode()->mapping.GetCount(), 2u);

    // Its picture, taken of the same dialog shown without a modal loop of its own.
    MAPPING shown(activity, session.GetHostWnd());
    // Created without DoModal, so no script is needed to close it and the test destroys the window
    // itself.
    ASSERT_TRUE(shown.Create(IDD_MAPPING, session.GetHostWnd()));
    shown.SetWindowPos(nullptr, 20, 720, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    shown.ShowWindow(SW_SHOW);
    Shot("MAPPING", shown.m_hWnd);
    shown.DestroyWindow();
}

}  // namespace
