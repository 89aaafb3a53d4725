// The seam to Windows Help: the application opens "zelp.hlp" at a topic through it. Tests put
// their own opener in its place; no help file is shipped.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>

#include "platform/cstring.h"

using HelpOpener = std::function<void(HWND owner, const CString& file, std::int32_t topic)>;

// WinHelp with HELP_CONTEXT and the topic, unless an opener is set.
void OpenHelp(HWND owner, const CString& file, std::int32_t topic);
// Sets the opener; an empty one restores WinHelp.
void SetHelpOpener(HelpOpener opener);
