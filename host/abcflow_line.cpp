/*
 * Asks the host for a line's end objects and, one coordinate per call, for its points.
 */
#include "host/abcflow_line.h"

#include "host/abcflow_object.h"

ABCFlowObject ABCFlowLine::GetEndObject() const { return ABCFlowObject(GetDispatchProperty(6), false); }

ABCFlowObject ABCFlowLine::GetStartObject() const { return ABCFlowObject(GetDispatchProperty(9), false); }

double ABCFlowLine::GetPointX(short point) const {
    // 0 is the answer if the host writes no result.
    double x = 0;
    InvokeHelper(25, DISPATCH_METHOD, VT_R8, &x, VTS_I2, static_cast<int>(point));
    return x;
}

double ABCFlowLine::GetPointY(short point) const {
    double y = 0;
    InvokeHelper(26, DISPATCH_METHOD, VT_R8, &y, VTS_I2, static_cast<int>(point));
    return y;
}
