/*
 * Implements the Application, Charts and ZelEventInfo automation objects on top of the program's
 * session. Client calls run inside AutomationCall and act on the session through App(). Init is
 * the step the rest builds on: it enters the object in the list that hears events and makes its
 * Charts collection, which Quit or destruction gives back. Events run the other way, from the
 * session to InitialisedApplications, then to the FireZelEvent of the listed objects and out
 * through their connection points. Charts.Item, Get and Count share OpenCharts as their view of
 * the chart list.
 */
#include "automation/win32/application.h"

#include <algorithm>
#include <vector>

#include "automation/win32/chart_object.h"
#include "automation/win32/client_menus.h"
#include "automation/win32/client_values.h"
#include "host/win32/abcflow_application.h"
#include "platform/win32/com/variant.h"
#include "session/session.h"

namespace tv::automation {
namespace {

Session& App() { return tv::TheSession(); }

// The host wrapper; null with the error set before start-up reached the host.
ABCFlowApplication* HostApp(HRESULT& hr) {
    ABCFlowApplication* host = App().GetHostApp();
    // An empty wrapper counts as no host. hr is set on both paths, so a caller that gets null
    // returns it as it stands.
    hr = host && !host->IsEmpty() ? S_OK : Fail(E_FAIL, "The program has no host application.");
    return host && !host->IsEmpty() ? host : nullptr;
}

HRESULT MenuTexts(BSTR parent, BSTR item, BSTR hint, CString& parentText, CString& itemText, CString& hintText) {
    // The first failing conversion ends the chain, and the name passed along tells which argument
    // it was. A null hint is allowed and leaves hintText as it was; RemoveMenuItem relies on that.
    HRESULT hr = BstrToCString(parent, parentText, "ParentMenu");
    if (SUCCEEDED(hr)) hr = BstrToCString(item, itemText, "MenuItem");
    if (SUCCEEDED(hr) && hint) hr = BstrToCString(hint, hintText, "MenuHint");
    return hr;
}

// The charts a client sees: the open ones, without those the host closed that the next idle
// pass lets go of.
std::vector<DBChart*> OpenCharts() {
    // Built anew at each call, so indexes shift when a chart closes. The pointers are borrowed
    // from the session and are meant for use within the call, not for keeping.
    std::vector<DBChart*> open;
    ChartList& charts = App().Charts();
    for (std::uint32_t i = 0; i < charts.GetCount(); ++i) {
        DBChart* chart = charts.GetChart(static_cast<std::int32_t>(i));
        if (chart && !App().Pending().IsChartToRemove(chart)) open.push_back(chart);
    }
    return open;
}

// Run before each menu change rather than once in Init, so the menus work on the session's current
// host and window, and a client can change them without calling Init.
void AttachMenusToHost() {
    ClientMenus().SetHost(App().GetHostApp(), reinterpret_cast<HWND>(App().GetHostHwnd()));
}

// The Application objects that clients initialised, in that order: each hears the program's
// events until it goes, whichever client initialised one last.
class InitialisedApplications : public AutomationApp {
public:
    void Add(CApplication* app) {
        // A second Init on the same object must not list it twice, or its clients would hear each
        // event twice. The list holds plain pointers without references; the destructor's Remove
        // keeps them from outliving their objects.
        if (std::find(live_.begin(), live_.end(), app) == live_.end()) live_.push_back(app);
        App().SetAutomationApp(this);
    }
    void Remove(CApplication* app) {
        live_.erase(std::remove(live_.begin(), live_.end(), app), live_.end());
        // The session is detached when the last object goes, and only if it still points here, so
        // another receiver set meanwhile stays.
        if (live_.empty() && App().GetAutomationApp() == this) App().SetAutomationApp(nullptr);
    }
    // The last answering client's Override, over all the objects; 0 when none answered.
    std::int32_t FireZelEvent(AutomationEventId id, const char* description, DBChart* chart) override {
        // Each is held over the firing: a client may let go of its object while it answers.
        std::vector<CApplication*> firing;
        try {
            // A copy, because a client's answer may call Init or let go of an object, which
            // changes live_ during the loop. If copying throws, no reference has been taken yet,
            // so returning at once leaves nothing to undo.
            firing = live_;
        } catch (...) {
            return 0;
        }
        for (CApplication* app : firing) static_cast<IApplication*>(app)->AddRef();
        bool answer = false;
        for (CApplication* app : firing) app->FireZelEvent(id, description, chart, answer);
        // Releasing waits until the firings are over. It may destroy an object, whose destructor
        // then edits live_ and not the vector walked here.
        for (CApplication* app : firing) static_cast<IApplication*>(app)->Release();
        return answer ? 1 : 0;
    }

private:
    std::vector<CApplication*> live_;
};

InitialisedApplications& Initialised() {
    static InitialisedApplications applications;
    return applications;
}

}  // namespace

// The connection point exists from construction, so a client can connect its handler before Init;
// events start to arrive once Init has listed the object.
CApplication::CApplication() : events_(AddConnectionPoint(DIID_DIZelEvents)) {}

CApplication::~CApplication() {
    // Leaves the list first, so an event raised while the charts are given back no longer finds
    // this object.
    Initialised().Remove(this);
    GiveBackCharts();
}

void CApplication::GiveBackCharts() {
    if (!charts_) return;
    // A client may still hold the collection after our reference is gone, so its way back to this
    // object is cut first. A second call finds null and does nothing.
    charts_->SetParent(nullptr);
    charts_->Release();
    charts_ = nullptr;
}

STDMETHODIMP CApplication::get_Charts(IDispatch** charts) {
    return AutomationCall([&] { return HandOut(charts_, charts, "Charts"); });
}

STDMETHODIMP CApplication::Init() {
    return AutomationCall([&] {
        // While the session is not ready the call succeeds without doing anything, so a client has
        // to check IsAppReady and call Init again later. OpenFile, Quit, SetVisable and NewChart
        // answer the same way.
        if (!App().IsReady()) return S_OK;
        Initialised().Add(this);
        tv::com::ComObject<CCharts>* charts = NewObject<CCharts>();
        if (!charts) return Fail(E_OUTOFMEMORY, "Out of memory.");
        // This is the reference charts_ owns, and GiveBackCharts releases it.
        charts->AddRef();
        charts->SetParent(this);
        // The old collection goes only after the new one is complete, so running out of memory
        // leaves the earlier one in place. A client still holding the old one finds it without a
        // parent.
        GiveBackCharts();
        charts_ = charts;
        return S_OK;
    });
}

STDMETHODIMP CApplication::OpenFile(BSTR fileName, BOOL readOnly) {
    return AutomationCall([&] {
        if (!App().IsReady()) return S_OK;
        CString name;
        HRESULT hr = BstrToCString(fileName, name, "FileName");
        // An empty name returns the conversion's own success: nothing is opened and no error is
        // given.
        if (FAILED(hr) || name.IsEmpty()) return hr;
        ABCFlowApplication* host = HostApp(hr);
        if (!host) return hr;
        // Any nonzero value counts as read-only, including the -1 that Basic clients use for True.
        if (!host->OpenChart(name, readOnly ? TRUE : FALSE).IsValid()) {
            return Fail(E_FAIL, "The host did not open the chart \"" + name + "\".");
        }
        return S_OK;
    });
}

STDMETHODIMP CApplication::Quit(LONG) {
    return AutomationCall([&] {
        if (!App().IsReady()) return S_OK;
        // Held over the quit: a client may let go of this object from inside it.
        static_cast<IApplication*>(this)->AddRef();
        // Given back before the session quits, so the shutdown starts with this object no longer
        // holding a collection.
        GiveBackCharts();
        App().Quit();
        static_cast<IApplication*>(this)->Release();
        return S_OK;
    });
}

STDMETHODIMP CApplication::SetVisable(LONG show) {
    return AutomationCall([&] {
        if (App().IsReady()) App().Show(show != 0);
        return S_OK;
    });
}

STDMETHODIMP CApplication::NewChart() {
    return AutomationCall([&] {
        if (!App().IsReady()) return S_OK;
        HRESULT hr = S_OK;
        ABCFlowApplication* host = HostApp(hr);
        if (!host) return hr;
        return host->NewChart().IsValid() ? S_OK : Fail(E_FAIL, "The host did not make a new chart.");
    });
}

STDMETHODIMP CApplication::get_IsAppReady(BOOL* ready) {
    return AutomationCall([&] {
        if (!ready) return NoOutArgument("IsAppReady");
        *ready = App().IsReady() ? 1 : 0;
        return S_OK;
    });
}

STDMETHODIMP CApplication::AddMenuItem(BSTR parentMenu, BSTR menuItem, BSTR menuHint, LONG menuItemIndex) {
    return AutomationCall([&] {
        CString parent, item, hint;
        HRESULT hr = MenuTexts(parentMenu, menuItem, menuHint, parent, item, hint);
        if (FAILED(hr)) return hr;
        AttachMenusToHost();
        if (ClientMenus().AddItem(parent, item, hint, menuItemIndex)) return S_OK;
        return Fail(E_FAIL, "AddMenuItem: \"" + item + "\" was not put into the menu \"" + parent + "\".");
    });
}

STDMETHODIMP CApplication::ReplaceMenuItem(BSTR parentMenu, BSTR menuItem, BSTR menuHint) {
    return AutomationCall([&] {
        CString parent, item, hint;
        HRESULT hr = MenuTexts(parentMenu, menuItem, menuHint, parent, item, hint);
        if (FAILED(hr)) return hr;
        AttachMenusToHost();
        if (ClientMenus().ReplaceItem(parent, item, hint)) return S_OK;
        return Fail(E_FAIL, "ReplaceMenuItem: the item \"" + item + "\" of the menu \"" + parent +
                                "\" was not replaced: the menu has no such item, or it took no new one.");
    });
}

STDMETHODIMP CApplication::RemoveMenuItem(BSTR parentMenu, BSTR menuItem, LONG menuItemIndex) {
    return AutomationCall([&] {
        CString parent, item, hint;
        HRESULT hr = MenuTexts(parentMenu, menuItem, nullptr, parent, item, hint);
        if (FAILED(hr)) return hr;
        AttachMenusToHost();
        if (ClientMenus().RemoveItem(parent, item, menuItemIndex)) return S_OK;
        return Fail(E_FAIL, "RemoveMenuItem: nothing to remove from the menu \"" + parent + "\".");
    });
}

STDMETHODIMP CApplication::SetDblClickDefault(BOOL override_) {
    return AutomationCall([&] {
        // Set without asking whether the session is ready, so a client may choose this before
        // start-up is over. The QVD warning below works the same way.
        App().SetDblClickOverride(override_ != 0);
        return S_OK;
    });
}

STDMETHODIMP CApplication::get_DisplayQVDWarning(LONG* show) {
    return AutomationCall([&] {
        if (!show) return NoOutArgument("DisplayQVDWarning");
        *show = App().GetShowQvdWarning() ? 1 : 0;
        return S_OK;
    });
}

STDMETHODIMP CApplication::put_DisplayQVDWarning(LONG show) {
    return AutomationCall([&] {
        App().SetShowQvdWarning(show != 0);
        return S_OK;
    });
}

void CApplication::FireZelEvent(AutomationEventId id, const char* description, DBChart* chart, bool& answer) {
    // Nothing thrown here may reach the caller: its loop still has other objects to fire and
    // references to release.
    try {
        // Each Application makes its own chart object, with its own collection as parent. Events
        // without a chart pass a null object pointer.
        tv::com::ComObject<CChart>* chartObject = chart ? NewChartObject(charts_, *chart) : nullptr;
        // The host has closed the chart by the time it says so; its object still names it.
        const bool closing = chartObject && App().Pending().IsChartToRemove(chart);
        if (closing) chartObject->AnswerNameWhileClosing(chart->GetPath());
        // The variants are filled by hand and have no destructor, so the string and the chart
        // object are released by hand after the firing. A handler that wants to keep either needs
        // its own copy or reference.
        VARIANT args[3];
        V_VT(&args[0]) = VT_I4;
        V_I4(&args[0]) = id;
        V_VT(&args[1]) = VT_BSTR;
        V_BSTR(&args[1]) = tv::com::ToBstr(description ? description : "");
        V_VT(&args[2]) = VT_DISPATCH;
        V_DISPATCH(&args[2]) = chartObject;
        events_->FireDispatch(0x60020000, args, 3, &answer);
        ::SysFreeString(V_BSTR(&args[1]));
        // A client that keeps the object finds it closed once the event is over.
        if (closing) chartObject->AnswerNameWhileClosing(CString());
        // Drops the reference from creation; the object lives on if a client took one of its own.
        if (chartObject) chartObject->Release();
    } catch (...) {
    }
}

CCharts::~CCharts() = default;

STDMETHODIMP CCharts::Ping() {
    return AutomationCall([] { return PingBox("Tallyvorence.Application.Charts"); });
}

STDMETHODIMP CCharts::get_Parent(IDispatch** parent) {
    return AutomationCall([&] { return HandOut(parent_, parent, "Parent"); });
}

STDMETHODIMP CCharts::get_Item(VARIANT index, IDispatch** chart) {
    return AutomationCall([&] {
        if (!chart) return NoOutArgument("Item");
        *chart = nullptr;
        long n = 0;
        bool isText = false;
        if (FAILED(IndexArgument(index, n, isText))) return Fail(E_FAIL, "Charts.Item takes an integer index.");
        // Fetched once, so the range test and the lookup see the same list.
        const std::vector<DBChart*> open = OpenCharts();
        // Indexes start at 1: with 3 charts open, 1 to 3 are taken, 1 gives the first, and 0 or 4
        // is refused with the count in the message. The test for less than 1 comes first, as a
        // negative number would turn huge in the cast.
        if (n < 1 || static_cast<std::size_t>(n) > open.size()) {
            CString text;
            text.Format("Charts.Item(%ld): %lu charts are open.", n, static_cast<unsigned long>(open.size()));
            return Fail(E_FAIL, text);
        }
        *chart = NewChartObject(this, *open[static_cast<std::size_t>(n - 1)]);
        return *chart ? S_OK : Fail(E_OUTOFMEMORY, "Out of memory.");
    });
}

STDMETHODIMP CCharts::Get(IDispatch*, IDispatch** chart) {
    return AutomationCall([&] {
        if (!chart) return NoOutArgument("Get");
        *chart = nullptr;
        // The argument is ignored: the result is the first open chart, the same one as Item(1),
        // and having none is an error rather than a null result.
        const std::vector<DBChart*> open = OpenCharts();
        if (open.empty()) return Fail(E_FAIL, "Charts.Get: no chart is open.");
        *chart = NewChartObject(this, *open.front());
        return *chart ? S_OK : Fail(E_OUTOFMEMORY, "Out of memory.");
    });
}

STDMETHODIMP CCharts::get_Count(short* count) {
    return AutomationCall([&] {
        if (!count) return NoOutArgument("Count");
        *count = 0;
        const std::size_t n = OpenCharts().size();
        // The interface gives the count as a short. 32767 still fits; 32768 would come out
        // negative, so it is an error, with *count left at 0.
        if (n > 0x7FFF) return Fail(E_FAIL, "More charts are open than Charts.Count can give.");
        *count = static_cast<short>(n);
        return S_OK;
    });
}

STDMETHODIMP CZelEventInfo::get_EventType(LONG* type) {
    return AutomationCall([&] {
        if (!type) return NoOutArgument("EventType");
        *type = type_;
        return S_OK;
    });
}

STDMETHODIMP CZelEventInfo::get_EventDesc(BSTR* description) {
    return AutomationCall([&] { return CStringToBstr(description_, description, "EventDesc"); });
}

}  // namespace tv::automation
