/*
 * Fetches objects from the host's collection; the place reached in a walk is kept outside this
 * class, so Next passes nothing but the member number.
 */
#include "host/abcflow_objects.h"

ABCFlowObject ABCFlowObjects::Next(DISPID id) const {
    IDispatch* d = nullptr;
    InvokeHelper(id, DISPATCH_METHOD, VT_DISPATCH, &d, nullptr);
    return ABCFlowObject(d, false);
}

ABCFlowObject ABCFlowObjects::FindByUniqueID(long id) const {
    IDispatch* d = nullptr;
    InvokeHelper(13, DISPATCH_METHOD, VT_DISPATCH, &d, VTS_I4, id);
    return ABCFlowObject(d, false);
}
