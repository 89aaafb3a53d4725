// The host's objects below the application: which calls a chart answers while it is open and after
// it closed.
#include <gtest/gtest.h>

#include "standins/host/tests/standin_fixture.h"

using namespace standin_test;

namespace {

// Needs nothing beyond the shared fixture; the name only groups the tests.
class HostObjectsTest : public StandinTest {};

TEST_F(HostObjectsTest, AChartAnswersItsOwnCallKindsWhileOpenAndOnlyValidOnceClosed) {
    VARIANT made = Invoke(App(), 67);  // NewChart
    ASSERT_EQ(made.vt, VT_DISPATCH);
    // Borrowed from the VARIANT, which keeps the closed chart's object alive until it is cleared
    // at the end.
    IDispatch* chart = made.pdispVal;
    const std::initializer_list<MemberKinds> members = {
        {54, kGet}, {2, kGet | kPut}, {6, kPut}, {7, kPut}, {17, kGet}, {108, kGet}, {19, kGet},
        {31, kGet | kPut}, {41, kGet | kPut}, {34, kGet}, {40, kGet}, {45, kGet}, {50, kPut}, {53, kGet},
        {56, kGet}, {64, kMethod}, {65, kMethod}, {68, kMethod}, {84, kMethod}, {87, kMethod}, {89, kMethod},
        {104, kMethod}, {1, 0}, {200, 0}};
    // Has to run before the close. The probes pass a wrong number of arguments to the kinds a
    // member answers, so Close and the other methods are recognised but not carried out.
    ExpectMemberKinds(chart, "Chart", members);

    Invoke(chart, 64);  // Close
    ASSERT_EQ(Host().Long("ChartCount"), 0);
    for (const MemberKinds& m : members) {
        HRESULT hr = S_OK;
        // Every id is asked with a property get, methods and unknown ids included. A closed chart
        // gives E_FAIL even for 200, where an open one gives DISP_E_MEMBERNOTFOUND.
        VARIANT v = Invoke(chart, m.id, DISPATCH_PROPERTYGET, &hr);
        if (m.id == 54) {
            EXPECT_EQ(hr, S_OK);
            EXPECT_EQ(v.vt, VT_BOOL);
            EXPECT_EQ(v.boolVal, VARIANT_FALSE);
        } else {
            EXPECT_EQ(hr, E_FAIL) << "Chart." << m.id << " of a closed chart";
        }
        VariantClear(&v);
    }
    VariantClear(&made);
}

}  // namespace
