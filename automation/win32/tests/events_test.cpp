// The program's events through the Application object's connection point, to sinks in this
// program: the answer of the last sink that answers decides, a disconnected sink is skipped.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "automation/win32/server_classes.h"
#include "automation/win32/tests/automation_test_support.h"
#include "platform/win32/com/tests/test_dispatch.h"

namespace tv::automation::testing {
namespace {

struct Heard {
    long id;
    std::string description;
    std::string chart;  // the Chart object's Name, empty without one
};

// A client's sink of DIZelEvents that answers every event with its Override.
class EventSink : public tv::com::testing::TestDispatch {
public:
    EventSink(HRESULT hr, bool override_) : TestDispatch(&DIID_DIZelEvents), hr_(hr), override_(override_) {}
    std::vector<Heard> heard;

    STDMETHODIMP Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* p, VARIANT* result, EXCEPINFO*, UINT*) override {
        if (id != 0x60020000 || p->cArgs != 3) return DISP_E_MEMBERNOTFOUND;
        // Arguments come last to first: Chart, Desc, EventId.
        IDispatch* chart = V_VT(&p->rgvarg[0]) == VT_DISPATCH ? V_DISPATCH(&p->rgvarg[0]) : nullptr;
        heard.push_back({V_I4(&p->rgvarg[2]), tv::com::FromBstr(V_BSTR(&p->rgvarg[1])).str(),
                         chart ? Get(chart, "Name").Text() : std::string()});
        if (result) {
            V_VT(result) = VT_BOOL;
            V_BOOL(result) = override_ ? VARIANT_TRUE : VARIANT_FALSE;
        }
        return hr_;
    }

private:
    HRESULT hr_;
    bool override_;
};

class EventsTest : public ::testing::Test {
protected:
    void SetUp() override {
        sessionInstalled.emplace(session);
        chart = session.Charts().AddChart("C:\\Charts\\plant.flo");
        ASSERT_EQ(CreatorOf("Application")(IID_IDispatch, reinterpret_cast<void**>(&app)), S_OK);
        ASSERT_EQ(Method(app, "Init").hr, S_OK);
        ASSERT_NE(session.automationApp, nullptr);
        IConnectionPointContainer* container = nullptr;
        ASSERT_EQ(app->QueryInterface(IID_IConnectionPointContainer, reinterpret_cast<void**>(&container)), S_OK);
        ASSERT_EQ(container->FindConnectionPoint(DIID_DIZelEvents, &point), S_OK);
        container->Release();
    }
    void TearDown() override {
        if (point) point->Release();
        if (app) app->Release();
        sessionInstalled.reset();
    }
    std::int32_t Fire(AutomationEventId id, const char* text, DBChart* with) {
        return session.automationApp->FireZelEvent(id, text, with);
    }
    DWORD Connect(EventSink& sink) {
        DWORD cookie = 0;
        EXPECT_EQ(point->Advise(&sink, &cookie), S_OK);
        return cookie;
    }

