/*
 * Tests how the probe's connection point connects sinks, fires events to them and shares the
 * probe's lifetime. The fixture makes a probe and finds its event point; the tests connect sinks
 * with Advise, fire through the probe or directly through the point, and look at what the sinks
 * recorded. Sinks live on the stack or in a unique_ptr, starting with a reference count of 1, so
 * each must be disconnected before it is destroyed.
 */
#include "platform/win32/com/connection_point.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "platform/win32/com/tests/com_test_support.h"

namespace tv::com::testing {
namespace {

class ConnectionPointTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(ComObject<CProbe>::Create(IID_IProbe, reinterpret_cast<void**>(&probe)), S_OK);
        IConnectionPointContainer* container = nullptr;
        ASSERT_EQ(probe->QueryInterface(IID_IConnectionPointContainer, reinterpret_cast<void**>(&container)), S_OK);
        ASSERT_EQ(container->FindConnectionPoint(DIID_DProbeEvents, &point), S_OK);
        IConnectionPoint* none = nullptr;
        // IProbe is an interface the object implements, not one it fires events on, so it has no
        // connection point.
        EXPECT_EQ(container->FindConnectionPoint(IID_IProbe, &none), CONNECT_E_NOCONNECTION);
        container->Release();
    }
    void TearDown() override {
        // Either pointer may be null, after a failed SetUp or because a test released it itself.
        if (point) point->Release();
        if (probe) probe->Release();
    }
    IProbe* probe = nullptr;
    IConnectionPoint* point = nullptr;
};

// Fire(5) reaches all three sinks. The second then disconnects, so Fire(6) reaches only the first
// and third, which leaves 2, 1 and 2 pings. The rename in between shows that an event carries the
// name as it is when fired.
TEST_F(ConnectionPointTest, FiringReachesEverySinkInConnectionOrderAndSkipsDisconnectedOnes) {
    PingSink first, second, third;
    DWORD c1 = 0, c2 = 0, c3 = 0;
    ASSERT_EQ(point->Advise(&first, &c1), S_OK);
    ASSERT_EQ(point->Advise(&second, &c2), S_OK);
    ASSERT_EQ(point->Advise(&third, &c3), S_OK);
    EXPECT_EQ(probe->Fire(5), S_OK);
    EXPECT_EQ(point->Unadvise(c2), S_OK);
    EXPECT_EQ(point->Unadvise(c2), CONNECT_E_NOCONNECTION);
    // A cookie that was never given out fails in the same way as one already used up.
    EXPECT_EQ(point->Unadvise(99), CONNECT_E_NOCONNECTION);
    EXPECT_EQ(second.refs, 1);  // the point let go of it
    Bstr name("after");
    probe->put_Name(name.get());
    EXPECT_EQ(probe->Fire(6), S_OK);
    ASSERT_EQ(first.pings.size(), 2u);
    EXPECT_EQ(first.pings[0].value, 5);
    EXPECT_EQ(first.pings[0].text, "probe");
    EXPECT_EQ(first.pings[1].value, 6);
    EXPECT_EQ(first.pings[1].text, "after");
    EXPECT_EQ(second.pings.size(), 1u);
    EXPECT_EQ(third.pings.size(), 2u);

    IEnumConnections* connections = nullptr;
    ASSERT_EQ(point->EnumConnections(&connections), S_OK);
    CONNECTDATA data[4] = {};
    ULONG got = 0;
    // Four are asked for and two are left, so Next returns S_FALSE together with a count of 2.
    EXPECT_EQ(connections->Next(4, data, &got), S_FALSE);
    ASSERT_EQ(got, 2u);
    EXPECT_EQ(data[0].dwCookie, c1);
    EXPECT_EQ(data[1].dwCookie, c3);
    // Each entry comes with a reference of its own that the receiver must release; otherwise the
    // checks for a count of 1 below fail.
    for (ULONG i = 0; i < got; ++i) data[i].pUnk->Release();
    connections->Release();
    point->Unadvise(c1);
    point->Unadvise(c3);
    EXPECT_EQ(first.refs, 1);
    EXPECT_EQ(third.refs, 1);
}

// A sink of the tests' event interface that answers each call as it is told.
class AnsweringSink : public TestDispatch {
public:
    // Takes over the VARIANT and clears it in the destructor. The struct is copied as it stands,
    // BSTR pointer included, so the same text must not be given to two sinks.
    AnsweringSink(HRESULT hr, VARIANT answer) : TestDispatch(&DIID_DProbeEvents), hr_(hr), answer_(answer) {}
    ~AnsweringSink() override { ::VariantClear(&answer_); }
    int calls = 0;
    bool freshResult = true;

    STDMETHODIMP Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT* result, EXCEPINFO*, UINT*) override {
        ++calls;
        // Turns false for good once a call brings no result or one that still holds a value, such
        // as the answer of the sink before.
        if (!result || V_VT(result) != VT_EMPTY) freshResult = false;
        // The answer is written even when hr_ is a failure, so the tests can show that such an
        // answer is ignored.
        if (result) ::VariantCopy(result, &answer_);
        return hr_;
    }

private:
    HRESULT hr_;
    VARIANT answer_;
};

VARIANT Boolean(bool value) {
    VARIANT v;
    V_VT(&v) = VT_BOOL;
    V_BOOL(&v) = value ? VARIANT_TRUE : VARIANT_FALSE;
    return v;
}

VARIANT Long(long value) {
    VARIANT v;
    V_VT(&v) = VT_I4;
    V_I4(&v) = value;
    return v;
}

// The BSTR is newly allocated; the sink that receives the VARIANT frees it.
VARIANT Text(const char* text) {
    VARIANT v;
    V_VT(&v) = VT_BSTR;
    V_BSTR(&v) = ToBstr(text);
    return v;
}

