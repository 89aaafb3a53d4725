// One item of a host add-on menu.
#pragma once

#include "host/dispatch_driver.h"

class ABCFlowMenuItem : public DispatchDriver {
public:
    using DispatchDriver::DispatchDriver;
    void SetEnabled(BOOL enabled) const { SetProperty(3, VT_BOOL, static_cast<int>(enabled)); }
    CString GetText() const { return GetString(5); }
};
