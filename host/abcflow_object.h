// One shape or line of a host chart.
#pragma once

#include "host/abcflow_line.h"
#include "host/abcflow_shape_type.h"
#include "host/dispatch_driver.h"

// Wraps one object of a chart, which may be a shape or a line. Edges, text, type and selection are
// read or set by host call under fixed numbers, with nothing stored here. The line part and the
// shape type come back as wrappers of their own.
class ABCFlowObject : public DispatchDriver {
public:
    using DispatchDriver::DispatchDriver;
    enum { kShape = 0, kLine = 1 };
    double GetBottom() const { return GetR8(2); }
    double GetLeft() const { return GetR8(9); }
    ABCFlowLine GetLine() const { return ABCFlowLine(GetDispatchProperty(10), false); }
    double GetRight() const { return GetR8(13); }
    void SetSelected(BOOL selected) const { SetProperty(14, VT_BOOL, static_cast<int>(selected)); }
    ABCFlowShapeType GetShapeType() const { return ABCFlowShapeType(GetDispatchProperty(15), false); }
    CString GetText() const { return GetString(17); }
    void SetText(const char* text) const { SetProperty(17, VT_BSTR, text); }
    double GetTop() const { return GetR8(21); }
    short GetType() const { return GetI2(22); }
    long GetUniqueID() const { return GetI4(23); }
    // FALSE at once, without a host call, for an empty wrapper.
    BOOL IsValid() const { return IsEmpty() ? FALSE : GetBool(24); }
    // A different property from the one behind GetLine, though both are wrapped as ABCFlowLine.
    ABCFlowLine GetLineFormat() const { return ABCFlowLine(GetDispatchProperty(29), false); }
    long GetSymbolID() const { return GetI4(38); }
    void SetSymbolID(long id) const { SetProperty(38, VT_I4, id); }
};
