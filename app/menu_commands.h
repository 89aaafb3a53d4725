// The program's menu texts, by which the host's menu event names the item chosen, and what the
// dispatcher does for each text.
#pragma once

#include "session/pending_work.h"

namespace menu {

inline constexpr const char* kSimulation = "&Simulation";
inline constexpr const char* kSimulateChart = "&Simulate Chart";
inline constexpr const char* kSaveAndSimulate = "&Save && Simulate Chart";
inline constexpr const char* kRunScenarios = "&Run Scenarios";
inline constexpr const char* kOptions = "&Options...";
inline constexpr const char* kAttributesVariables = "&Attributes && Variables...";
inline constexpr const char* kScenarios = "S&cenarios...";
inline constexpr const char* kImport = "&Import Data...";
inline constexpr const char* kExport = "Export &Data...";
inline constexpr const char* kCurvelane = "Curve&lane";
inline constexpr const char* kObjectProperties = "O&bject Properties...";
inline constexpr const char* kHelp = "&Tallyvorence Help...";
inline constexpr const char* kOnlineDocs = "Tallyvorence &Online Docs...";
inline constexpr const char* kTutorial = "Tallyvorence &Tutorial...";
inline constexpr const char* kAbout = "About Tallyvor&ence...";
inline constexpr const char* kRestoreBackup = "Restore Backup...";
inline constexpr const char* kProperties = "&Properties";
// The name of the host's two popup menus that get "O&bject Properties...".
inline constexpr const char* kPropertiesPopup = "Properties";
inline constexpr const char* kSeparator = "-";

// The owner name of every menu the program adds, and the names of the hidden add-on menus whose
// items are copied into the host's help and file menus ("ZELSim" is only ever removed).
inline constexpr const char* kOwner = "Tallyvorence";
inline constexpr const char* kHiddenHelp = "ZELHelp";
inline constexpr const char* kHiddenFile = "ZELFile";
inline constexpr const char* kOldSimulation = "ZELSim";

// The status-bar hint of an item of the program, in the order the hint handler compares them;
// null for an item without one.
const char* HintOf(const char* itemText);

}  // namespace menu

// What a menu command does.
enum class MenuAction {
    None,             // a text that names no command
    SaveAndSimulate,  // save when needed, then simulate (mode 0)
    Simulate,         // simulate the active host chart (mode 0)
    RunScenarios,     // simulate in mode 1
    Queue,            // a pending command for the idle pass
    ShowProperties,   // show the property window
    RunCurvelane,
    Help,
    OnlineDocs,
    Tutorial,
};

struct MenuCommand {
    MenuAction action = MenuAction::None;
    PendingCommand pending = PendingNone;  // for Queue
};

// The command of a menu text: exact, case-sensitive compare, in the dispatcher's order.
MenuCommand MenuCommandOf(const char* text);