// The answers are read in connection order, and each usable one replaces the one before. An empty
// answer counts as false, and the number 5 as true. A failed call, or a text that is no boolean,
// leaves the earlier answer in place.
TEST_F(ConnectionPointTest, TheLastSinkThatAnswersDecidesAndAFailedCallLeavesTheAnswer) {
    // FireDispatch belongs to the implementation class, not to IConnectionPoint, hence the cast.
    ConnectionPoint* events = static_cast<ConnectionPoint*>(point);
    VARIANT arg = Long(3);
    bool answer = true;
    // No sink: the caller's starting value stands.
    EXPECT_EQ(events->FireDispatch(1, &arg, 1, &answer), S_OK);
    EXPECT_TRUE(answer);

    struct Case {
        const char* what;
        std::vector<std::pair<HRESULT, VARIANT>> sinks;
        bool expected;
    };
    VARIANT empty;
    ::VariantInit(&empty);
    const Case cases[] = {
        {"true then false", {{S_OK, Boolean(true)}, {S_OK, Boolean(false)}}, false},
        {"false then true", {{S_OK, Boolean(false)}, {S_OK, Boolean(true)}}, true},
        {"true then a failed call", {{S_OK, Boolean(true)}, {E_FAIL, Boolean(false)}}, true},
        {"true then a sink that answers nothing", {{S_OK, Boolean(true)}, {S_OK, empty}}, false},
        {"a number", {{S_OK, Long(5)}}, true},
        {"true then a text that is no boolean", {{S_OK, Boolean(true)}, {S_OK, Text("maybe")}}, true},
    };
    for (const Case& c : cases) {
        std::vector<std::unique_ptr<AnsweringSink>> sinks;
        std::vector<DWORD> cookies;
        for (const auto& [hr, value] : c.sinks) {
            sinks.push_back(std::make_unique<AnsweringSink>(hr, value));
            DWORD cookie = 0;
            ASSERT_EQ(point->Advise(sinks.back().get(), &cookie), S_OK);
            cookies.push_back(cookie);
        }
        // Starting from false, a case that expects true passes only if a sink's answer was taken.
        answer = false;
        events->FireDispatch(1, &arg, 1, &answer);
        EXPECT_EQ(answer, c.expected) << c.what;
        for (auto& sink : sinks) {
            EXPECT_EQ(sink->calls, 1) << c.what;
            EXPECT_TRUE(sink->freshResult) << c.what;
        }
        // The sinks are destroyed at the end of this pass, so the point must let go of them first.
        for (DWORD cookie : cookies) point->Unadvise(cookie);
    }

    // A disconnected sink's empty slot is skipped.
    AnsweringSink yes(S_OK, Boolean(true)), no(S_OK, Boolean(false));
    DWORD first = 0, second = 0;
    ASSERT_EQ(point->Advise(&yes, &first), S_OK);
    ASSERT_EQ(point->Advise(&no, &second), S_OK);
    EXPECT_EQ(point->Unadvise(second), S_OK);
    answer = false;
    events->FireDispatch(1, &arg, 1, &answer);
    EXPECT_TRUE(answer);
    EXPECT_EQ(no.calls, 0);
    point->Unadvise(first);
}

TEST_F(ConnectionPointTest, ASinkThatDoesNotAnswerTheEventInterfaceCannotConnect) {
    PingSink stranger(false);
    // A value other than zero shows that a failed Advise sets the cookie to 0.
    DWORD cookie = 123;
    EXPECT_EQ(point->Advise(&stranger, &cookie), CONNECT_E_CANNOTCONNECT);
    EXPECT_EQ(cookie, 0u);
    // The refused sink was asked for the event interface, yet no reference to it is kept.
    EXPECT_EQ(stranger.refs, 1);
    EXPECT_EQ(probe->Fire(1), S_OK);
    EXPECT_TRUE(stranger.pings.empty());
}

TEST_F(ConnectionPointTest, ThePointSharesItsObjectsLifeAndNamesItsInterfaceAndContainer) {
    IID iid = {};
    EXPECT_EQ(point->GetConnectionInterface(&iid), S_OK);
    EXPECT_TRUE(::IsEqualIID(iid, DIID_DProbeEvents));
    IConnectionPointContainer* container = nullptr;
    ASSERT_EQ(point->GetConnectionPointContainer(&container), S_OK);
    IProbe* same = nullptr;
    ASSERT_EQ(container->QueryInterface(IID_IProbe, reinterpret_cast<void**>(&same)), S_OK);
    // Going from the point to its container and back to IProbe ends at the same pointer, so no
    // separate object stands between them.
    EXPECT_EQ(same, probe);
    IEnumConnectionPoints* points = nullptr;
    ASSERT_EQ(container->EnumConnectionPoints(&points), S_OK);
    IConnectionPoint* listed[2] = {};
    ULONG got = 0;
    points->Next(2, listed, &got);
    // Two are asked for, so a count of 1 shows that the object has a single connection point.
    ASSERT_EQ(got, 1u);
    EXPECT_EQ(listed[0], point);
    listed[0]->Release();
    points->Release();
    same->Release();
    container->Release();
    // With the probe's own reference and the point's, releasing the probe pointer keeps the object alive.
    LONG before = TheModule().GetLockCount();
    probe->Release();
    // Cleared so that TearDown does not release it a second time.
    probe = nullptr;
    EXPECT_EQ(TheModule().GetLockCount(), before);
    point->Release();
    point = nullptr;
    // The point held the last reference, so only its release destroys the object and lowers the
    // module's count by one.
    EXPECT_EQ(TheModule().GetLockCount(), before - 1);
}

}  // namespace
}  // namespace tv::com::testing
