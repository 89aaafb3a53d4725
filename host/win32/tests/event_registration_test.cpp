// The program's registration lists and the calls they make, in order, as a host receives them.
#include "host/win32/event_registration.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "host/win32/addon_sink.h"
#include "host/win32/host_dispids.h"
#include "platform/win32/com/tests/test_dispatch.h"
#include "platform/win32/com/variant.h"

namespace {

// Copies the names into strings so that comparisons go by text and not by pointer.
std::vector<std::string> Names(HostEventGroup group) {
    std::vector<std::string> names;
    for (const char* name : HostEventNames(group)) names.push_back(name);
    return names;
}

TEST(EventRegistrationTest, MenuEventsComeFirstAndEveryEventIsListedOnce) {
    EXPECT_EQ(Names(HostEventGroup::kMenu),
              (std::vector<std::string>{"AppMenuHintSUBCLASS", "AppMenuPopupSUBCLASS", "AppMenuSUBCLASS"}));
    std::vector<std::string> other = Names(HostEventGroup::kOther);
    // Asserted rather than expected, because the indexing below relies on the length.
    ASSERT_EQ(other.size(), 37u);
    EXPECT_EQ(other.front(), "AppQuitNOTIFY");
    EXPECT_EQ(other[4], "ChartSavedNOTIFY");
    EXPECT_EQ(other.back(), "ObjectRightClickSUBCLASS");
    std::vector<std::string> all = Names(HostEventGroup::kAll);
    std::vector<std::string> joined = Names(HostEventGroup::kMenu);
    joined.insert(joined.end(), other.begin(), other.end());
    EXPECT_EQ(all, joined);
    // A set hides repeats. What rules them out is the length: 3 menu events and 37 others leave no
    // room for a double among 40 known names.
    std::set<std::string> known;
    for (int code = 0; code < kHostEventCount; ++code) known.insert(HostEventName(code));
    EXPECT_EQ(std::set<std::string>(all.begin(), all.end()), known);  // each of the 40 events, once
}

// Stands in for the host application: records each registration call and accepts it.
class RecordingHost : public tv::com::testing::TestDispatch {
public:
    struct Seen {
        DISPID id;
        std::string addOn, event;
        bool sinkGiven, restEmpty;
    };
    std::vector<Seen> calls;

    STDMETHODIMP Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* p, VARIANT* result, EXCEPINFO*, UINT*) override {
        // Arguments arrive last first: register (sink, add-on, event, extra), unregister (sink, event, extra).
        const UINT n = p->cArgs;
        // Positions count from 1 in the order of the call. With four arguments, at(1) is
        // rgvarg[3], the sink, and at(4) is rgvarg[0], the extra one.
        auto at = [&](UINT position) -> VARIANT& { return p->rgvarg[n - position]; };
        // The sink is compared while the call runs, when it must already exist; after
        // ShutdownAddOnSink there would be nothing to compare with.
        Seen s{id, "", "", n >= 1 && V_VT(&at(1)) == VT_DISPATCH && V_DISPATCH(&at(1)) == AddOnSink::Existing(),
               V_VT(&at(n)) == VT_EMPTY};
        // The argument count is part of what is tested: with any other count the names stay empty
        // and the comparisons in the test fail.
        if (id == ApplicationDispid::RegisterEvent && n == 4) {
            s.addOn = tv::com::FromBstr(V_BSTR(&at(2))).str();
            s.event = tv::com::FromBstr(V_BSTR(&at(3))).str();
        } else if (id == ApplicationDispid::UnregisterEvent && n == 3) {
            s.event = tv::com::FromBstr(V_BSTR(&at(2))).str();
        }
        calls.push_back(s);
        // A caller that wants no result may pass null, so the answer is written only if there is
        // room for it.
        if (result) {
            V_VT(result) = VT_BOOL;
            V_BOOL(result) = VARIANT_TRUE;
        }
        return S_OK;
    }
};

TEST(EventRegistrationTest, RegistrationAndItsTakingBackFollowTheListsInOrder) {
    ASSERT_TRUE(InitOle());
    RecordingHost host;
    {
        // The wrapper lives in an inner block so that its reference is gone before the count is
        // read at the end.
        ABCFlowApplication app(&host);
        RegisterHostEventGroup(app, HostEventGroup::kAll);
        std::vector<std::string> expected = Names(HostEventGroup::kAll);
        // Stops the test on a wrong number of calls, since the loop indexes both lists together.
        ASSERT_EQ(host.calls.size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i) {
            const RecordingHost::Seen& s = host.calls[i];
            EXPECT_EQ(s.id, ApplicationDispid::RegisterEvent);
            EXPECT_EQ(s.event, expected[i]);
            EXPECT_EQ(s.addOn, "Tallyvorence");
            EXPECT_TRUE(s.sinkGiven) << s.event;
            EXPECT_TRUE(s.restEmpty) << s.event;  // no fourth argument
        }
        host.calls.clear();
        // Takes back only the second group, so exactly those 37 calls are expected and none for a
        // menu event.
        UnregisterHostEventGroup(app, HostEventGroup::kOther);
        expected = Names(HostEventGroup::kOther);
        ASSERT_EQ(host.calls.size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(host.calls[i].id, ApplicationDispid::UnregisterEvent);
            EXPECT_EQ(host.calls[i].event, expected[i]);
            EXPECT_TRUE(host.calls[i].sinkGiven);
            EXPECT_TRUE(host.calls[i].restEmpty);
        }
        ShutdownAddOnSink();
    }
    EXPECT_EQ(host.refs, 1);  // every reference the wrapper and the calls took is given back
}

}  // namespace
