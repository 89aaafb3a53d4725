/*
 * Sends argument lists through InvokeMember and checks what the called object receives. A
 * recording callee takes the argument types, the named ids and the last value of each kind out of
 * DISPPARAMS, and the tests compare them with what they added. The first two tests call this
 * recorder directly with member id 1; the last one finds a member of a COM object by name and lets
 * it convert and add its arguments.
 */
#include "platform/win32/com/dispatch_arguments.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/win32/com/tests/com_test_support.h"

namespace tv::com::testing {
namespace {

// Records what one Invoke received, as the callee sees it.
class RecordingDispatch : public TestDispatch {
public:
    std::vector<VARTYPE> types;  // wire order: last argument first
    std::vector<DISPID> named;
    short i2 = 0;
    long i4 = 0;
    double r8 = 0;
    VARIANT_BOOL flag = 0;
    CString text;
    IDispatch* object = nullptr;

    STDMETHODIMP Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS* p, VARIANT*, EXCEPINFO*, UINT*) override {
        // Only the two vectors start afresh on each call; the value fields keep what an earlier
        // call left until an argument of their type arrives.
        types.clear();
        named.assign(p->rgdispidNamedArgs, p->rgdispidNamedArgs + p->cNamedArgs);
        for (UINT i = 0; i < p->cArgs; ++i) {
            VARIANT& v = p->rgvarg[i];
            types.push_back(V_VT(&v));
            switch (V_VT(&v)) {
            case VT_I2: i2 = V_I2(&v); break;
            case VT_I4: i4 = V_I4(&v); break;
            case VT_R8: r8 = V_R8(&v); break;
            case VT_BOOL: flag = V_BOOL(&v); break;
            case VT_BSTR: text = FromBstr(V_BSTR(&v)); break;
            case VT_DISPATCH: object = V_DISPATCH(&v); break;
            case VT_BYREF | VT_I4: *V_I4REF(&v) = 99; break;  // an out-argument written by the callee
            default: break;
            }
        }
        return S_OK;
    }
};

TEST(DispatchArgumentsTest, ArgumentsReachTheCalleeLastFirstWithTheirTypes) {
    RecordingDispatch callee, passed;
    long out = 0;
    {
        // The inner scope ends the arguments' life before the reference count of passed is read
        // again; out and passed are declared outside it because the arguments point at them.
        DispatchArguments args;
        args.AddI2(-5).AddI4(70000).AddR8(1.5).AddBool(true).AddText("caf\xe9").AddDispatch(&passed).AddEmpty()
            .AddByRef(VT_I4, &out);
        ASSERT_EQ(args.Count(), 8u);
        // At counts from 1 in the order of adding, so At(1) is the VT_I2 that the callee finds
        // last, at rgvarg[7].
        EXPECT_EQ(V_VT(&args.At(1)), VT_I2);
        EXPECT_EQ(V_VT(&args.At(8)), VT_BYREF | VT_I4);
        EXPECT_EQ(passed.refs, 2);  // the arguments hold the object
        ASSERT_EQ(InvokeMember(&callee, 1, DISPATCH_METHOD, args, LOCALE_USER_DEFAULT, nullptr), S_OK);
        EXPECT_EQ(callee.types, (std::vector<VARTYPE>{VT_BYREF | VT_I4, VT_EMPTY, VT_DISPATCH, VT_BSTR, VT_BOOL, VT_R8,
                                                      VT_I4, VT_I2}));
        EXPECT_TRUE(callee.named.empty());
        EXPECT_EQ(callee.i2, -5);
        EXPECT_EQ(callee.i4, 70000);
        EXPECT_EQ(callee.r8, 1.5);
        EXPECT_EQ(callee.flag, VARIANT_TRUE);
        EXPECT_STREQ(callee.text, "caf\xe9");
        EXPECT_EQ(callee.object, &passed);
    }
    EXPECT_EQ(passed.refs, 1);  // given back with the arguments
    EXPECT_EQ(out, 99);         // a by-reference argument reaches the caller's variable

    DispatchArguments none;
    none.AddDispatch(nullptr).AddText(nullptr);
    // callee still holds &passed and the accented text from the first call, so the two checks
    // below succeed only if the nulls arrived as a VT_DISPATCH and a VT_BSTR argument.
    ASSERT_EQ(InvokeMember(&callee, 1, DISPATCH_METHOD, none, 0, nullptr), S_OK);
    EXPECT_EQ(callee.object, nullptr);
    EXPECT_STREQ(callee.text, "");
    EXPECT_EQ(InvokeMember(nullptr, 1, DISPATCH_METHOD, none, 0, nullptr), E_POINTER);
}

TEST(DispatchArgumentsTest, PutsCarryTheNamedArgumentAndCopiesAreTheirOwn) {
    RecordingDispatch callee;
    VARIANT source;
    V_VT(&source) = VT_BSTR;
    V_BSTR(&source) = ToBstr("first");
    DispatchArguments args;
    args.AddVariant(source);
    ::VariantClear(&source);  // the copy outlives the value it came from
    for (WORD kind : {DISPATCH_PROPERTYPUT, DISPATCH_PROPERTYPUTREF, DISPATCH_METHOD, DISPATCH_PROPERTYGET}) {
        ASSERT_EQ(InvokeMember(&callee, 1, kind, args, 0, nullptr), S_OK);
        bool put = kind == DISPATCH_PROPERTYPUT || kind == DISPATCH_PROPERTYPUTREF;
        // Automation expects the new value of a property put to be named DISPID_PROPERTYPUT;
        // method calls and gets here carry no named argument.
        EXPECT_EQ(callee.named, put ? std::vector<DISPID>{DISPID_PROPERTYPUT} : std::vector<DISPID>{}) << kind;
        EXPECT_STREQ(callee.text, "first");
    }
}

TEST(DispatchArgumentsTest, MembersByNameThroughATypeLibrary) {
    IDispatch* probe = nullptr;
    ASSERT_EQ(ComObject<CProbe>::Create(IID_IDispatch, reinterpret_cast<void**>(&probe)), S_OK);
    DISPID add = DISPID_UNKNOWN;
    ASSERT_EQ(MemberId(probe, L"Add", LOCALE_USER_DEFAULT, add), S_OK);
    DISPID none = 0;
    EXPECT_EQ(MemberId(probe, L"NoSuchMember", LOCALE_USER_DEFAULT, none), DISP_E_UNKNOWNNAME);
    DispatchArguments args;
    args.AddI4(2).AddText("2.5");
    Variant sum;
    // Add turns the text into a number itself: 2 + 2.5 = 4.5, returned as a VT_R8 because its
    // result is a double.
    ASSERT_EQ(InvokeMember(probe, add, DISPATCH_METHOD, args, LOCALE_USER_DEFAULT, sum.out()), S_OK);
    ASSERT_EQ(V_VT(&sum.get()), VT_R8);
    EXPECT_DOUBLE_EQ(V_R8(&sum.get()), 4.5);
    probe->Release();
}

}  // namespace
}  // namespace tv::com::testing
