/*
 * Fetches chart objects from the host, each wrapper taking over the reference the call returned.
 */
#include "host/win32/abcflow_objects.h"

ABCFlowObject ABCFlowObjects::Next(DISPID id) const { return ABCFlowObject(ObjectMethod(id), false); }

ABCFlowObject ABCFlowObjects::FindByUniqueID(long id) const {
    Arguments args;
    return ABCFlowObject(ObjectMethod(ObjectsDispid::FindByUniqueID, args.AddI4(id)), false);
}
