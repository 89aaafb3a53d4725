// What the chart model needs of the host's chart object: the host chart wrapper of the host
// integration implements it, and a CHART owns one.
#pragma once

#include "platform/services/app_services.h"
#include "platform/cstring.h"

class HostChartRef {
public:
    virtual ~HostChartRef() = default;

    // Full path of the host chart's file; empty when the host call fails.
    virtual CString GetFullName() const = 0;
    // The host chart's window.
    virtual tv::WindowHandle GetWindowHandle() const = 0;
};
