// A host chart.
#pragma once

#include "host/abcflow_object.h"
#include "host/abcflow_objects.h"
#include "host/dispatch_driver.h"

// Gives typed access to one chart of the host. The class has no fields of its own: getters ask the
// host by member number, and a getter and its setter share that number, so a value can change
// between two reads. GetObjects and DrawLineTo hand back further wrappers, which lead from the
// chart to its shapes and lines. IsValid covers an empty wrapper too, so it can be asked before
// the other calls.
class ABCFlowChart : public DispatchDriver {
public:
    using DispatchDriver::DispatchDriver;
    enum SaveFormat : short { kFormat60 = 6, kFormat70 = 7 };  // ".abc" of 6.0, ".flo" of 7.0
    enum SelectMode : short { kSelectAll = 2, kSelectNone = 3 };

    short GetDrawMode() const { return GetI2(2); }
    // VT_I2 and VT_BOOL values are passed as int, here and in the other setters; VT_R8 values are
    // passed as double.
    void SetDrawMode(short mode) const { SetProperty(2, VT_I2, static_cast<int>(mode)); }
    void SetCurrentX(double x) const { SetProperty(6, VT_R8, x); }
    void SetCurrentY(double y) const { SetProperty(7, VT_R8, y); }
    CString GetFullName() const { return GetString(17); }
    BOOL HasPath() const { return GetBool(19); }
    BOOL IsLocked() const { return GetBool(31); }
    void SetLocked(BOOL locked) const { SetProperty(31, VT_BOOL, static_cast<int>(locked)); }
    ABCFlowObjects GetObjects() const { return ABCFlowObjects(GetDispatchProperty(34), false); }
    BOOL IsReadOnly() const { return GetBool(40); }
    BOOL IsSaved() const { return GetBool(41); }
    void SetSaved(BOOL saved) const { SetProperty(41, VT_BOOL, static_cast<int>(saved)); }
    long GetSelectionCount() const { return GetI4(45); }
    void SetChartID(const char* id) const { SetProperty(50, VT_BSTR, id); }
    short GetMetricUnits() const { return GetI2(53); }
    // FALSE at once, without a host call, for an empty wrapper.
    BOOL IsValid() const { return IsEmpty() ? FALSE : GetBool(54); }
    long GetWindowHandle() const { return GetI4(56); }
    void Close() const { Method(64); }
    BOOL CopySelection() const;
    ABCFlowObject DrawLineTo(double x, double y) const;
    void Refresh() const { Method(84); }
    // With a path: that path in that format; without one: under the chart's own full name.
    BOOL SaveAs(const char* path = nullptr, short format = kFormat70) const;
    void Select(short mode) const;
    BOOL DeleteSelection() const;
    CString GetFilePath() const { return GetString(108); }

private:
    // For members with no arguments and no wanted result, hence the null result pointer and type
    // list.
    void Method(DISPID id) const { InvokeHelper(id, DISPATCH_METHOD, VT_EMPTY, nullptr, nullptr); }
};
