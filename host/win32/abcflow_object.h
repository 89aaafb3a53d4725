// One shape or line of a host chart.
#pragma once

#include "host/win32/abcflow_line.h"
#include "host/win32/abcflow_shape_type.h"
#include "host/win32/dispatch_driver.h"
#include "host/win32/host_dispids.h"

class ABCFlowObject : public DispatchDriver {
public:
    using DispatchDriver::DispatchDriver;
    enum { kShape = 0, kLine = 1 };
    double GetBottom() const { return GetR8(ObjectDispid::Bottom); }
    double GetLeft() const { return GetR8(ObjectDispid::Left); }
    // The property call hands over a counted reference, so false stops the wrapper from adding a
    // second one that nothing would release.
    ABCFlowLine GetLine() const { return ABCFlowLine(GetDispatchProperty(ObjectDispid::Line), false); }
    double GetRight() const { return GetR8(ObjectDispid::Right); }
    void SetSelected(BOOL selected) const { SetProperty(ObjectDispid::Selected, VT_BOOL, static_cast<int>(selected)); }
    ABCFlowShapeType GetShapeType() const { return ABCFlowShapeType(GetDispatchProperty(ObjectDispid::ShapeType), false); }
    CString GetText() const { return GetString(ObjectDispid::Text); }
    void SetText(const char* text) const { SetProperty(ObjectDispid::Text, VT_BSTR, text); }
    double GetTop() const { return GetR8(ObjectDispid::Top); }
    // An empty wrapper or a failed call gives 0, the same number as kShape, so check IsValid
    // before trusting a 0.
    short GetType() const { return GetI2(ObjectDispid::Type); }
    // Also 0 when the call fails, like the other numeric getters.
    long GetUniqueID() const { return GetI4(ObjectDispid::UniqueID); }
    // FALSE at once, without a host call, for an empty wrapper.
    BOOL IsValid() const { return IsEmpty() ? FALSE : GetBool(ObjectDispid::Valid); }
    ABCFlowLine GetLineFormat() const { return ABCFlowLine(GetDispatchProperty(ObjectDispid::LineFormat), false); }
    long GetSymbolID() const { return GetI4(ObjectDispid::SymbolID); }
    // The id has to stay a long: VT_I4 makes SetProperty read a long from its variable arguments.
    void SetSymbolID(long id) const { SetProperty(ObjectDispid::SymbolID, VT_I4, id); }
};
