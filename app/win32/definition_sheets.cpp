// The definition sheets as the application runs them, over the active chart's options.
#include "app/win32/program_calls.h"

#include "chart/chart.h"
#include "pages/win32/definition_sheets.h"
#include "session/session.h"

namespace {

// The name table of the chart that holds the options; a table of its own for options of no open
// chart, which then keeps nobody's names.
NAME_TABLE& NamesOf(GENERAL_OPTIONS& options) {
    ChartList& charts = tv::TheSession().Charts();
    for (std::uint32_t i = 0; i < charts.GetCount(); ++i) {
        DBChart* chart = charts.GetChart(static_cast<std::int32_t>(i));
        if (chart && &chart->options == &options) return chart->names;
    }
    static NAME_TABLE unowned{20, nullptr};
    unowned.RemoveAll();
    options.RegisterNames(unowned);
    return unowned;
}

}  // namespace

void RunOptionsSheet(GENERAL_OPTIONS& options, const char* caption, CWnd* parent) { RunOptionsDialog(options, caption, parent); }

void RunAttributesVariablesSheet(GENERAL_OPTIONS& options, const char* caption, CWnd* parent) {
    RunAttributesVariablesDialog(options, NamesOf(options), caption, parent);
}

void RunScenarioSheet(GENERAL_OPTIONS& options, const char* caption, CWnd* parent) {
    RunScenariosDialog(options, caption, parent);
}
