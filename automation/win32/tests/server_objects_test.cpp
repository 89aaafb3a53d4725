// The automation objects in this program, driven by name through their type information as a
// script client drives them, over charts of a test session.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "automation/win32/application.h"
#include "automation/win32/server_classes.h"
#include "automation/win32/tests/automation_test_support.h"
#include "chart/symbol_kinds.h"
#include "platform/os/text_conversion.h"
#include "platform/testing/windows_conversion_rules.h"

namespace tv::automation::testing {
using ::testing::HasSubstr;

namespace {


// Runs the automation server's objects in-process, checking both what a client sees (HRESULT,
// scode, error text, value) and what the chart model underneath then holds. SetUp installs a test
// session with two charts, creates an Application through its class creator and initialises it.
// The tests walk from there through Charts to a chart, its collections and single items, mostly by
// member name and in places through the typed interfaces. The session is shared state: its flags
// steer the objects and its call log records what reached the application. Objects needed after a
// chart or symbol goes must be fetched and kept beforehand.
class ServerObjectsTest : public ::testing::Test {
protected:
    // Symbol ids run from 10 to 19 and so never equal a list position, which lets a test tell an
    // index from an id: Activities.Item(2) is the symbol with id 12.
    void SetUp() override {
        // Installed before the Application is created, because Init depends on the session: it
        // does nothing while the session is not ready, and otherwise registers the Application
        // there.
        sessionInstalled.emplace(session);
        // The list of recorded boxes is reached through a global accessor, so boxes left by an
        // earlier test would upset the counts checked here.
        Boxes().boxes.clear();
        plant = session.Charts().AddChart("C:\\Charts\\plant.flo");
        // An entity stands between the two activities, so a collection that counted list positions
        // instead of symbols of its kind would give the wrong second item.
        plant->AddSymbol(new ACTIVITY_NODE(10));  // A1
        plant->AddSymbol(new ENTITY_NODE(11));    // E1
        plant->AddSymbol(new ACTIVITY_NODE(12));  // A2
        plant->AddSymbol(new RESOURCE_NODE(13));
        plant->AddSymbol(new STORAGE_NODE(14));
        plant->AddSymbol(new PERIODIC_ARV(15));
        plant->AddSymbol(new PERCENT_RTG(16));
        plant->AddSymbol(new CREATE_RTG(17));
        plant->AddSymbol(new ATTACH_RTG(18));
        plant->AddSymbol(new GET_FREE_RES(19));
        // Seven hours, which a client reads back as the product "7*60", in minutes.
        plant->FindSymbol(15)->AsPeriodicArv()->repeatEvery = TIME_UNIT("7", TIME_UNIT::HR);
        session.Charts().AddChart("C:\\Charts\\second.flo");
        ASSERT_EQ(CreatorOf("Application")(IID_IDispatch, reinterpret_cast<void**>(&app)), S_OK);
        ASSERT_EQ(Method(app, "Init").hr, S_OK);
    }
    // The Application goes while the session is still installed, since its release also changes
    // session.automationApp. A test that has released it already must have set app to null.
    void TearDown() override {
        if (app) app->Release();
        sessionInstalled.reset();
    }

    // A child of the first chart (Charts.Item(1)) by its property name.
    CallResult Child(const char* name) {
        // The chart is looked up by position on each call, so once plant.flo is closed the same
        // call would reach second.flo. The two local results hold their objects until the property
        // has been read.
        CallResult charts = Get(app, "Charts");
        CallResult chart = Get(charts.Object(), "Item", {Arg(1)});
        return Get(chart.Object(), name);
    }

