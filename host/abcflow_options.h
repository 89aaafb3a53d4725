// The host's application-wide options.
#pragma once

#include "host/dispatch_driver.h"

class ABCFlowOptions : public DispatchDriver {
public:
    using DispatchDriver::DispatchDriver;
    short GetMetricUnits() const { return GetI2(13); }  // non-zero: metric units
};
