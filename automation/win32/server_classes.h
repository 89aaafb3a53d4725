// The automation server's class objects: for every creatable class of the class table, the
// function its class factory calls. The program builds its module's class table from these.
#pragma once

#include <windows.h>

#include <string_view>

#include "automation/win32/automation_object.h"
#include "platform/win32/com/com_module.h"

namespace tv::automation {

// The creator of a creatable class; null for a class that is not made by a class factory.
ObjectCreator CreatorOf(std::string_view coclass);

// A GUID text of the class table as a GUID; false for a malformed text.
bool GuidOfText(const char* text, GUID& guid);

// The module's class table: every creatable class of the class table with its class id, creator
// and registry script, ended by an entry without a class id.
tv::com::ClassEntry* ServerClassTable();

}  // namespace tv::automation
