// The top objects: Application (the client's way in, and the source of the program's events),
// Charts (the charts open in the host) and ZelEventInfo.
#pragma once

#include "automation/win32/automation_object.h"
#include "platform/win32/com/connection_point.h"
#include "session/automation_app.h"

namespace tv::automation {

class CCharts;

class CApplication : public AutomationObject<IApplication>, public tv::com::ConnectionPointContainerImpl {
public:
    CApplication();
    ~CApplication() override;
    void* FindInterface(REFIID iid) {
        return tv::com::InterfaceOf<IApplication, IDispatch, IConnectionPointContainer>(this, iid);
    }

    STDMETHODIMP get_Charts(IDispatch** charts) override;
    STDMETHODIMP Init() override;
    STDMETHODIMP OpenFile(BSTR fileName, BOOL readOnly) override;
    STDMETHODIMP Quit(LONG prompt) override;
    STDMETHODIMP SetVisable(LONG show) override;
    STDMETHODIMP NewChart() override;
    STDMETHODIMP get_IsAppReady(BOOL* ready) override;
    STDMETHODIMP AddMenuItem(BSTR parentMenu, BSTR menuItem, BSTR menuHint, LONG menuItemIndex) override;
    STDMETHODIMP ReplaceMenuItem(BSTR parentMenu, BSTR menuItem, BSTR menuHint) override;
    STDMETHODIMP RemoveMenuItem(BSTR parentMenu, BSTR menuItem, LONG menuItemIndex) override;
    STDMETHODIMP SetDblClickDefault(BOOL override_) override;
    STDMETHODIMP get_DisplayQVDWarning(LONG* show) override;
    STDMETHODIMP put_DisplayQVDWarning(LONG show) override;

    // CProxyDIZelEvents::Fire_ZelEventProc: the event to every connected client, with a new Chart
    // object for the chart when one is given; a client that answers puts its Override in answer.
    void FireZelEvent(AutomationEventId id, const char* description, DBChart* chart, bool& answer);

private:
    void GiveBackCharts();

    tv::com::ComObject<CCharts>* charts_ = nullptr;
    tv::com::ConnectionPoint* events_;
};

class CCharts : public AutomationObject<ICharts> {
public:
    ~CCharts() override;
    // The Application object that made it, held without a reference (the Application holds
    // this object); it lets go when it goes.
    void SetParent(CApplication* parent) { parent_ = parent; }

    STDMETHODIMP Ping() override;
    STDMETHODIMP get_Parent(IDispatch** parent) override;
    STDMETHODIMP get_Item(VARIANT index, IDispatch** chart) override;
    STDMETHODIMP Get(IDispatch* hostObject, IDispatch** chart) override;
    STDMETHODIMP get_Count(short* count) override;

private:
    CApplication* parent_ = nullptr;
};

class CZelEventInfo : public AutomationObject<IZelEventInfo> {
public:
    STDMETHODIMP get_EventType(LONG* type) override;
    STDMETHODIMP get_EventDesc(BSTR* description) override;

private:
    LONG type_ = 0;
    CString description_;
};

}  // namespace tv::automation