    TestSession session;
    DBChart* chart = nullptr;
    IDispatch* app = nullptr;
    IConnectionPoint* point = nullptr;
    std::optional<tv::ScopedSeam<Session>> sessionInstalled;
};

TEST_F(EventsTest, WithoutClientsNothingIsFiredAndTheOverrideIsFalse) {
    EXPECT_EQ(Fire(AutoEventAppQuitSubclass, "AppQuitSUBCLASS", nullptr), 0);
}

TEST_F(EventsTest, EveryClientHearsTheEventWithItsChartAndTheLastAnswerDecides) {
    EventSink yes(S_OK, true), no(S_OK, false);
    DWORD first = Connect(yes), second = Connect(no);
    EXPECT_EQ(Fire(AutoEventChartOpen, "ChartOpenNOTIFY", chart), 0);
    ASSERT_EQ(yes.heard.size(), 1u);
    EXPECT_EQ(yes.heard[0].id, 12);
    EXPECT_EQ(yes.heard[0].description, "ChartOpenNOTIFY");
    EXPECT_EQ(yes.heard[0].chart, "C:\\Charts\\plant");
    ASSERT_EQ(no.heard.size(), 1u);
    point->Unadvise(second);
    EXPECT_EQ(Fire(AutoEventDoubleClick, "DoubleClickSUBCLASS ObjID:7", chart), 1);
    EXPECT_EQ(no.heard.size(), 1u);  // its slot is empty now
    EventSink failing(E_FAIL, false);
    DWORD third = Connect(failing);
    EXPECT_EQ(Fire(AutoEventClientMenuItem, "My item", nullptr), 1);  // a failed call leaves the answer
    ASSERT_EQ(failing.heard.size(), 1u);
    EXPECT_EQ(failing.heard[0].chart, "");
    point->Unadvise(first);
    point->Unadvise(third);
    EXPECT_EQ(Fire(AutoEventAppQuitSubclass, "AppQuitSUBCLASS", nullptr), 0);
}

TEST_F(EventsTest, TheChartOfTheCloseEventAnswersItsNameWhileTheEventLastsAndNothingElse) {
    // A sink that keeps the event's chart and asks it more than its name.
    class Keeping : public EventSink {
    public:
        Keeping() : EventSink(S_OK, false) {}
        Obj kept;
        CallResult activities;
        STDMETHODIMP Invoke(DISPID id, REFIID iid, LCID lcid, WORD flags, DISPPARAMS* p, VARIANT* result,
                            EXCEPINFO* e, UINT* a) override {
            if (p && p->cArgs == 3 && V_VT(&p->rgvarg[0]) == VT_DISPATCH) {
                kept = Obj(V_DISPATCH(&p->rgvarg[0]));
                activities = Get(kept, "Activities");
            }
            return EventSink::Invoke(id, iid, lcid, flags, p, result, e, a);
        }
    } sink;
    const DWORD cookie = Connect(sink);
    // The host's close marks the chart for removal before the event is fired.
    session.SetChartToRemove(chart);
    Fire(AutoEventChartClose, "ChartCloseNOTIFY", chart);
    ASSERT_EQ(sink.heard.size(), 1u);
    EXPECT_EQ(sink.heard[0].id, 10);
    EXPECT_EQ(sink.heard[0].chart, "C:\\Charts\\plant");
    EXPECT_EQ(sink.activities.scode, E_FAIL);
    EXPECT_NE(sink.activities.error.find("has been closed"), std::string::npos) << sink.activities.error;
    // Afterwards the object the client kept is closed like any other of the chart.
    ASSERT_NE(sink.kept, nullptr);
    const CallResult name = Get(sink.kept, "Name");
    EXPECT_EQ(name.scode, E_FAIL);
    EXPECT_NE(name.error.find("has been closed"), std::string::npos) << name.error;
    sink.kept = Obj();
    // An open chart's event is not touched: its Name keeps answering after the event.
    session.Pending().ForgetChart(chart);
    Fire(AutoEventChartOpen, "ChartOpenNOTIFY", chart);
    ASSERT_EQ(sink.heard.size(), 2u);
    EXPECT_EQ(Get(sink.kept, "Name").Text(), "C:\\Charts\\plant");
    sink.kept = Obj();
    point->Unadvise(cookie);
}

TEST_F(EventsTest, AClientThatLetsGoOfTheApplicationWhileAnsweringDoesNotTakeItAway) {
    // The only reference left is the client's own; it goes while the event is fired.
    class LettingGo : public EventSink {
    public:
        explicit LettingGo(IDispatch** app) : EventSink(S_OK, true), app_(app) {}
        STDMETHODIMP Invoke(DISPID id, REFIID iid, LCID lcid, WORD flags, DISPPARAMS* p, VARIANT* result,
                            EXCEPINFO* e, UINT* a) override {
            if (*app_) {
                (*app_)->Release();
                *app_ = nullptr;
            }
            return EventSink::Invoke(id, iid, lcid, flags, p, result, e, a);
        }

    private:
        IDispatch** app_;
    } sink(&app);
    DWORD cookie = Connect(sink);
    point->Unadvise(cookie);
    cookie = Connect(sink);
    AutomationApp* firing = session.automationApp;
    point->Release();  // the point shares the Application's count
    point = nullptr;
    EXPECT_EQ(firing->FireZelEvent(AutoEventChartNew, "ChartNewNOTIFY", chart), 1);
    EXPECT_EQ(session.automationApp, nullptr);  // gone once the firing ended
}

TEST_F(EventsTest, EveryInitialisedApplicationHearsTheEventsUntilItIsReleased) {
    // A second client's Application, initialised after the fixture's.
    IDispatch* second = nullptr;
    ASSERT_EQ(CreatorOf("Application")(IID_IDispatch, reinterpret_cast<void**>(&second)), S_OK);
    ASSERT_EQ(Method(second, "Init").hr, S_OK);
    IConnectionPointContainer* container = nullptr;
    ASSERT_EQ(second->QueryInterface(IID_IConnectionPointContainer, reinterpret_cast<void**>(&container)), S_OK);
    IConnectionPoint* secondPoint = nullptr;
    ASSERT_EQ(container->FindConnectionPoint(DIID_DIZelEvents, &secondPoint), S_OK);
    container->Release();
    EventSink first(S_OK, true), later(S_OK, false);
    const DWORD firstCookie = Connect(first);
    DWORD laterCookie = 0;
    ASSERT_EQ(secondPoint->Advise(&later, &laterCookie), S_OK);

    // Both hear it, each with a Chart object of its own; the later client answers last.
    EXPECT_EQ(Fire(AutoEventDoubleClick, "DoubleClickSUBCLASS ObjID:7", chart), 0);
    ASSERT_EQ(first.heard.size(), 1u);
    EXPECT_EQ(first.heard[0].chart, "C:\\Charts\\plant");
    ASSERT_EQ(later.heard.size(), 1u);
    EXPECT_EQ(later.heard[0].chart, "C:\\Charts\\plant");

    // The one initialised last goes: the other still hears, and its answer counts.
    secondPoint->Unadvise(laterCookie);
    secondPoint->Release();
    second->Release();
    ASSERT_NE(session.automationApp, nullptr);
    EXPECT_EQ(Fire(AutoEventDoubleClick, "DoubleClickSUBCLASS ObjID:7", chart), 1);
    EXPECT_EQ(first.heard.size(), 2u);
    EXPECT_EQ(later.heard.size(), 1u);

    // Initialised again, an Application is not heard twice.
    ASSERT_EQ(Method(app, "Init").hr, S_OK);
    Fire(AutoEventChartOpen, "ChartOpenNOTIFY", chart);
    EXPECT_EQ(first.heard.size(), 3u);
    point->Unadvise(firstCookie);

    // Once every one has gone, nothing is left to fire through.
    point->Release();
    point = nullptr;
    app->Release();
    app = nullptr;
    EXPECT_EQ(session.automationApp, nullptr);
}

}  // namespace
}  // namespace tv::automation::testing
