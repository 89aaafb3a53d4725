// The main of a local automation server: "/RegServer" or "/UnregServer" (after "/" or "-", any
// case) registers or removes its classes and ends; otherwise its class objects are registered
// and the thread serves until the last object goes.
#pragma once

#include <windows.h>

#include "platform/win32/com/com_module.h"

namespace tv::com {

// registration(true) registers, registration(false) removes. The process's exit code.
int ServeLocalServer(ClassEntry* table, HRESULT (*registration)(bool reg));

}  // namespace tv::com
