// The object collection of a host chart, which is also its iterator.
#pragma once

#include "host/abcflow_object.h"
#include "host/dispatch_driver.h"

class ABCFlowObjects : public DispatchDriver {
public:
    using DispatchDriver::DispatchDriver;
    long GetCount() const { return GetI4(2); }
    // Each Next... gives the next object of its kind; after the last the result is not valid.
    ABCFlowObject NextObject() const { return Next(5); }
    ABCFlowObject NextLine() const { return Next(8); }
    ABCFlowObject NextShape() const { return Next(9); }
    ABCFlowObject NextSelected() const { return Next(10); }
    ABCFlowObject FindByUniqueID(long id) const;
    void ResetIteration() const { InvokeHelper(14, DISPATCH_METHOD, VT_EMPTY, nullptr, nullptr); }

private:
    ABCFlowObject Next(DISPID id) const;
};
