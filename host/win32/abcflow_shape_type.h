// The palette description of a host shape.
#pragma once

#include "host/win32/dispatch_driver.h"
#include "host/win32/host_dispids.h"

class ABCFlowShapeType : public DispatchDriver {
public:
    using DispatchDriver::DispatchDriver;
    CString GetName() const { return GetString(ShapeTypeDispid::Name); }
};
