// The line part of a host line object: its ends, points and look.
#pragma once

#include "host/win32/dispatch_driver.h"
#include "host/win32/host_dispids.h"

class ABCFlowObject;

class ABCFlowLine : public DispatchDriver {
public:
    using DispatchDriver::DispatchDriver;
    void SetEndArrow(short style) const { SetProperty(LineDispid::EndArrow, VT_I2, static_cast<int>(style)); }
    ABCFlowObject GetEndObject() const;    // not valid when that end is free
    ABCFlowObject GetStartObject() const;  // not valid when that end is free
    void SetStartArrow(short style) const { SetProperty(LineDispid::StartArrow, VT_I2, static_cast<int>(style)); }
    void SetPattern(short pattern) const { SetProperty(LineDispid::Pattern, VT_I2, static_cast<int>(pattern)); }
    void SetWeight(short weight) const { SetProperty(LineDispid::Weight, VT_I2, static_cast<int>(weight)); }
    short GetPointCount() const { return GetI2(LineDispid::PointCount); }
    double GetPointX(short point) const;  // points count from 1
    double GetPointY(short point) const;
    void SetColor(short color) const { SetProperty(LineDispid::Color, VT_I2, static_cast<int>(color)); }
};
