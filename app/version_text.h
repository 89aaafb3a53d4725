// The text the About box shows, made of the version resource's strings.
#pragma once

#include <functional>

#include "platform/cstring.h"

// value(name) is the string of that name under "\StringFileInfo\040904b0\", empty when absent.
// The text is FileDescription, then "\n" FileVersion, "\t" SpecialBuild, "\n" CompanyName and
// "\n" LegalCopyright, each part only when its string is not empty.
CString ComposeVersionText(const std::function<CString(const char* name)>& value);

// The sub-block of the version strings the About box reads.
constexpr const char* kVersionStringBlock = "\\StringFileInfo\\040904b0\\";
