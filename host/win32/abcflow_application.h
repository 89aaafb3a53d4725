// The host application object. The program owns one; building it initialises OLE and creates the
// host's application object by its class id, or leaves the wrapper empty when either fails.
#pragma once

#include "host/win32/abcflow_chart.h"
#include "host/win32/abcflow_menu.h"
#include "host/win32/abcflow_options.h"
#include "host/win32/dispatch_driver.h"
#include "host/win32/host_dispids.h"

// The host's class id, {B9513B80-ECC8-101A-9DC4-0000C0B58E81}.
extern const CLSID CLSID_ABCFlowApplication;

class ABCFlowApplication : public DispatchDriver {
public:
    ABCFlowApplication();
    // Wraps a host application object the caller already has (one reference taken).
    explicit ABCFlowApplication(IDispatch* host) : DispatchDriver(host) {}

    ABCFlowChart GetActiveChart() const { return ABCFlowChart(GetDispatchProperty(ApplicationDispid::ActiveChart), false); }
    long GetBottom() const { return GetI4(ApplicationDispid::Bottom); }
    void SetCaption(const char* caption) const { SetProperty(ApplicationDispid::Caption, VT_BSTR, caption); }
    CString GetDefaultDirectory() const { return GetString(ApplicationDispid::DefaultDirectory); }
    void SetHeight(long height) const { SetProperty(ApplicationDispid::Height, VT_I4, height); }
    void SetBusy(BOOL busy) const { SetProperty(ApplicationDispid::Busy, VT_BOOL, static_cast<int>(busy)); }
    long GetLeft() const { return GetI4(ApplicationDispid::Left); }
    void SetLeft(long left) const { SetProperty(ApplicationDispid::Left, VT_I4, left); }
    ABCFlowOptions GetOptions() const { return ABCFlowOptions(GetDispatchProperty(ApplicationDispid::Options), false); }
    long GetRight() const { return GetI4(ApplicationDispid::Right); }
    void SetStartupFlag(BOOL done) const { SetProperty(ApplicationDispid::StartupFlag, VT_BOOL, static_cast<int>(done)); }
    long GetTop() const { return GetI4(ApplicationDispid::Top); }
    void SetTop(long top) const { SetProperty(ApplicationDispid::Top, VT_I4, top); }
    void SetVisible(BOOL visible) const { SetProperty(ApplicationDispid::Visible, VT_BOOL, static_cast<int>(visible)); }
    void SetWidth(long width) const { SetProperty(ApplicationDispid::Width, VT_I4, width); }
    long GetWindowHandle() const { return GetI4(ApplicationDispid::WindowHandle); }
    void Activate() const { Method(ApplicationDispid::Activate); }
    // The menu calls hand the add-on sink over (created on first use) under the owner name.
    ABCFlowMenu AddMenu(const char* name, const char* owner, const char* extra = nullptr) const;
    ABCFlowMenu AddPopupMenuA(const char* name, const char* owner, const char* extra = nullptr) const;
    ABCFlowMenu AddPopupMenuB(const char* name, const char* owner, const char* extra = nullptr) const;
    void SetStatusText(const char* text) const;
    void Maximize() const { Method(ApplicationDispid::Maximize); }
    long MessageBox(const char* text, short flags, const char* caption) const;
    ABCFlowChart NewChart() const;
    ABCFlowChart OpenChart(const char* path, BOOL readOnly) const;
    void Quit() const { Method(ApplicationDispid::Quit); }
    BOOL RegisterEvent(const char* addOnName, const char* eventName, const char* extra = nullptr) const;
    // TRUE without a host call while no sink exists.
    BOOL UnregisterEvent(const char* eventName, const char* extra = nullptr) const;

private:
    ABCFlowMenu MenuCall(DISPID id, const char* name, const char* owner, const char* extra) const;
};