    TestSession session;
    // Belongs to the session's chart list, not to the fixture; a test that removes the chart must
    // not follow this pointer afterwards.
    DBChart* plant = nullptr;
    // One counted reference, released by TearDown unless a test gives it up and clears the
    // pointer.
    IDispatch* app = nullptr;
    // Declared after session and therefore destroyed before it, so the installed seam does not
    // outlive the object it refers to, even if TearDown never ran its reset.
    std::optional<tv::ScopedSeam<Session>> sessionInstalled;
};

// An index may arrive as a 16-bit or 32-bit integer, by value or by reference. Text and
// floating-point values are refused even when they would convert to a valid index.
TEST_F(ServerObjectsTest, ChartsAreIndexedFromOneByAWhole32BitIntegerOnly) {
    IDispatch* charts = Get(app, "Charts").Object();
    ASSERT_NE(charts, nullptr);
    EXPECT_EQ(Get(charts, "Count").Long(), 2);
    EXPECT_EQ(Get(Get(charts, "Item", {Arg(1)}).Object(), "Name").Text(), "C:\\Charts\\plant");
    EXPECT_EQ(Get(Get(charts, "Item", {Arg(short{2})}).Object(), "Name").Text(), "C:\\Charts\\second");
    EXPECT_EQ(Get(Get(charts, "Item", {Arg::ByRef(Arg(2))}).Object(), "Name").Text(), "C:\\Charts\\second");
    // 65537 is 0x10001: cut to 16 bits it would become 1 and quietly return the first chart, so
    // the range check has to see the full 32-bit value.
    for (long index : {0L, 3L, -1L, 65537L}) {
        CallResult bad = Get(charts, "Item", {Arg(index)});
        EXPECT_EQ(bad.scode, E_FAIL) << index;
        EXPECT_THAT(bad.error, HasSubstr("2 charts are open")) << bad.error;
    }
    EXPECT_EQ(Get(charts, "Item", {Arg("1")}).scode, E_FAIL);
    EXPECT_EQ(Get(charts, "Item", {Arg(1.0)}).scode, E_FAIL);
    // With a null object, Get gives the first chart that is still open: plant here, and second.flo
    // once plant has been marked for removal.
    EXPECT_EQ(Get(Method(charts, "Get", {Arg(static_cast<IDispatch*>(nullptr))}).Object(), "Name").Text(),
              "C:\\Charts\\plant");
    EXPECT_EQ(Get(charts, "Parent").Object(), app);
}

TEST_F(ServerObjectsTest, AChartTheHostClosedIsGoneForClientsBeforeTheIdlePassLetsGoOfIt) {
    IDispatch* charts = Get(app, "Charts").Object();
    // Both objects are fetched and kept before the mark; afterwards Item(1) is already the other
    // chart and plant can no longer be reached through the collection.
    Obj closing = Get(charts, "Item", {Arg(1)}).Keep();
    Obj activity = Get(Get(closing, "Activities").Object(), "Item", {Arg(1)}).Keep();
    // This only marks the chart. It stays in the session's own list, but the Charts collection
    // must leave it out at once, so Count drops from 2 to 1 and second.flo moves up to index 1.
    session.SetChartToRemove(plant);
    EXPECT_EQ(Get(charts, "Count").Long(), 1);
    EXPECT_EQ(Get(Get(charts, "Item", {Arg(1)}).Object(), "Name").Text(), "C:\\Charts\\second");
    EXPECT_EQ(Get(charts, "Item", {Arg(2)}).scode, E_FAIL);
    EXPECT_EQ(Get(Method(charts, "Get", {Arg(static_cast<IDispatch*>(nullptr))}).Object(), "Name").Text(),
              "C:\\Charts\\second");
    // Objects handed out earlier notice the mark too, both the chart itself and an activity one
    // level below it.
    for (CallResult closed : {Get(closing, "Name"), Get(activity, "Capacity")}) {
        EXPECT_EQ(closed.scode, E_FAIL);
        EXPECT_THAT(closed.error, HasSubstr("has been closed")) << closed.error;
    }
    // The session's list counts from zero and still holds plant at 0, so index 1 is second.flo.
    // Two charts can be marked at the same time, which leaves clients with none.
    session.SetChartToRemove(session.Charts().GetChart(1));
    EXPECT_EQ(Get(charts, "Count").Long(), 0);
    EXPECT_EQ(Method(charts, "Get", {Arg(static_cast<IDispatch*>(nullptr))}).scode, E_FAIL);
}

TEST_F(ServerObjectsTest, ChartsGetFailsWithNoChartOpenAndInitWaitsForTheApplication) {
    // The second chart goes first: with plant removed before it, nothing would stand at index 1
    // any more.
    session.Charts().RemoveChart(session.Charts().GetChart(1));
    session.Charts().RemoveChart(plant);
    IDispatch* charts = Get(app, "Charts").Object();
    CallResult none = Method(charts, "Get", {Arg(static_cast<IDispatch*>(nullptr))});
    EXPECT_EQ(none.scode, E_FAIL);
    EXPECT_THAT(none.error, HasSubstr("no chart is open"));
    EXPECT_EQ(Get(charts, "Count").Long(), 0);

    // Before the application is ready Init does nothing: Charts gives no object.
    IDispatch* early = nullptr;
    ASSERT_EQ(CreatorOf("Application")(IID_IDispatch, reinterpret_cast<void**>(&early)), S_OK);
    // Readiness is read when Init is called, so an Application created earlier can be initialised
    // later, as happens further down.
    session.ready = false;
    EXPECT_EQ(Method(early, "Init").hr, S_OK);
    EXPECT_EQ(Get(early, "Charts").Object(), nullptr);
    EXPECT_EQ(Get(early, "IsAppReady").Long(), 0);
    // The call succeeds for the client but is dropped: the empty call log shows that nothing
    // reached the application.
    EXPECT_EQ(Method(early, "SetVisable", {Arg(1)}).hr, S_OK);
    EXPECT_TRUE(session.calls.empty());
    session.ready = true;
    EXPECT_EQ(Method(early, "Init").hr, S_OK);
    IDispatch* first = Get(early, "Charts").Object();
    ASSERT_NE(first, nullptr);
    // The extra reference keeps the first Charts object alive over the second Init. Without it the
    // new object could be allocated at the same address and the comparison of pointers would mean
    // nothing.
    first->AddRef();
    EXPECT_EQ(Method(early, "Init").hr, S_OK);
    EXPECT_NE(Get(early, "Charts").Object(), first);
    first->Release();
    // Every Application initialised is one events go through, until it goes: the fixture's one
    // still hears them when the one initialised last has gone.
    EXPECT_NE(session.automationApp, nullptr);
    early->Release();
    EXPECT_NE(session.automationApp, nullptr);
    app->Release();
    // Cleared because the reference is gone; TearDown would otherwise release it a second time.
    app = nullptr;
    EXPECT_EQ(session.automationApp, nullptr);
}

// Expected values follow from the fixture's ten symbols: ids 10 and 12 are the activities, 13 the
// only resource, 15 the periodic arrival and 19 the only get-and-free connection.
TEST_F(ServerObjectsTest, CollectionsCountAndIndexTheirKindInListOrder) {
    Obj activities = Child("Activities").Keep();
    ASSERT_NE(activities, nullptr);
    EXPECT_EQ(Get(activities, "Count").Long(), 2);
    EXPECT_EQ(Get(Get(activities, "Item", {Arg(2)}).Object(), "id").Long(), 12);
    EXPECT_EQ(Get(activities, "Item", {Arg(3)}).scode, E_FAIL);
    EXPECT_EQ(Get(activities, "Item", {Arg(65537)}).scode, E_FAIL);  // not item 1
    CallResult empty = Get(activities, "Item", {Arg::ByRef(Arg(0))});
    EXPECT_EQ(empty.scode, E_FAIL);

    // Emptied so that the single box counted below can only come from the lookup by text.
    Boxes().boxes.clear();
    // A text index is refused in two ways at once: the call fails with the message, and the same
    // message is shown in a box.
    CallResult text = Get(activities, "Item", {Arg("A1")});
    EXPECT_EQ(text.scode, E_FAIL);
    EXPECT_EQ(text.error, "get_Item BSTR index not supported!");
    ASSERT_EQ(Boxes().boxes.size(), 1u);
    EXPECT_EQ(Boxes().boxes[0].text, "get_Item BSTR index not supported!");

    // Id 13 is in the chart but is a resource. ItemByID looks only among symbols of the
    // collection's own kind, so Activities fails where Resources finds it.
    EXPECT_EQ(Get(activities, "ItemByID", {Arg(13)}).scode, E_FAIL);
    Obj resources = Child("Resources").Keep();
    EXPECT_EQ(Get(Get(resources, "ItemByID", {Arg(13)}).Object(), "id").Long(), 13);
    EXPECT_EQ(Get(Get(Child("PeriodicArrivals").Object(), "Item", {Arg(1)}).Object(), "RepeatEvery").Text(), "7*60");
    EXPECT_EQ(Get(Get(Child("GetAndFreeResourceConnections").Object(), "Item", {Arg(1)}).Object(), "id").Long(), 19);
}

TEST_F(ServerObjectsTest, GetInTheLineCollectionsFailsAndHandsOutNothing) {
    Obj routings = Child("PercentageRoutings").Keep();
    ASSERT_NE(routings, nullptr);
    IPercentageRtgs* typed = nullptr;
    // The typed interface is needed here because the test passes its own out pointers, including a
    // null one, and checks what is written to them.
    ASSERT_EQ(routings.get()->QueryInterface(__uuidof(IPercentageRtgs), reinterpret_cast<void**>(&typed)), S_OK);
    // A value that is not null, so the check below proves that Get clears the out pointer itself;
    // a client that releases whatever it finds there would otherwise use garbage.
    IDispatch* item = reinterpret_cast<IDispatch*>(0x1);
    EXPECT_EQ(typed->Get(nullptr, &item), E_NOTIMPL);
    EXPECT_EQ(item, nullptr);
    // A direct vtable call has no EXCEPINFO, so the reason is read from the thread's error
    // information instead.
    EXPECT_THAT(LastErrorText(), HasSubstr("not supported"));
    // The missing out pointer is reported ahead of the missing feature, so the pointer check must
    // stay in front of the E_NOTIMPL answer.
    EXPECT_EQ(typed->Get(nullptr, nullptr), E_POINTER);
    short count = 0;
    EXPECT_EQ(typed->get_Count(&count), S_OK);
    EXPECT_EQ(count, 1);
    typed->Release();
}

TEST_F(ServerObjectsTest, ItemPropertiesCrossAsTextNumbersAndTimes) {
    Obj activity = Get(Child("Activities").Object(), "Item", {Arg(1)}).Keep();
    ASSERT_NE(activity, nullptr);
    // Goes in as the number 5 and comes out as the text "5": Capacity is a text property, and
    // numbers are converted on the way in.
    EXPECT_EQ(Put(activity, "Capacity", Arg(5)).hr, S_OK);
    CallResult capacity = Get(activity, "Capacity");
    EXPECT_EQ(V_VT(&capacity.value()), VT_BSTR);
    EXPECT_EQ(capacity.Text(), "5");
    // A number is written the same under a locale whose decimal separator is a comma.
    const LCID previous = ::GetThreadLocale();
    ::SetThreadLocale(MAKELCID(MAKELANGID(LANG_GERMAN, SUBLANG_GERMAN), SORT_DEFAULT));
    EXPECT_EQ(Put(activity, "ActivityCost", Arg(2.5)).hr, S_OK);
    ::SetThreadLocale(previous);
    // Read from the symbol itself, because the text is stored as written: a comma put in by the
    // German locale would stay in the chart.
    EXPECT_EQ(plant->FindSymbol(10)->AsActivityNode()->activityCost, CString("2.5"));
    // Times are read back as a product in minutes: 2.5 hours gives "2.5*60", not 150. The unit is
    // accepted in lower case.
    EXPECT_EQ(Put(activity, "Time", Arg("2.5 hr")).hr, S_OK);
    EXPECT_EQ(Get(activity, "Time").Text(), "2.5*60");
    // A text without a unit fails for the client, through the vtable as through IDispatch, and
    // changes nothing.
    EXPECT_EQ(Put(activity, "Time", Arg("2.5")).scode, E_INVALIDARG);
    EXPECT_EQ(Get(activity, "Time").Text(), "2.5*60");
    IActivity* typed = nullptr;
    ASSERT_EQ(activity.get()->QueryInterface(__uuidof(IActivity), reinterpret_cast<void**>(&typed)), S_OK);
    tv::com::Bstr noUnit("3");
    EXPECT_EQ(typed->put_Time(noUnit.get()), E_INVALIDARG);
    EXPECT_THAT(LastErrorText(), HasSubstr("not \"3\"")) << LastErrorText();
    // No text of an earlier failure is left for a client to read after a later success.
    EXPECT_EQ(typed->get_Capacity(nullptr), E_POINTER);
    tv::com::Bstr withUnit("2.5 hr");
    EXPECT_EQ(typed->put_Time(withUnit.get()), S_OK);
    // A successful call must clear the error information; the text set by the failing get_Capacity
    // just before would otherwise still be there for the client to read.
    EXPECT_EQ(LastErrorText(), "");
    typed->Release();
    EXPECT_EQ(Get(activity, "Time").Text(), "2.5*60");
    EXPECT_EQ(Put(activity, "Name", Arg("Check order")).hr, S_OK);  // not made an identifier
    EXPECT_EQ(Get(activity, "Name").Text(), "Check order");
    EXPECT_EQ(Put(activity, "SimulateSubchart", Arg(0)).hr, S_OK);
    EXPECT_EQ(Get(activity, "SimulateSubchart").Long(), 0);
    // A value that has no text is refused and leaves the field.
    CallResult object = Put(activity, "Capacity", Arg(activity));
    EXPECT_EQ(object.scode, DISP_E_TYPEMISMATCH);
    EXPECT_EQ(Get(activity, "Capacity").Text(), "5");

    Obj attach = Get(Child("AttachRoutings").Object(), "Item", {Arg(1)}).Keep();
    // Keywords match without regard to case and are read back in upper case.
    EXPECT_EQ(Put(attach, "AttachMethod", Arg("any")).hr, S_OK);
    EXPECT_EQ(Get(attach, "AttachMethod").Text(), "ANY");
    EXPECT_EQ(Put(attach, "AttachMethod", Arg("nobody")).scode, E_INVALIDARG);
    EXPECT_EQ(Get(attach, "AttachMethod").Text(), "ANY");

    Obj create = Get(Child("CreateRoutings").Object(), "Item", {Arg(1)}).Keep();
    EXPECT_EQ(Put(create, "CreateBeforeActivity", Arg(1)).hr, S_OK);
    EXPECT_EQ(plant->FindSymbol(17)->AsRoute()->beforeAfter, 1);
    // This property takes 0 and 1 only: 2 is refused instead of being treated as true, and the 1
    // set before stays.
    CallResult two = Put(create, "CreateBeforeActivity", Arg(2));
    EXPECT_EQ(two.scode, E_INVALIDARG);
    EXPECT_EQ(Get(create, "CreateBeforeActivity").Long(), 1);

    Obj entity = Get(Child("Entities").Object(), "Item", {Arg(1)}).Keep();
    // Unlike CreateBeforeActivity, this one keeps a number other than 0 or 1 and gives 7 back
    // unchanged.
    EXPECT_EQ(Put(entity, "DoStatistics", Arg(7)).hr, S_OK);
    EXPECT_EQ(Get(entity, "DoStatistics").Long(), 7);
}

TEST_F(ServerObjectsTest, AnItemWhoseShapeWasDeletedOrWhoseChartClosedFailsWithItsReason) {
    // The second activity is the symbol with id 12. The item finds its symbol again by id on use,
    // which is why the replacement and the deletion below both show up in it.
    Obj activity = Get(Child("Activities").Object(), "Item", {Arg(2)}).Keep();
    Obj chart = Get(Get(app, "Charts").Object(), "Item", {Arg(1)}).Keep();
    ASSERT_NE(activity, nullptr);
    Obj activities = Get(chart, "Activities").Keep();
    Obj options = Get(chart, "Options").Keep();

    // The kind changed under the same id.
    delete plant->ReplaceSymbol(12, new STORAGE_NODE(12));
    CallResult kind = Get(activity, "Name");
    EXPECT_EQ(kind.scode, E_FAIL);
    EXPECT_THAT(kind.error, HasSubstr("Symbol 12 in the chart \"C:\\Charts\\plant\" is no longer of the kind")) << kind.error;

    // A deleted symbol and one whose kind has changed give different messages, so a client can
    // tell the two cases apart.
    plant->DeleteSymbol(plant->FindSymbol(12));
    CallResult gone = Put(activity, "Name", Arg("x"));
    EXPECT_EQ(gone.scode, E_FAIL);
    EXPECT_THAT(gone.error, HasSubstr("Symbol 12 of this Activity object is no longer in the chart")) << gone.error;

    // From here the kept objects outlive their chart and must find that out without following a
    // pointer to it.
    session.Charts().RemoveChart(plant);
    plant = nullptr;
    // Symbol 12 is already gone, yet the activity reports the closed chart: the chart is checked
    // before the symbol. The last entry asks the closed chart for a new Options object, which must
    // fail as well.
    for (CallResult closed : {Get(activity, "Capacity"), Get(chart, "Name"), Get(activities, "Count"),
                              Get(options, "RunLength"), Get(chart, "Options")}) {
        EXPECT_EQ(closed.scode, E_FAIL);
        EXPECT_THAT(closed.error, HasSubstr("has been closed")) << closed.error;
    }
}

TEST_F(ServerObjectsTest, ObjectsMadeByAClientThroughTheirClassFactoryBelongToNoChart) {
    for (const char* coclass : {"Entity", "Activity", "Entities", "PercentageRoutings", "Options"}) {
        IDispatch* object = nullptr;
        ObjectCreator creator = CreatorOf(coclass);
        ASSERT_NE(creator, nullptr) << coclass;
        ASSERT_EQ(creator(IID_IDispatch, reinterpret_cast<void**>(&object)), S_OK) << coclass;
        // Picks a member the class has: Replications for Options, Count for a name ending in "s",
        // and id for a single item. Options has to be tested first, since it ends in "s" too:
        // "Entities" gives Count, "Entity" gives id.
        const char* member = std::string(coclass) == "Options" ? "Replications"
                             : std::string(coclass).back() == 's' ? "Count"
                                                                  : "id";
        CallResult result = Get(object, member);
        EXPECT_EQ(result.scode, E_FAIL) << coclass;
        EXPECT_THAT(result.error, HasSubstr("belongs to no chart")) << result.error;
        object->Release();
    }
    // These classes have no creator, so a client gets a chart or a resource only from another
    // object.
    EXPECT_EQ(CreatorOf("Chart"), nullptr);
    EXPECT_EQ(CreatorOf("Resource"), nullptr);
    EXPECT_EQ(CreatorOf("Run"), nullptr);
    // The event info object needs no chart: made by a client it answers with zero and an empty
    // text instead of failing.
    IDispatch* info = nullptr;
    ASSERT_EQ(CreatorOf("ZelEventInfo")(IID_IDispatch, reinterpret_cast<void**>(&info)), S_OK);
    EXPECT_EQ(Get(info, "EventType").Long(), 0);
    EXPECT_EQ(Get(info, "EventDesc").Text(), "");
    info->Release();
}

TEST_F(ServerObjectsTest, AValueAPutRefusesFailsWithItsReasonAndTheValueStaysAsItWas) {
    Obj activity = Get(Child("Activities").Object(), "Item", {Arg(1)}).Keep();
    Obj periodic = Get(Child("PeriodicArrivals").Object(), "Item", {Arg(1)}).Keep();
    Obj attach = Get(Child("AttachRoutings").Object(), "Item", {Arg(1)}).Keep();
    Obj options = Child("Options").Keep();
    ASSERT_EQ(Put(activity, "Time", Arg("2.5 hr")).hr, S_OK);
    // The accepted put of "2.5 hr" has marked the chart modified; without this the last check of
    // the test would fail for the wrong reason.
    plant->ClearModified();
    struct Case {
        IDispatch* object;
        const char* member;
        Arg value;
        const char* shown;  // the value as the error names it
        const char* takes;
    };
    // A missing unit, a missing blank before the unit, an unknown unit and an empty text are all
    // refused. What is allowed depends on the property: SEC is no unit for RunLength or
    // ScoreboardTimeUnits, although ReportTimeUnits lists it. The number 5 is named as "5", since
    // it becomes text before it is judged.
    const Case cases[] = {
        {activity, "Time", Arg("7"), "\"7\"", "\" SEC\""},
        {activity, "Time", Arg("7MIN"), "\"7MIN\"", "\" SEC\""},
        {activity, "Time", Arg(""), "\"\"", "\" SEC\""},
        {activity, "Time", Arg(5), "\"5\"", "\" SEC\""},
        {periodic, "RepeatEvery", Arg("15 days"), "\"15 days\"", "\" HR\""},
        {attach, "AttachMethod", Arg("bogus"), "\"bogus\"", "\"CREATOR\""},
        {attach, "AttachMethod", Arg(1), "\"1\"", "\"CREATOR\""},
        {options, "RunLength", Arg("5"), "\"5\"", "\" DAY\""},
        {options, "RunLength", Arg("5 sec"), "\"5 sec\"", "\" DAY\""},
        {options, "WarmupLength", Arg(""), "\"\"", "\" DAY\""},
        {options, "ReportTimeUnits", Arg("bogus"), "\"bogus\"", "\"SEC\""},
        {options, "ScoreboardTimeUnits", Arg("SEC"), "\"SEC\"", "\"DAY\""},
    };
    for (const Case& c : cases) {
        const std::string before = Get(c.object, c.member).Text();
        const CallResult put = Put(c.object, c.member, c.value);
        // Through IDispatch the call itself returns DISP_E_EXCEPTION; the property's own code
        // travels in the exception information as scode.
        EXPECT_EQ(put.hr, DISP_E_EXCEPTION) << c.member << " " << c.shown;
        EXPECT_EQ(put.scode, E_INVALIDARG) << c.member << " " << c.shown;
        // Searching backwards from position 0 can match only at the very start, so this checks
        // that the message begins with the property's name, as in "Time takes ".
        EXPECT_EQ(put.error.rfind(std::string(c.member) + " takes ", 0), 0u) << put.error;
        EXPECT_THAT(put.error, HasSubstr(c.takes)) << put.error;
        EXPECT_THAT(put.error, HasSubstr((std::string("not ") + c.shown).c_str())) << put.error;
        EXPECT_EQ(Get(c.object, c.member).Text(), before) << c.member << " " << c.shown;
    }
    EXPECT_EQ(plant->FindSymbol(10)->AsActivityNode()->activityTime.value, CString("2.5"));
    EXPECT_EQ(plant->FindSymbol(15)->AsPeriodicArv()->repeatEvery.value, CString("7"));
    // Compared with freshly built options, because this test never sets a warm-up length and the
    // default must still be there.
    EXPECT_EQ(plant->options.warmupLength.value, GENERAL_OPTIONS().warmupLength.value);
    EXPECT_FALSE(plant->IsModified()) << "nothing refused marks the chart changed";
}

TEST_F(ServerObjectsTest, OptionsReadAndSetTheChartsRunOptions) {
    Obj options = Child("Options").Keep();
    ASSERT_NE(options, nullptr);
    // The run length is read back in hours, so eight days become "8*24", whereas the time of an
    // activity comes back in minutes.
    EXPECT_EQ(Put(options, "RunLength", Arg("8 DAY")).hr, S_OK);
    EXPECT_EQ(Get(options, "RunLength").Text(), "8*24");
    EXPECT_EQ(Put(options, "RunLength", Arg("8")).scode, E_INVALIDARG);
    EXPECT_EQ(Get(options, "RunLength").Text(), "8*24");
    EXPECT_EQ(Put(options, "ReportTimeUnits", Arg("hr")).hr, S_OK);
    // The unit is held as a number in the options; "hr" is stored as 2 and read back as "HR".
    EXPECT_EQ(plant->options.timeUnit, 2);
    EXPECT_EQ(Get(options, "ReportTimeUnits").Text(), "HR");
    EXPECT_EQ(Put(options, "ScoreboardTimeUnits", Arg("SEC")).scode, E_INVALIDARG);
    EXPECT_EQ(Get(options, "ScoreboardTimeUnits").Text(), "MIN");
    EXPECT_EQ(Put(options, "Replications", Arg(3)).hr, S_OK);
    EXPECT_EQ(Get(options, "Replications").Long(), 3);
    // Counted first because the options may already hold variables. The old count is then also the
    // index of the entry that is added.
    const std::uint32_t variables = plant->options.variables.GetCount();
    EXPECT_EQ(Method(options, "AddRealVariable", {Arg("Rate"), Arg(0.5)}).hr, S_OK);
    ASSERT_EQ(plant->options.variables.GetCount(), variables + 1);
    EXPECT_EQ(plant->options.variables.GetAt(variables)->value, CString("0.5"));
    EXPECT_EQ(plant->options.variables.GetAt(variables)->type, 1);
    const std::uint32_t attributes = plant->options.attributes.GetCount();
    EXPECT_EQ(Method(options, "AddIntegerAttribute", {Arg("Size")}).hr, S_OK);
    // A name used twice is not refused or merged: the second call adds another attribute, and the
    // count rises by two.
    EXPECT_EQ(Method(options, "AddIntegerAttribute", {Arg("Size")}).hr, S_OK);
    EXPECT_EQ(plant->options.attributes.GetCount(), attributes + 2);
    // The import and export of the Options object are not supported; files are exchanged through
    // the members of the same names on the chart.
    EXPECT_EQ(Method(options, "Import", {Arg("C:\\x.xls"), Arg("EXCEL")}).scode, E_NOTIMPL);
    EXPECT_EQ(Method(options, "Export", {Arg("C:\\x.xls"), Arg("ACCESS")}).scode, E_NOTIMPL);
}

TEST_F(ServerObjectsTest, APutOrAddThatChangesTheChartMarksItModifiedAndTheSameValueDoesNot) {
    Obj chart = Get(Get(app, "Charts").Object(), "Item", {Arg(1)}).Keep();
    Obj activity = Get(Child("Activities").Object(), "Item", {Arg(1)}).Keep();
    Obj options = Get(chart, "Options").Keep();
    struct Case {
        IDispatch* object;
        const char* member;
        WORD kind;
        std::vector<Arg> args;
        bool modified;
        // Defaults to success, so only the row with a refused value has to name a result.
        HRESULT hr = S_OK;
    };
    // The rows depend on their order, since each starts from the values the rows before it left.
    // Capacity begins as "1", so putting "1" changes nothing, and only the 5 after it marks the
    // chart. The same pattern runs through Time, RunLength, Replications and Name.
    const Case cases[] = {
        {activity, "Capacity", DISPATCH_PROPERTYPUT, {Arg("1")}, false},
        {activity, "Capacity", DISPATCH_PROPERTYPUT, {Arg(5)}, true},
        {activity, "Time", DISPATCH_PROPERTYPUT, {Arg("1 min")}, false},
        {activity, "Time", DISPATCH_PROPERTYPUT, {Arg("3")}, false, DISP_E_EXCEPTION},  // no unit: refused
        {activity, "Time", DISPATCH_PROPERTYPUT, {Arg("3 min")}, true},
        {activity, "CapacityStats", DISPATCH_PROPERTYPUT, {Arg(0)}, true},
        {options, "RunLength", DISPATCH_PROPERTYPUT, {Arg("40 HR")}, false},
        {options, "RunLength", DISPATCH_PROPERTYPUT, {Arg("8 DAY")}, true},
        {options, "Replications", DISPATCH_PROPERTYPUT, {Arg(1)}, false},
        {options, "Replications", DISPATCH_PROPERTYPUT, {Arg(2)}, true},
        {options, "AddIntegerAttribute", DISPATCH_METHOD, {Arg("Size")}, true},
        {options, "AddRealVariable", DISPATCH_METHOD, {Arg("Rate"), Arg(0.5)}, true},
        {chart, "Name", DISPATCH_PROPERTYPUT, {Arg("C:\\Charts\\plant.flo")}, false},
        {chart, "Name", DISPATCH_PROPERTYPUT, {Arg("C:\\Charts\\renamed.flo")}, true},
    };
    int row = 0;
    for (const Case& c : cases) {
        ++row;
        // Cleared for each row, because the flag would otherwise stay set from an earlier change
        // and hide a row that failed to set it.
        plant->ClearModified();
        EXPECT_EQ(Call(c.object, c.member, c.kind, c.args).hr, c.hr) << "row " << row;
        EXPECT_EQ(plant->IsModified(), c.modified) << "row " << row << ": " << c.member;
    }
}

TEST_F(ServerObjectsTest, ChartExportAndImportReportFailureAndRefuseOtherFileTypes) {
    Obj chart = Get(Get(app, "Charts").Object(), "Item", {Arg(1)}).Keep();
    EXPECT_EQ(Method(chart, "Export", {Arg("C:\\out.xls"), Arg(short{0})}).hr, S_OK);
    EXPECT_EQ(Method(chart, "Import", {Arg("C:\\out.mdb"), Arg(short{1})}).hr, S_OK);
    ASSERT_EQ(session.calls.size(), 2u);
    EXPECT_EQ(session.calls[0], "Export(C:\\Charts\\plant,C:\\out.xls,0)");
    EXPECT_EQ(session.calls[1], "Import(C:\\Charts\\plant,C:\\out.mdb,1)");
    // File types 0 and 1 are accepted. Type 2 is refused before the application is asked, which
    // the unchanged number of calls confirms below.
    CallResult type = Method(chart, "Export", {Arg("C:\\out.xls"), Arg(short{2})});
    EXPECT_EQ(type.scode, E_INVALIDARG);
    EXPECT_THAT(type.error, HasSubstr("FileType 2")) << type.error;
    EXPECT_EQ(session.calls.size(), 2u);
    session.exchangeSucceeds = false;
    CallResult failed = Method(chart, "Import", {Arg("C:\\out.xls"), Arg(short{0})});
    EXPECT_EQ(failed.scode, E_FAIL);
    // The application's own failure text reaches the client unchanged.
    EXPECT_EQ(failed.error, "The workbook could not be read.");
    // The application is still set to fail, which would give E_FAIL; E_INVALIDARG shows that the
    // empty file name is caught before it is asked.
    EXPECT_EQ(Method(chart, "Export", {Arg(""), Arg(short{0})}).scode, E_INVALIDARG);
    // Symbol 14 exists, so the answer is -1 and not a failure. Only an id that is not in the
    // chart, such as 99, makes the call fail.
    EXPECT_EQ(Get(chart, "ItemTypeByID", {Arg(14)}).Long(), -1);
    EXPECT_EQ(Get(chart, "ItemTypeByID", {Arg(16)}).Long(), 10);
    EXPECT_EQ(Get(chart, "ItemTypeByID", {Arg(99)}).scode, E_FAIL);
    EXPECT_EQ(Put(chart, "Name", Arg("C:\\Charts\\renamed.flo")).hr, S_OK);
    EXPECT_EQ(Get(chart, "Name").Text(), "C:\\Charts\\renamed");
}

// In a program nobody sees, a box of a client's call would wait for ever: it is held, a box that
// tells of a failure fails the call with its text, a question is declined and information is
// dropped.
TEST_F(ServerObjectsTest, InAProgramNobodySeesTheBoxesOfACallAreHeldAndAFailureBoxFailsTheCall) {
    session.seen = false;
    Obj chart = Get(Get(app, "Charts").Object(), "Item", {Arg(1)}).Keep();
    Obj activities = Child("Activities").Keep();
    ASSERT_NE(activities, nullptr);

    CallResult text = Get(activities, "Item", {Arg("A1")});
    EXPECT_EQ(text.scode, E_FAIL);
    EXPECT_EQ(text.error, "get_Item BSTR index not supported!");
    // A successful call straight after the failed one: the text held for the earlier call must not
    // carry over and fail this one.
    EXPECT_EQ(Method(chart, "Ping").hr, S_OK);

    struct Case {
        const char* what;
        bool succeeds;
        std::uint32_t flags;
        HRESULT scode;
        const char* error;
        // The button the code that raised the box is told was pressed, though nobody saw it.
        int answer;
    };
    // For a plain or warning box the text alone fails a call that had succeeded; when the call
    // failed anyway, it is added after the call's own message on a new line. Questions never add
    // their text and are answered with the declining button: No for Yes/No, Cancel where there is
    // one.
    const Case cases[] = {
        {"an error box of a call that succeeded", true, tv::mb::kOk, E_FAIL, "Disk full.", tv::mb::kIdOk},
        {"a warning of a call that succeeded", true, tv::mb::kOk | tv::mb::kIconExclamation, E_FAIL, "Disk full.",
         tv::mb::kIdOk},
        {"a box of a call that failed", false, tv::mb::kOk | tv::mb::kIconStop, E_FAIL,
         "The workbook could not be written.\nDisk full.", tv::mb::kIdOk},
        {"information", true, tv::mb::kOk | tv::mb::kIconInformation, S_OK, "", tv::mb::kIdOk},
        {"a question", true, tv::mb::kYesNo | tv::mb::kIconQuestion, S_OK, "", tv::mb::kIdNo},
        {"a question with Cancel", true, tv::mb::kYesNoCancel, S_OK, "", tv::mb::kIdCancel},
        {"a question of a call that failed", false, tv::mb::kOkCancel, E_FAIL, "The workbook could not be written.",
         tv::mb::kIdCancel},
    };
    for (const Case& c : cases) {
        session.exchangeSucceeds = c.succeeds;
        session.exchangeBox = "Disk full.";
        session.exchangeBoxFlags = c.flags;
        CallResult result = Method(chart, "Export", {Arg("C:\\out.xls"), Arg(short{0})});
        EXPECT_EQ(result.scode, c.scode) << c.what;
        EXPECT_EQ(result.error, c.error) << c.what;
        EXPECT_EQ(session.exchangeBoxAnswer, c.answer) << c.what;
    }
    // The streamed text is evaluated only when the expectation fails, so front() is not called on
    // an empty list.
    EXPECT_TRUE(Boxes().boxes.empty()) << Boxes().boxes.front().text;

    // Once the program is seen, its boxes are shown again.
    session.seen = true;
    session.exchangeSucceeds = true;
    // The flags of the last row are still set, so this is an OK/Cancel box. Now it is shown and
    // recorded, and the call succeeds.
    EXPECT_EQ(Method(chart, "Export", {Arg("C:\\out.xls"), Arg(short{0})}).hr, S_OK);
    ASSERT_EQ(Boxes().boxes.size(), 1u);
    EXPECT_EQ(Boxes().boxes[0].text, "Disk full.");
}

TEST_F(ServerObjectsTest, BadArgumentsFromAClientAreErrorsNeverACrash) {
    IApplication* typed = nullptr;
    ASSERT_EQ(app->QueryInterface(__uuidof(IApplication), reinterpret_cast<void**>(&typed)), S_OK);
    // Called through the vtable, since a script's call by name has no way to hand over a null out
    // pointer.
    EXPECT_EQ(typed->get_Charts(nullptr), E_POINTER);
    EXPECT_EQ(typed->get_IsAppReady(nullptr), E_POINTER);
    EXPECT_THAT(LastErrorText(), HasSubstr("IsAppReady"));
    typed->Release();
    Obj activity = Get(Child("Activities").Object(), "Item", {Arg(1)}).Keep();
    IActivity* item = nullptr;
    ASSERT_EQ(activity.get()->QueryInterface(__uuidof(IActivity), reinterpret_cast<void**>(&item)), S_OK);
    EXPECT_EQ(item->get_Name(nullptr), E_POINTER);
    EXPECT_EQ(item->get_Capacity(nullptr), E_POINTER);
    EXPECT_EQ(item->put_Name(nullptr), S_OK);  // a null BSTR is an empty text
    BSTR name = nullptr;
    EXPECT_EQ(item->get_Name(&name), S_OK);
    EXPECT_EQ(::SysStringLen(name), 0u);
    ::SysFreeString(name);
    // A text the program's code page cannot hold is refused, not stored cut.
    BSTR foreign = ::SysAllocString(L"\x4E2D\x6587");
    EXPECT_EQ(item->put_Name(foreign), DISP_E_TYPEMISMATCH);
    ::SysFreeString(foreign);
    // A text ends at its first NUL, as the chart data file and the host's menus keep it.
    BSTR cut = ::SysAllocStringLen(L"Weld\0X", 6);
    // The BSTR is six characters long with a NUL at the fifth; only the four before it are stored,
    // which the length check confirms.
    EXPECT_EQ(item->put_Name(cut), S_OK);
    ::SysFreeString(cut);
    EXPECT_EQ(plant->FindSymbol(10)->name, CString("Weld"));
    EXPECT_EQ(plant->FindSymbol(10)->name.GetLength(), 4);
    // A huge text is stored whole.
    std::string big(200000, 'x');
    EXPECT_EQ(Put(activity, "ActionLogic", Arg(big.c_str())).hr, S_OK);
    EXPECT_EQ(plant->FindSymbol(10)->logic.GetLength(), 200000);
    item->Release();
    // Missing arguments and wrong types are refused by the type information.
    EXPECT_EQ(Method(Get(app, "Charts").Object(), "Get").hr, DISP_E_BADPARAMCOUNT);
    EXPECT_EQ(Get(Child("Activities").Object(), "ItemByID", {Arg("twelve")}).hr, DISP_E_TYPEMISMATCH);
}

// Where the program's code page is UTF-8 a client's text is stored as its UTF-8 bytes and given
// back whole; the conversion applies Windows' rules for that code page, which Wine does not.
TEST_F(ServerObjectsTest, TextsOfAnyLanguageAreStoredWhereTheCodePageIsUtf8) {
    // Replaces the conversion for this test only; the object must live until the last text has
    // been converted.
    WindowsConversionRules rules(tv::kUtf8CodePage);
    Obj activity = Get(Child("Activities").Object(), "Item", {Arg(1)}).Keep();
    IActivity* item = nullptr;
    ASSERT_EQ(activity.get()->QueryInterface(__uuidof(IActivity), reinterpret_cast<void**>(&item)), S_OK);
    BSTR foreign = ::SysAllocString(L"Caf\x00E9 \x4E2D\x6587");
    EXPECT_EQ(item->put_Name(foreign), S_OK);
    // Seven characters become twelve bytes: three for "Caf", two for U+00E9, one for the blank and
    // three for each of the two ideographs.
    EXPECT_EQ(plant->FindSymbol(10)->name.str(), "Caf\xc3\xa9 \xe4\xb8\xad\xe6\x96\x87");
    BSTR name = nullptr;
    EXPECT_EQ(item->get_Name(&name), S_OK);
    EXPECT_EQ(std::wstring(name, ::SysStringLen(name)), std::wstring(foreign));
    ::SysFreeString(name);
    ::SysFreeString(foreign);
    // A lone surrogate has no form in UTF-8: refused, the name kept.
    BSTR broken = ::SysAllocString(L"Weld\xD800");
    EXPECT_EQ(item->put_Name(broken), DISP_E_TYPEMISMATCH);
    ::SysFreeString(broken);
    EXPECT_THAT(LastErrorText(), HasSubstr("Name")) << LastErrorText();
    EXPECT_EQ(plant->FindSymbol(10)->name.str(), "Caf\xc3\xa9 \xe4\xb8\xad\xe6\x96\x87");
    item->Release();
}

TEST_F(ServerObjectsTest, ChangeTypeReplacesTheSymbolAndHandsTheOldOneToTheApplication) {
    Obj chart = Get(Get(app, "Charts").Object(), "Item", {Arg(1)}).Keep();
    Obj activities = Get(chart, "Activities").Keep();
    Obj resource = Get(Get(chart, "Resources").Object(), "ItemByID", {Arg(13)}).Keep();
    // Stand for the host's shapes by id alone: 13 is a resource, 16 a routing line, and 99 matches
    // no symbol in the chart.
    FakeHostObject shape(13), line(16), nothing(99);
    SYMBOL* old = plant->FindSymbol(13);
    EXPECT_EQ(Method(chart, "ChangeType", {Arg(&shape), Arg(SYMBOL::ST_RESOURCE_NODE)}).hr, S_OK);
    // Asking for the type the symbol already has succeeds and keeps the same object, so pointers
    // to it stay valid.
    EXPECT_EQ(plant->FindSymbol(13), old);
    EXPECT_EQ(Method(chart, "ChangeType", {Arg(&shape), Arg(SYMBOL::ST_ACTIVITY_NODE)}).hr, S_OK);
    EXPECT_NE(plant->FindSymbol(13), old);
    EXPECT_EQ(plant->FindSymbol(13)->GetType(), SYMBOL::ST_ACTIVITY_NODE);
    // The replaced symbol is queued instead of deleted on the spot, because other parts, such as a
    // property window showing it, may still point to it.
    EXPECT_TRUE(session.Pending().IsAwaitingDeletion(old));
    EXPECT_TRUE(plant->IsModified());
    // Ids 10, 12 and now 13: a collection obtained before the change counts the symbols as they
    // are when asked.
    EXPECT_EQ(Get(activities, "Count").Long(), 3);
    // The resource's item now finds an activity under its id.
    EXPECT_EQ(Get(resource, "Quantity").scode, E_FAIL);
    EXPECT_EQ(Method(chart, "ChangeType", {Arg(&shape), Arg(24)}).scode, E_FAIL);
    // Lines and shapes are separate families, and a symbol cannot move from one to the other.
    CallResult family = Method(chart, "ChangeType", {Arg(&line), Arg(SYMBOL::ST_STORAGE_NODE)});
    EXPECT_EQ(family.scode, E_FAIL);
    EXPECT_THAT(family.error, HasSubstr("cannot become a shape")) << family.error;
    EXPECT_EQ(Method(chart, "ChangeType", {Arg(&nothing), Arg(1)}).scode, E_FAIL);
    // A null object is a bad argument, E_INVALIDARG, while an object whose id is not in the chart
    // fails with E_FAIL.
    EXPECT_EQ(Method(chart, "ChangeType", {Arg(static_cast<IDispatch*>(nullptr)), Arg(1)}).scode, E_INVALIDARG);
}

TEST_F(ServerObjectsTest, ChangeTypeOfTheShownSymbolQueuesTheNewSymbolsPagesAndNoOtherChangeDoes) {
    Obj chart = Get(Get(app, "Charts").Object(), "Item", {Arg(1)}).Keep();
    ShowingPropWindow pages;
    session.propWindow = &pages;
    SYMBOL* shown = plant->FindSymbol(12);
    // Makes the window show symbol 12, the condition under which ChangeType queues the pages of
    // the replacement.
    pages.shown = shown;
    FakeHostObject activity(12), other(14);
    ASSERT_EQ(Method(chart, "ChangeType", {Arg(&activity), Arg(SYMBOL::ST_STORAGE_NODE)}).hr, S_OK);
    SYMBOL* fresh = plant->FindSymbol(12);
    ASSERT_NE(fresh, shown);
    EXPECT_EQ(session.Pending().GetPendingCode(), PendingShowSymbol);
    // The queued command has to name the new symbol; the old one is already waiting for deletion.
    EXPECT_EQ(session.Pending().GetPendingSymbol(), fresh);
    EXPECT_TRUE(session.Pending().IsAwaitingDeletion(shown));

    // A symbol the window does not show changes without asking for pages.
    session.Pending().TakeCommands();
    pages.shown = fresh;
    ASSERT_EQ(Method(chart, "ChangeType", {Arg(&other), Arg(SYMBOL::ST_ACTIVITY_NODE)}).hr, S_OK);
    EXPECT_EQ(session.Pending().GetPendingCode(), PendingNone);
    // The session outlives this local window object, so the pointer must be taken back before the
    // test returns.
    session.propWindow = nullptr;
}

TEST_F(ServerObjectsTest, ApplicationMembersReachTheApplication) {
    EXPECT_EQ(Get(app, "IsAppReady").Long(), 1);
    EXPECT_EQ(Method(app, "SetVisable", {Arg(1)}).hr, S_OK);
    EXPECT_EQ(Method(app, "SetDblClickDefault", {Arg(1)}).hr, S_OK);
    EXPECT_TRUE(session.dblClickOverride);
    EXPECT_EQ(Put(app, "DisplayQVDWarning", Arg(0)).hr, S_OK);
    EXPECT_FALSE(session.showQvdWarning);
    EXPECT_EQ(Get(app, "DisplayQVDWarning").Long(), 0);
    // The setting is a flag: 5 switches it on and is read back as 1.
    EXPECT_EQ(Put(app, "DisplayQVDWarning", Arg(5)).hr, S_OK);
    EXPECT_EQ(Get(app, "DisplayQVDWarning").Long(), 1);
    // Without a host the host's members fail with their reason.
    CallResult open = Method(app, "OpenFile", {Arg("C:\\Charts\\x.flo"), Arg(0)});
    EXPECT_EQ(open.scode, E_FAIL);
    EXPECT_THAT(open.error, HasSubstr("no host application"));
    EXPECT_EQ(Method(app, "OpenFile", {Arg(""), Arg(0)}).hr, S_OK);  // an empty name does nothing
    EXPECT_EQ(Method(app, "Quit", {Arg(0)}).hr, S_OK);
    // After Quit the Application hands out no Charts object, just as before Init.
    EXPECT_EQ(Get(app, "Charts").Object(), nullptr);
    // Only showing and quitting are logged. The two settings changed session fields, and neither
    // OpenFile call reached the log.
    ASSERT_EQ(session.calls.size(), 2u);
    EXPECT_EQ(session.calls[0], "Show(1)");
    EXPECT_EQ(session.calls[1], "Quit");
}

TEST_F(ServerObjectsTest, LiveObjectsHoldTheModuleAndLetGoWhenReleased) {
    // Taken while the fixture's Application is alive, so the count is already above zero and the
    // block below is measured against it.
    const LONG before = tv::com::TheModule().GetLockCount();
    {
        Obj item = Get(Child("Activities").Object(), "Item", {Arg(1)}).Keep();
        EXPECT_GT(tv::com::TheModule().GetLockCount(), before);
    }
    EXPECT_EQ(tv::com::TheModule().GetLockCount(), before);
    app->Release();
    app = nullptr;
    // The Application, its Charts and every Chart object made since are gone.
    EXPECT_EQ(tv::com::TheModule().GetLockCount(), 0);
    EXPECT_EQ(session.automationApp, nullptr);
}

}  // namespace
}  // namespace tv::automation::testing
