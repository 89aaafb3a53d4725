// The scenario editor run modally: the page it opens on, the parameters and scenarios edited in
// place with every scenario kept in step, older data lined up on opening, the builder refreshed
// however the sheet ends, and the chart data file holding the edits after a save.
#include "pages/win32/scenario_sheet.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chart/chart.h"
#include "pages/win32/definition_sheets.h"
#include "pages/win32/tests/sheet_test_support.h"
#include "platform/testing/temp_folder.h"
#include "resources/scenario_sheet_ids.h"

using namespace tv::win::testing;

namespace {

// Fixture that fills a chart's options in memory and runs the scenario sheet on them. The chart
// has a path in a temporary folder so that one test can save it and load it again.
class ScenarioSheetTest : public pagetest::SheetTest {
protected:
    PARAM_ITEM* Param(const char* name, const char* value) {
        auto* p = new PARAM_ITEM;
        p->name = name;
        p->value = value;
        chart.options.params.Add(p);
        return p;
    }
    // Adds a scenario with exactly the values given and does not compare their number with the
    // parameters. That lets a test build data with too many or too few values.
    SCEN_ITEM* Scenario(const char* name, std::vector<const char*> values) {
        auto* s = new SCEN_ITEM;
        s->name = name;
        for (const char* v : values) {
            auto* value = new SCEN_VALUE;
            value->value = v;
            s->values.Add(value);
        }
        chart.options.scenarios.Add(s);
        return s;
    }
    // Copies the names the logic builder offers under scenario parameters, in list order, to show
    // whether the builder was refreshed after the sheet closed.
    std::vector<std::string> BuilderParameters() {
        std::vector<std::string> names;
        LBLIST<BUILDER_ITEM>& items = chart.options.builder.GetCategory(LOGIC_BUILDER::SCENARIO_PARAMETERS);
        for (std::uint32_t i = 0; i < items.GetCount(); ++i) names.push_back(items.GetAt(i)->name.str());
        return names;
    }

