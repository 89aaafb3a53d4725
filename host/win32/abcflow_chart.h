// A host chart. It is also the host chart a CHART holds (HostChartRef), which then owns a copy.
#pragma once

#include "chart/host_chart_ref.h"
#include "host/win32/abcflow_object.h"
#include "host/win32/abcflow_objects.h"
#include "host/win32/dispatch_driver.h"
#include "host/win32/host_dispids.h"

class ABCFlowChart : public DispatchDriver, public HostChartRef {
public:
    using DispatchDriver::DispatchDriver;
    enum SaveFormat : short { kFormat60 = 6, kFormat70 = 7 };  // ".abc" of 6.0, ".flo" of 7.0
    enum SelectMode : short { kSelectAll = 2, kSelectNone = 3 };

    short GetDrawMode() const { return GetI2(ChartDispid::DrawMode); }
    void SetDrawMode(short mode) const { SetProperty(ChartDispid::DrawMode, VT_I2, static_cast<int>(mode)); }
    void SetCurrentX(double x) const { SetProperty(ChartDispid::CurrentX, VT_R8, x); }
    void SetCurrentY(double y) const { SetProperty(ChartDispid::CurrentY, VT_R8, y); }
    CString GetFullName() const override { return GetString(ChartDispid::FullName); }
    BOOL HasPath() const { return GetBool(ChartDispid::HasPath); }
    BOOL IsLocked() const { return GetBool(ChartDispid::Locked); }
    void SetLocked(BOOL locked) const { SetProperty(ChartDispid::Locked, VT_BOOL, static_cast<int>(locked)); }
    ABCFlowObjects GetObjects() const { return ABCFlowObjects(GetDispatchProperty(ChartDispid::Objects), false); }
    BOOL IsReadOnly() const { return GetBool(ChartDispid::ReadOnly); }
    BOOL IsSaved() const { return GetBool(ChartDispid::Saved); }
    void SetSaved(BOOL saved) const { SetProperty(ChartDispid::Saved, VT_BOOL, static_cast<int>(saved)); }
    long GetSelectionCount() const { return GetI4(ChartDispid::SelectionCount); }
    void SetChartID(const char* id) const { SetProperty(ChartDispid::ChartID, VT_BSTR, id); }
    short GetMetricUnits() const { return GetI2(ChartDispid::MetricUnits); }
    // FALSE at once, without a host call, for an empty wrapper.
    BOOL IsValid() const { return IsEmpty() ? FALSE : GetBool(ChartDispid::Valid); }
    // The chart window's HWND; 0 when the host call fails.
    tv::WindowHandle GetWindowHandle() const override;
    void Close() const { Method(ChartDispid::Close); }
    BOOL CopySelection() const;
    ABCFlowObject DrawLineTo(double x, double y) const;
    void Refresh() const { Method(ChartDispid::Refresh); }
    // With a path: that path in that format; without one: under the chart's own full name.
    BOOL SaveAs(const char* path = nullptr, short format = kFormat70) const;
    void Select(short mode) const;
    BOOL DeleteSelection() const;
    CString GetFilePath() const { return GetString(ChartDispid::FilePath); }
};
