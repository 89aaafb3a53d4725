// The object collection of a host chart, which is also its iterator.
#pragma once

#include "host/win32/abcflow_object.h"
#include "host/win32/dispatch_driver.h"
#include "host/win32/host_dispids.h"

class ABCFlowObjects : public DispatchDriver {
public:
    using DispatchDriver::DispatchDriver;
    long GetCount() const { return GetI4(ObjectsDispid::Count); }
    // Each Next... gives the next object of its kind; after the last the result is not valid.
    ABCFlowObject NextObject() const { return Next(ObjectsDispid::NextObject); }
    ABCFlowObject NextLine() const { return Next(ObjectsDispid::NextLine); }
    ABCFlowObject NextShape() const { return Next(ObjectsDispid::NextShape); }
    ABCFlowObject NextSelected() const { return Next(ObjectsDispid::NextSelected); }
    ABCFlowObject FindByUniqueID(long id) const;
    void ResetIteration() const { Method(ObjectsDispid::ResetIteration); }

private:
    ABCFlowObject Next(DISPID id) const;
};
