// The program's menus in the host: the "&Simulation" menu, "O&bject Properties..." in both
// "Properties" popups, and the help items and "Restore Backup..." made in two hidden add-on menus
// (so that the host gives them command ids) and copied by id into the host's help and file menus.
// Before the Simulation menu opens its items are retitled and greyed; while the mouse rests on an
// item of the program its hint goes into the host's status bar.
#pragma once

#include <windows.h>

#include "host/win32/abcflow_application.h"

class CHART;

// Removes the menus and items of the program that an earlier run left in the host's menu bar,
// also those of a build that ended half-way.
void RemoveProgramMenus(HMENU bar);
// Builds the program's menus; false, with the person told, when the host has no "&Window" menu
// even after a new chart.
bool AddProgramMenus(const ABCFlowApplication& host, bool onlineDocs);
// The host's menu bar: the menu of its main window.
HMENU HostMenuBar(const ABCFlowApplication& host);

// AppMenuPopupSUBCLASS: retitles the first item and greys what needs an active chart (chart, the
// program's active chart, or null) and scenarios. Always FALSE.
BOOL UpdateSimulationMenu(const ABCFlowMenu& menu, const CHART* chart, const ABCFlowChart& hostChart);
// AppMenuHintSUBCLASS: the item's hint into the host's status bar. Always FALSE.
BOOL ShowMenuHint(const ABCFlowApplication& host, const ABCFlowMenuItem& item);
