/*
 * Reads a host line's end objects and point coordinates by dispatch id.
 */
#include "host/win32/abcflow_line.h"

#include "host/win32/abcflow_object.h"

// Defined here because the header only declares ABCFlowObject, and returning one by value needs
// its full type.
ABCFlowObject ABCFlowLine::GetEndObject() const {
    return ABCFlowObject(GetDispatchProperty(LineDispid::EndObject), false);
}

ABCFlowObject ABCFlowLine::GetStartObject() const {
    return ABCFlowObject(GetDispatchProperty(LineDispid::StartObject), false);
}

double ABCFlowLine::GetPointX(short point) const {
    Arguments args;
    return R8Method(LineDispid::PointX, args.AddI2(point));
}

double ABCFlowLine::GetPointY(short point) const {
    Arguments args;
    return R8Method(LineDispid::PointY, args.AddI2(point));
}
