// The automation server's classes and their registry keys: "/RegServer" applies every script of
// the ordered list, then the script of each class the module serves once more, then the type
// library the program carries; "/UnregServer" takes them back in the same order.
#pragma once

#include <windows.h>

#include "platform/com/com_module.h"

// The module's class table, ended by an entry without a class id: the classes the process
// serves, each with its class id taken from its script's row.
tv::com::ClassEntry* ServerClassTable();

// The result of the first failing step, else S_OK.
HRESULT RegisterServerKeys();
// Goes on after a failing step; the result of the first one, else S_OK.
HRESULT UnregisterServerKeys();
