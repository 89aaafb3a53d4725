// The host's application-wide options.
#pragma once

#include "host/win32/dispatch_driver.h"
#include "host/win32/host_dispids.h"

class ABCFlowOptions : public DispatchDriver {
public:
    using DispatchDriver::DispatchDriver;
    short GetMetricUnits() const { return GetI2(OptionsDispid::MetricUnits); }  // non-zero: metric units
};