    // Must stay above chart: members are initialised in the order they are declared, and chart
    // takes its path from folder. In the reverse order of destruction the folder also outlasts the
    // chart.
    TempFolder folder;
    CHART chart{folder.Path("plant").c_str()};
};

// Without parameters the parameters page comes first, so page 0 is the parameters and page 1 the
// scenarios. The next test has parameters and finds them the other way round.
TEST_F(ScenarioSheetTest, WithoutParametersItOpensOnTheParametersAndNewScenariosWait) {
    SCENPARAM sheet(chart.options, "Scenarios & Parameters", &owner, 0);
    std::vector<std::string> tabs;
    // Each flag starts at the opposite of what is expected, so a step that did not run makes the
    // test fail.
    bool newEnabled = true, newEnabledAfter = false, deleteEnabled = true, shots = false;
    // The steps are set up before DoModal because that call does not return until the sheet ends.
    // They run inside its message loop, store what they see in the captured locals, and the checks
    // follow afterwards.
    ModalSteps steps({[&] {
        tabs = Tabs(sheet);
        deleteEnabled = Enabled(sheet.parameters.m_hWnd, IDC_PARAM_DELETE);
        shots = Shot(sheet, "scenario_parameters_page.png");
        sheet.SetActivePage(1);
        newEnabled = Enabled(sheet.scenarios.m_hWnd, IDC_SCEN_NEW);
        // Shot stands to the left of && so that the second picture is taken even when the first
        // one failed.
        shots = Shot(sheet, "scenarios_page.png") && shots;
        sheet.SetActivePage(0);
        Click(sheet.parameters.m_hWnd, IDC_PARAM_NEW);
        sheet.SetActivePage(1);
        newEnabledAfter = Enabled(sheet.scenarios.m_hWnd, IDC_SCEN_NEW);
        // Ends the modal loop; without it DoModal would keep running after the last step.
        Click(sheet.scenarios.m_hWnd, IDOK);
    }});
    EXPECT_EQ(sheet.DoModal(), IDOK);
    EXPECT_FALSE(steps.WatchdogFired());
    EXPECT_EQ(tabs, (std::vector<std::string>{"Scenario Parameters", "Scenarios"}));
    EXPECT_FALSE(deleteEnabled);
    EXPECT_FALSE(newEnabled);
    EXPECT_TRUE(newEnabledAfter);
    EXPECT_TRUE(shots) << "screenshots not written";
}

// Parameters added, renamed, moved and deleted; scenarios added, valued, set to default,
// disabled and deleted; after every step each scenario has one value per parameter.
TEST_F(ScenarioSheetTest, ParametersAndScenariosAreEditedInStepAndTheDataFileHoldsThem) {
    Param("P", "5");
    Param("Q", "");
    Scenario("Base", {"1", "2", "3"});  // older data: one value too many
    Scenario("Peak", {"9"});           // and one too few
    // Constructing the sheet is enough to line the data up: the checks below pass before DoModal
    // is called. Base drops its third value and Peak gains a second.
    SCENPARAM sheet(chart.options, "Scenarios & Parameters", &owner, 0);
    EXPECT_TRUE(ScenarioValuesInStep(chart.options));
    EXPECT_TRUE(chart.options.modified);
    // Cleared after the lining up, so that the check at the end reports edits made in the sheet.
    chart.options.modified = 0;
    std::vector<std::string> tabs, scenarios, baseValues, afterNew, afterDefault, valuesOfNewScenario, params;
    bool setDefaultEnabled = false, setDefaultAfter = true;
    std::vector<bool> inStep;
    ModalSteps steps({[&] {
        tabs = Tabs(sheet);
        HWND s = sheet.scenarios.m_hWnd;
        scenarios = ListLines(s, IDC_SCEN_LIST);
        SelectListLine(s, IDC_SCEN_LIST, 0);
        baseValues = ListLines(s, IDC_SCEN_VALUES);
        // Base's value of P overridden, Q's cleared with "&Set to default".
        SelectListLine(s, IDC_SCEN_VALUES, 1);
        Focus(s, IDC_SCEN_VALUE);
        SetText(s, IDC_SCEN_VALUE, "4");
        // Moving the focus to the list makes the value box lose it, which commits the 4 before the
        // button is used.
        Focus(s, IDC_SCEN_VALUES);
        setDefaultEnabled = Enabled(s, IDC_SCEN_SET_DEFAULT);
        // Clears the 4 just stored for Q. Q's own default is empty, so its line becomes "Q =
        // (default)" with two spaces where the value would stand.
        Click(s, IDC_SCEN_SET_DEFAULT);
        setDefaultAfter = Enabled(s, IDC_SCEN_SET_DEFAULT);
        afterDefault = ListLines(s, IDC_SCEN_VALUES);
        SelectListLine(s, IDC_SCEN_VALUES, 0);
        Focus(s, IDC_SCEN_VALUE);
        SetText(s, IDC_SCEN_VALUE, "8");
        Click(s, IDC_SCEN_DISABLED);
        inStep.push_back(ScenarioValuesInStep(chart.options));
        // The parameters: a new one after Q, renamed R with a default, moved to the top; P deleted.
        sheet.SetActivePage(1);
        HWND p = sheet.parameters.m_hWnd;
        Click(p, IDC_PARAM_NEW);
        inStep.push_back(ScenarioValuesInStep(chart.options));
        Focus(p, IDC_PARAM_NAME);
        SetText(p, IDC_PARAM_NAME, "R");
        Focus(p, IDC_PARAM_DEFAULT);
        SetText(p, IDC_PARAM_DEFAULT, "6");
        Click(p, IDC_PARAM_MOVE_UP);
        Click(p, IDC_PARAM_MOVE_UP);
        inStep.push_back(ScenarioValuesInStep(chart.options));
        SelectListLine(p, IDC_PARAM_LIST, 1);
        Click(p, IDC_PARAM_DELETE);
        inStep.push_back(ScenarioValuesInStep(chart.options));
        params = ListLines(p, IDC_PARAM_LIST);
        // Back to the scenarios: a new one copies Base's name, every parameter at its default.
        sheet.SetActivePage(0);
        SelectListLine(s, IDC_SCEN_LIST, 0);
        // The new scenario goes to the end of the list. It takes the selected scenario's name but
        // not its disabled state, and its values start at the defaults.
        Click(s, IDC_SCEN_NEW);
        afterNew = ListLines(s, IDC_SCEN_LIST);
        valuesOfNewScenario = ListLines(s, IDC_SCEN_VALUES);
        SelectListLine(s, IDC_SCEN_LIST, 1);  // Peak
        Click(s, IDC_SCEN_DELETE);
        inStep.push_back(ScenarioValuesInStep(chart.options));
        // Escape ends the sheet with IDCANCEL, yet the edits stay, because the pages work on
        // chart.options itself and not on a copy.
        PostKey(VK_ESCAPE);
    }});
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
    EXPECT_FALSE(steps.WatchdogFired());
    EXPECT_EQ(tabs, (std::vector<std::string>{"Scenarios", "Scenario Parameters"}));
    EXPECT_EQ(scenarios, (std::vector<std::string>{"Base", "Peak"}));
    EXPECT_EQ(baseValues, (std::vector<std::string>{"P = 1", "Q = 2"}));
    EXPECT_TRUE(setDefaultEnabled);
    EXPECT_FALSE(setDefaultAfter);
    EXPECT_EQ(afterDefault, (std::vector<std::string>{"P = 1", "Q =  (default)"}));
    // Five readings: after the scenario edits, the new parameter, the rename and moves, the
    // parameter's deletion and Peak's deletion.
    EXPECT_EQ(inStep, std::vector<bool>(5, true));
    EXPECT_EQ(params, (std::vector<std::string>{"R = 6", "Q"}));
    EXPECT_EQ(afterNew, (std::vector<std::string>{"Base (disabled)", "Peak", "Base"}));
    EXPECT_EQ(valuesOfNewScenario, (std::vector<std::string>{"R = 6 (default)", "Q =  (default)"}));
    EXPECT_TRUE(chart.options.modified);
    // The lists belong to the chart and outlive the sheet, so they must let go of list boxes whose
    // windows are gone.
    EXPECT_EQ(chart.options.scenarios.listBox, nullptr);
    EXPECT_EQ(chart.options.params.listBox, nullptr);
    EXPECT_EQ(chart.options.scenarios.GetAt(0)->values.listBox, nullptr);
    // Index 1 is the scenario added in the sheet, since Peak was deleted from that place.
    EXPECT_EQ(chart.options.scenarios.GetAt(1)->values.listBox, nullptr);

    chart.SaveData();
    // A second chart on the same path starts without the edits, so what it shows after LoadData
    // came from the file.
    CHART loaded(folder.Path("plant").c_str());
    loaded.LoadData();
    EXPECT_TRUE(ScenarioValuesInStep(loaded.options));
    // Base and its namesake are left. The assert guards the element access that follows.
    ASSERT_EQ(loaded.options.scenarios.GetCount(), 2u);
    const SCEN_ITEM& base = *loaded.options.scenarios.GetAt(0);
    EXPECT_STREQ(base.name, "Base");
    EXPECT_EQ(base.disabled, 1);
    ASSERT_EQ(base.values.GetCount(), 2u);
    EXPECT_STREQ(base.values.GetAt(0)->value, "");   // R, new: empty, its default applies
    EXPECT_STREQ(base.values.GetAt(1)->value, "");   // Q, set to default
    EXPECT_STREQ(loaded.options.params.GetAt(0)->name, "R");
    EXPECT_STREQ(loaded.options.params.GetAt(0)->value, "6");
}

// RunScenariosDialog makes its own sheet, so the steps have to find it among the thread's dialogs.
// Closing it from the system menu must still refresh the builder.
TEST_F(ScenarioSheetTest, TheApplicationsRunRefreshesTheBuilderAndOpensOnScenariosWithParameters) {
    Param("Speed", "1");
    Scenario("Fast", {"2"});
    std::string firstTab;
    ModalSteps steps({[&] {
        for (HWND dialog : ThreadDialogs()) {
            // FromHandlePermanent gives null for a window without a permanent MFC object.
            // dynamic_cast passes null through and also yields null for other classes, so such
            // dialogs are skipped.
            auto* sheet = dynamic_cast<SCENPARAM*>(CWnd::FromHandlePermanent(dialog));
            if (!sheet) continue;
            firstTab = Tabs(*sheet)[0];
            sheet->SetActivePage(1);
            Click(sheet->parameters.m_hWnd, IDC_PARAM_NEW);
            Focus(sheet->parameters.m_hWnd, IDC_PARAM_NAME);
            SetText(sheet->parameters.m_hWnd, IDC_PARAM_NAME, "Load");
            // The focus is still in the name box, so closing also has to commit the typed "Load";
            // the builder check below depends on it.
            sheet->SendMessage(WM_SYSCOMMAND, SC_CLOSE, 0);
        }
    }});
    RunScenariosDialog(chart.options, "Scenarios & Parameters", &owner);
    EXPECT_FALSE(steps.WatchdogFired());
    EXPECT_EQ(firstTab, "Scenarios");
    EXPECT_EQ(BuilderParameters(), (std::vector<std::string>{"Speed", "Load"}));
    // Fast began with one value. The new parameter gave it a second, and that value's paramName
    // follows the rename to Load.
    EXPECT_STREQ(chart.options.scenarios.GetAt(0)->values.GetAt(1)->paramName, "Load");
}

}  // namespace
