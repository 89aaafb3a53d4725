// "Options...", "Attributes & Variables..." and "Scenarios..." chosen in the Simulation menu of
// the stand-in host: each sheet opens modally over the host's window, is edited from outside as a
// person edits it, and what it changed is in the chart data file once the host saves the chart.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/win32/tests/sample_program.h"
#include "chart/chart.h"
#include "chart/general_options.h"
#include "resources/attr_var_sheet_ids.h"
#include "resources/options_sheet_ids.h"
#include "resources/scenario_sheet_ids.h"

using apptest::WaitUntil;

namespace {

class DefinitionSheetsTest : public apptest::SampleProgramTest {
protected:
    // The sheet the program opens for the menu item, once it shows; its owner is the host's
    // window, held disabled while the sheet runs.
    HWND Open(const char* item, const char* caption) {
        EXPECT_TRUE(Host().Bool("ChooseMenuItem", {item}));
        HWND sheet = apptest::WaitForDialog(program_.ProcessId(), caption, 15000);
        if (!sheet) return nullptr;
        HWND owner = ::GetWindow(sheet, GW_OWNER);
        char ownerClass[64] = "";
        if (owner) ::GetClassNameA(owner, ownerClass, sizeof ownerClass);
        EXPECT_STREQ(ownerClass, "ABCFlowStandinMain") << "the sheet is owned by the host's main window";
        EXPECT_TRUE(WaitUntil(5000, [&] { return owner && !::IsWindowEnabled(owner); })) << "the sheet runs modally";
        owner_ = owner;
        return sheet;
    }
    static HWND Page(HWND sheet) { return PropSheet_GetCurrentPageHwnd(sheet); }
    // Another tab chosen, as a click on it chooses it.
    static void ChooseTab(HWND sheet, int index) { ::SendMessageA(sheet, PSM_SETCURSEL, static_cast<WPARAM>(index), 0); }
    static void Type(HWND page, int id, const char* text) { ::SetDlgItemTextA(page, id, text); }
    static void Click(HWND page, int id) { ::PostMessageA(::GetDlgItem(page, id), BM_CLICK, 0, 0); }
    // "&New" clicked, and its line waited for in the list.
    static bool AddLine(HWND page, int newButton, int list) {
        const LRESULT before = ::SendDlgItemMessageA(page, list, LB_GETCOUNT, 0, 0);
        Click(page, newButton);
        return WaitUntil(5000, [&] { return ::SendDlgItemMessageA(page, list, LB_GETCOUNT, 0, 0) == before + 1; });
    }
    // The sheet gone and the program back in its message loop, the host's window enabled again.
    void WaitClosed(HWND sheet) {
        EXPECT_TRUE(WaitUntil(15000, [&] { return !::IsWindow(sheet); })) << "the sheet stayed open";
        Host().Str("ChartState");
        EXPECT_TRUE(::IsWindowEnabled(owner_));
    }
    // The options of the chart data file, once the host has saved the chart and they read so.
    GENERAL_OPTIONS* SavedOnce(bool (*holds)(const GENERAL_OPTIONS&)) {
        EXPECT_TRUE(Host().Bool("SaveChart"));
        WaitUntil(10000, [&] {
            saved_ = std::make_unique<CHART>(chart_.substr(0, chart_.rfind('.')).c_str());
            saved_->LoadData();
            return holds(saved_->options);
        });
        return &saved_->options;
    }

