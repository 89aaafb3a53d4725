// The three definition sheets as the application runs them, beside the property window.
#include "pages/win32/definition_sheets.h"

#include "chart/chart.h"
#include "pages/win32/tests/page_fixture.h"

namespace {

using pagetest::PageTest;
using tv::win::testing::ModalSteps;

class DefinitionSheetsTest : public PageTest {};

// The sheets are owned by the host's window, as is the property window: while a sheet runs the
// property window takes no input, and afterwards it does again.
TEST_F(DefinitionSheetsTest, WhileASheetRunsThePropertyWindowTakesNoInput) {
    const HWND frame = window->GetFrame()->m_hWnd;
    ASSERT_TRUE(::IsWindowEnabled(frame));
    struct Case {
        const char* caption;
        void (*run)(CHART& chart, CWnd* parent);
    };
    const Case cases[] = {
        {"Options", [](CHART& c, CWnd* parent) { RunOptionsDialog(c.options, "Options", parent); }},
        {"Attributes & Variables",
         [](CHART& c, CWnd* parent) { RunAttributesVariablesDialog(c.options, c.names, "Attributes & Variables", parent); }},
        {"Scenarios & Parameters", [](CHART& c, CWnd* parent) { RunScenariosDialog(c.options, "Scenarios & Parameters", parent); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        bool frameEnabled = true;
        const char* caption = c.caption;
        ModalSteps steps({[&] {
                             frameEnabled = ::IsWindowEnabled(frame) != FALSE;
                             ::PostMessageA(::FindWindowA("#32770", caption), WM_SYSCOMMAND, SC_CLOSE, 0);
                         }},
                         10000, [caption] { return ::FindWindowA("#32770", caption) != nullptr; });
        c.run(*chart, &session.hostWnd);
        EXPECT_FALSE(steps.WatchdogFired());
        EXPECT_FALSE(frameEnabled);
        EXPECT_TRUE(::IsWindowEnabled(frame));
    }
}

}  // namespace
