// The dispatcher's table from menu text to command, and the hint table.
#include <gtest/gtest.h>

#include "app/menu_commands.h"

namespace {

// A queued command carries the pending value that tells which one it is, and the actions that are
// not queued leave it at PendingNone. A text the table lacks, an empty one and a null one all give
// MenuAction::None, so a changed caption must be changed in the table too or its item does
// nothing.
TEST(MenuCommandsTest, EachTextOfTheProgramNamesItsCommand) {
    const struct {
        const char* text;
        MenuAction action;
        PendingCommand pending;
    } cases[] = {
        {"&Save && Simulate Chart", MenuAction::SaveAndSimulate, PendingNone},
        {"&Simulate Chart", MenuAction::Simulate, PendingNone},
        {"&Attributes && Variables...", MenuAction::Queue, PendingAttributesVariables},
        {"S&cenarios...", MenuAction::Queue, PendingScenarios},
        {"&Options...", MenuAction::Queue, PendingOptions},
        {"&Run Scenarios", MenuAction::RunScenarios, PendingNone},
        {"O&bject Properties...", MenuAction::ShowProperties, PendingNone},
        {"Curve&lane", MenuAction::RunCurvelane, PendingNone},
        {"&Import Data...", MenuAction::Queue, PendingImport},
        {"Export &Data...", MenuAction::Queue, PendingExport},
        {"About Tallyvor&ence...", MenuAction::Queue, PendingAbout},
        {"&Tallyvorence Help...", MenuAction::Help, PendingNone},
        {"Tallyvorence &Online Docs...", MenuAction::OnlineDocs, PendingNone},
        {"Tallyvorence &Tutorial...", MenuAction::Tutorial, PendingNone},
        {"Restore Backup...", MenuAction::Queue, PendingRestoreBackup},
        // The compare is exact: case, the ampersands and the dots count.
        {"&simulate Chart", MenuAction::None, PendingNone},
        {"Simulate Chart", MenuAction::None, PendingNone},
        {"&Options", MenuAction::None, PendingNone},
        {"&Save & Simulate Chart", MenuAction::None, PendingNone},
        {"&Properties", MenuAction::None, PendingNone},
        {"", MenuAction::None, PendingNone},
        {nullptr, MenuAction::None, PendingNone},
    };
    // Both fields are checked on each row, since several texts share MenuAction::Queue and differ
    // only in the pending value.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text ? c.text : "(null)");
        const MenuCommand command = MenuCommandOf(c.text);
        EXPECT_EQ(command.action, c.action);
        EXPECT_EQ(command.pending, c.pending);
    }
}

// The hint table is separate from the command table: "&Properties" has a hint but names no
// command, while "&Import Data..." names a command and has no hint.
TEST(MenuCommandsTest, HintsOfTheItemsThatHaveOne) {
    EXPECT_STREQ(menu::HintOf("&Save && Simulate Chart"), "Save the active chart and simulate it");
    EXPECT_STREQ(menu::HintOf("&Properties"), "Show the simulation data for this object");
    EXPECT_STREQ(menu::HintOf("Restore Backup..."), "Restore previous backup of this file");
    // A text without a hint gives a null pointer, not an empty string, so a caller has to test for
    // null before using it. "&run Scenarios" is here for its small r: the compare is exact as for
    // the commands.
    for (const char* none : {"&Import Data...", "Export &Data...", "Tallyvorence &Online Docs...",
                             "Tallyvorence &Tutorial...", "O&bject Properties...", "&run Scenarios", ""})
        EXPECT_EQ(menu::HintOf(none), nullptr) << none;
    EXPECT_EQ(menu::HintOf(nullptr), nullptr);
}

}  // namespace
