/*
 * Maps menu texts to status-bar hints and to dispatcher commands through two separate tables, both
 * searched from the top with an exact compare. An item added to the menus may need a row in either
 * or both: "&Import Data..." has a command but no hint.
 */
#include "app/menu_commands.h"

#include <cstring>

namespace menu {

const char* HintOf(const char* itemText) {
    static const struct {
        const char* text;
        // The hints are string literals, so a returned pointer stays valid and isn't the caller's
        // to free.
        const char* hint;
    } kHints[] = {
        {kSimulateChart, "Show a simulation of the active chart"},
        {kSaveAndSimulate, "Save the active chart and simulate it"},
        {kRunScenarios, "Simulate each scenario defined for the active chart"},
        {kOptions, "Edit simulation options and files for the active chart"},
        {kAttributesVariables, "Edit entity attributes and global variables"},
        {kScenarios, "Edit scenario parameters for experimentation"},
        {kProperties, "Show the simulation data for this object"},
        {kCurvelane, "Run Curvelane to find statistical distributions that match your data"},
        {kHelp, "Show Tallyvorence Help"},
        {kAbout, "Show About Tallyvorence Dialog"},
        {kRestoreBackup, "Restore previous backup of this file"},
    };
    // strcmp must not be given null, so a missing text is answered before the search.
    if (!itemText) return nullptr;
    for (const auto& h : kHints)
        if (std::strcmp(itemText, h.text) == 0) return h.hint;
    return nullptr;
}

}  // namespace menu

// The texts are compared with their ampersands, so "Run Scenarios" without the "&" finds nothing.
// A Queue row also names the pending command; the other rows leave it at PendingNone through the
// member's default.
MenuCommand MenuCommandOf(const char* text) {
    static const struct {
        const char* text;
        MenuCommand command;
    } kCommands[] = {
        {menu::kSaveAndSimulate, {MenuAction::SaveAndSimulate}},
        {menu::kSimulateChart, {MenuAction::Simulate}},
        {menu::kAttributesVariables, {MenuAction::Queue, PendingAttributesVariables}},
        {menu::kScenarios, {MenuAction::Queue, PendingScenarios}},
        {menu::kOptions, {MenuAction::Queue, PendingOptions}},
        {menu::kRunScenarios, {MenuAction::RunScenarios}},
        {menu::kObjectProperties, {MenuAction::ShowProperties}},
        {menu::kCurvelane, {MenuAction::RunCurvelane}},
        {menu::kImport, {MenuAction::Queue, PendingImport}},
        {menu::kExport, {MenuAction::Queue, PendingExport}},
        {menu::kAbout, {MenuAction::Queue, PendingAbout}},
        {menu::kHelp, {MenuAction::Help}},
        {menu::kOnlineDocs, {MenuAction::OnlineDocs}},
        {menu::kTutorial, {MenuAction::Tutorial}},
        {menu::kRestoreBackup, {MenuAction::Queue, PendingRestoreBackup}},
    };
    if (text)
        for (const auto& c : kCommands)
            if (std::strcmp(text, c.text) == 0) return c.command;
    // The defaults of MenuCommand make this None with PendingNone, the answer for a null text as
    // well as an unknown one.
    return {};
}
