// The host events the program registers for by name, in the order it registers them: the menu
// events first, which stay registered until the program quits, then the others, which are taken
// back and registered again around work that must not raise host events. The host numbers its
// events itself: a name's place here says nothing about its HostEventCode.
#pragma once

#include <span>

#include "host/win32/abcflow_application.h"

// The add-on name the program registers under and owns its menus by.
inline constexpr const char* kAddOnName = "Tallyvorence";

enum class HostEventGroup { kMenu, kOther, kAll };

// The names of a group in registration order (kAll: the menu events, then the others).
std::span<const char* const> HostEventNames(HostEventGroup group);

// Registers every event of the group in order under kAddOnName, without a fourth argument. A
// refused name does not stop the others.
void RegisterHostEventGroup(const ABCFlowApplication& app, HostEventGroup group);
// Takes the group's registrations back in the same order.
void UnregisterHostEventGroup(const ABCFlowApplication& app, HostEventGroup group);
