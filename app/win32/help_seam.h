// The seam to Windows Help: the application opens "zelp.hlp" at a topic through it. Tests install
// their own opener; no help file is shipped.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>

#include "platform/cstring.h"
#include "platform/os/seam.h"

class HelpOpener {
public:
    virtual ~HelpOpener() = default;
    virtual void Open(HWND owner, const CString& file, std::int32_t topic) = 0;
};

// WinHelp with HELP_CONTEXT and the topic, unless an opener is installed.
namespace tv {
template <>
HelpOpener& SeamDefault<HelpOpener>();
}
void OpenHelp(HWND owner, const CString& file, std::int32_t topic);
