// The automation server's classes and their registry keys, from the automation server's class
// table: "/RegServer" applies every registry script the program carries in the table's order,
// then the script of each class the module serves once more, then the type library;
// "/UnregServer" takes them back in the same order.
#pragma once

#include <windows.h>

#include "platform/win32/com/com_module.h"

// The module's class table, ended by an entry without a class id: the creatable classes the
// process serves, each with its class id and script from its row of the class table.
tv::com::ClassEntry* ServerClassTable();

// The result of the first failing step, else S_OK.
HRESULT RegisterServerKeys();
// Goes on after a failing step; the result of the first one, else S_OK.
HRESULT UnregisterServerKeys();
