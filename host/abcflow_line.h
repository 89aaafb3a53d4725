// The line part of a host line object: its ends, points and look.
#pragma once

#include "host/dispatch_driver.h"

class ABCFlowObject;

class ABCFlowLine : public DispatchDriver {
public:
    using DispatchDriver::DispatchDriver;
    void SetEndArrow(short style) const { SetProperty(5, VT_I2, static_cast<int>(style)); }
    ABCFlowObject GetEndObject() const;    // not valid when that end is free
    ABCFlowObject GetStartObject() const;  // not valid when that end is free
    void SetStartArrow(short style) const { SetProperty(11, VT_I2, static_cast<int>(style)); }
    void SetPattern(short pattern) const { SetProperty(15, VT_I2, static_cast<int>(pattern)); }
    void SetWeight(short weight) const { SetProperty(16, VT_I2, static_cast<int>(weight)); }
    short GetPointCount() const { return GetI2(24); }
    double GetPointX(short point) const;  // points count from 1
    double GetPointY(short point) const;
    void SetColor(short color) const { SetProperty(28, VT_I2, static_cast<int>(color)); }
};