    HWND owner_ = nullptr;
    std::unique_ptr<CHART> saved_;
};

// The run length typed, another tab chosen (which stores it), then Esc.
TEST_F(DefinitionSheetsTest, TheOptionsKeepWhatATabStoredBeforeEscAndSaveIt) {
    HWND sheet = Open("&Options...", "Options");
    ASSERT_NE(sheet, nullptr);
    HWND run = Page(sheet);
    ASSERT_NE(::GetDlgItem(run, IDC_OPT_RUN_LENGTH), nullptr) << "opens on the Run page";
    Type(run, IDC_OPT_RUN_LENGTH, "123");
    ChooseTab(sheet, 1);
    EXPECT_NE(Page(sheet), run);
    apptest::PressButton(sheet, IDCANCEL);
    WaitClosed(sheet);
    GENERAL_OPTIONS* saved = SavedOnce([](const GENERAL_OPTIONS& o) { return o.runLength.value == "123"; });
    EXPECT_STREQ(saved->runLength.value, "123");
}

// A run length changed only in the Options sheet, then the chart closed: the host asks, No leaves the
// data file as it was, Yes puts the change in it.
TEST_F(DefinitionSheetsTest, AnOptionsChangeIsAskedAboutWhenTheChartCloses) {
    const std::string dataFile = chart_.substr(0, chart_.rfind('.')) + ".qvd";
    const std::string before = apptest::ReadText(dataFile);
    for (const int answer : {IDNO, IDYES}) {
        SCOPED_TRACE(answer == IDNO ? "No" : "Yes");
        if (answer == IDYES) {
            ASSERT_TRUE(Host().Bool("OpenChart", {chart_}));
        }
        HWND sheet = Open("&Options...", "Options");
        ASSERT_NE(sheet, nullptr);
        Type(Page(sheet), IDC_OPT_RUN_LENGTH, "123");
        apptest::PressButton(sheet, IDOK);
        WaitClosed(sheet);
        ASSERT_TRUE(WaitUntil(10000, [&] { return !Host().Bool("IsSaved"); })) << "the host was not told of the change";
        const long open = Host().Long("ChartCount");
        Host().Call("PushAnswer", {static_cast<long>(answer)});
        EXPECT_TRUE(Host().Bool("CloseChart"));
        EXPECT_EQ(Host().Long("ChartCount"), open - 1) << "the chart was not closed";
        if (answer == IDNO) {
            EXPECT_EQ(apptest::ReadText(dataFile), before) << "the data file stays as it was";
        } else {
            CHART saved(chart_.substr(0, chart_.rfind('.')).c_str());
            saved.LoadData();
            EXPECT_STREQ(saved.options.runLength.value, "123");
        }
    }
}

// The sheet edits the host's active chart, not a chart an automation client opened after it in the
// background.
TEST_F(DefinitionSheetsTest, TheOptionsOfTheActiveChartAreEditedWhateverOpensInTheBackground) {
    const std::string other = apptest::CopySample(folder_, "other");
    ASSERT_TRUE(Host().OpenInBackground(other));
    HWND sheet = Open("&Options...", "Options");
    ASSERT_NE(sheet, nullptr);
    Type(Page(sheet), IDC_OPT_RUN_LENGTH, "123");
    apptest::PressButton(sheet, IDOK);
    WaitClosed(sheet);
    GENERAL_OPTIONS* saved = SavedOnce([](const GENERAL_OPTIONS& o) { return o.runLength.value == "123"; });
    EXPECT_STREQ(saved->runLength.value, "123");
}

// A new variable named with a blank in it, then "&Close": the name is made an identifier.
TEST_F(DefinitionSheetsTest, ANewVariableClosedWithItsNameIsSaved) {
    HWND sheet = Open("&Attributes && Variables...", "Attributes & Variables");
    ASSERT_NE(sheet, nullptr);
    ChooseTab(sheet, 1);
    HWND variables = Page(sheet);
    ASSERT_NE(::GetDlgItem(variables, IDC_VAR_VALUE), nullptr);
    ASSERT_TRUE(AddLine(variables, IDC_VAR_NEW, IDC_VAR_LIST));
    Type(variables, IDC_VAR_NAME, "staff level");
    Click(variables, IDOK);
    WaitClosed(sheet);
    auto named = [](const GENERAL_OPTIONS& o) {
        for (std::uint32_t i = 0; i < o.variables.GetCount(); ++i) {
            if (o.variables.GetAt(i)->name == "staff_level") return true;
        }
        return false;
    };
    EXPECT_TRUE(named(*SavedOnce(named)));
}

// A new parameter with a default: every scenario of the chart gets a value for it.
TEST_F(DefinitionSheetsTest, ANewParameterIsSavedWithAValueInEveryScenario) {
    HWND sheet = Open("S&cenarios...", "Scenarios & Parameters");
    ASSERT_NE(sheet, nullptr);
    if (!::GetDlgItem(Page(sheet), IDC_PARAM_MOVE_UP)) ChooseTab(sheet, 1);  // opened on the scenarios
    HWND parameters = Page(sheet);
    ASSERT_NE(::GetDlgItem(parameters, IDC_PARAM_MOVE_UP), nullptr);
    ASSERT_TRUE(AddLine(parameters, IDC_PARAM_NEW, IDC_PARAM_LIST));
    Type(parameters, IDC_PARAM_NAME, "Speed");
    Type(parameters, IDC_PARAM_DEFAULT, "3");
    Click(parameters, IDOK);
    WaitClosed(sheet);
    auto added = [](const GENERAL_OPTIONS& o) {
        const std::uint32_t count = o.params.GetCount();
        return count > 0 && o.params.GetAt(count - 1)->name == "Speed" && o.params.GetAt(count - 1)->value == "3";
    };
    GENERAL_OPTIONS* saved = SavedOnce(added);
    ASSERT_TRUE(added(*saved));
    for (std::uint32_t s = 0; s < saved->scenarios.GetCount(); ++s) {
        const LBLIST<SCEN_VALUE>& values = saved->scenarios.GetAt(s)->values;
        ASSERT_EQ(values.GetCount(), saved->params.GetCount());
        EXPECT_STREQ(values.GetAt(values.GetCount() - 1)->paramName, "Speed");
        EXPECT_STREQ(values.GetAt(values.GetCount() - 1)->value, "");
    }
}

}  // namespace
