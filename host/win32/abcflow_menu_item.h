// One item of a host add-on menu.
#pragma once

#include "host/win32/dispatch_driver.h"
#include "host/win32/host_dispids.h"

class ABCFlowMenuItem : public DispatchDriver {
public:
    using DispatchDriver::DispatchDriver;
    // SetProperty is variadic and reads a VT_BOOL value back as an int, so the cast keeps both
    // sides agreed.
    void SetEnabled(BOOL enabled) const { SetProperty(MenuItemDispid::Enabled, VT_BOOL, static_cast<int>(enabled)); }
    CString GetText() const { return GetString(MenuItemDispid::Text); }
};
