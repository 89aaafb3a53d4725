/*
 * Tests the module's class objects and lock count, and calls to the probe object through
 * IDispatch. A global environment starts COM and gives the module the probe's class table before
 * the first test. The lock count belongs to the whole process, so each test must release what it
 * takes, or the tests that expect a count of zero at their start fail. CallByName and FailingCall
 * are the helpers that com_test_support.h declares for the COM tests.
 */
#include "platform/win32/com/com_module.h"

#include <gtest/gtest.h>

#include "platform/win32/com/class_factory.h"
#include "platform/win32/com/dispatch_arguments.h"
#include "platform/win32/com/tests/com_test_support.h"

namespace tv::com::testing {

// Looks the name up and then invokes the member, as a late-bound client does. A failed lookup
// returns its own error, and then result and excep are not touched.
HRESULT CallByName(IDispatch* object, const wchar_t* name, WORD flags, std::vector<VARIANT> args, VARIANT* result,
                   EXCEPINFO* excep) {
    DISPID id = 0;
    HRESULT hr = MemberId(object, name, LOCALE_USER_DEFAULT, id);
    if (FAILED(hr)) return hr;
    DispatchArguments arguments;
    for (const VARIANT& arg : args) arguments.AddVariant(arg);
    return InvokeMember(object, id, flags, arguments, LOCALE_USER_DEFAULT, result, excep);
}

CallFailure FailingCall(IDispatch* object, const wchar_t* name) {
    EXCEPINFO excep = {};
    // The order of the fields matters: a braced list is evaluated from left to right, so the call
    // fills excep before its code and description are read.
    CallFailure failure{CallByName(object, name, DISPATCH_METHOD, {}, nullptr, &excep), excep.scode,
                        FromBstr(excep.bstrDescription).str()};
    ::SysFreeString(excep.bstrSource);
    ::SysFreeString(excep.bstrDescription);
    ::SysFreeString(excep.bstrHelpFile);
    // The strings of an EXCEPINFO belong to the caller. They can be freed by now because failure
    // holds the description as a std::string.
    return failure;
}

namespace {

class ComEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        ASSERT_TRUE(SUCCEEDED(::CoInitialize(nullptr)));
        TheModule().Init(ProbeClassTable(), ::GetModuleHandleA(nullptr));
    }
    void TearDown() override {
        // The module lets go of its COM objects while COM is still running, the reverse of the
        // order in SetUp.
        TheModule().Term();
        ::CoUninitialize();
    }
};

// Runs during static initialization, before the test program starts its tests. The test framework
// takes ownership of the environment and deletes it.
const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new ComEnvironment);

// The caller owns the returned reference. A failure is recorded but does not end the test, so the
// result may be null.
IClassFactory* ProbeFactory() {
    IClassFactory* factory = nullptr;
    EXPECT_EQ(TheModule().GetClassObject(CLSID_Probe, IID_IClassFactory, reinterpret_cast<void**>(&factory)), S_OK);
    return factory;
}

TEST(ComModuleTest, ClassObjectMakesObjectsAndRefusesAggregationAndUnknownClasses) {
    IClassFactory* factory = ProbeFactory();
    ASSERT_NE(factory, nullptr);
    IProbe* probe = nullptr;
    ASSERT_EQ(factory->CreateInstance(nullptr, IID_IProbe, reinterpret_cast<void**>(&probe)), S_OK);
    // A non-null outer object is what asks for aggregation; the probe merely serves as one.
    IUnknown* outer = probe;
    IUnknown* aggregated = nullptr;
    EXPECT_EQ(factory->CreateInstance(outer, IID_IUnknown, reinterpret_cast<void**>(&aggregated)), CLASS_E_NOAGGREGATION);
    IUnknown* nothing = nullptr;
    EXPECT_EQ(factory->CreateInstance(nullptr, IID_IClassFactory, reinterpret_cast<void**>(&nothing)), E_NOINTERFACE);
    EXPECT_EQ(nothing, nullptr);
    probe->Release();
    factory->Release();
    void* none = nullptr;
    // An interface id takes the place of a class id that is not in the table.
    EXPECT_EQ(TheModule().GetClassObject(IID_IProbe, IID_IClassFactory, &none), CLASS_E_CLASSNOTAVAILABLE);
}

// Two objects make the count 2, LockServer(TRUE) makes it 3, and releasing both objects leaves 1,
// so no quit message is posted yet. LockServer(FALSE) brings it to 0 and posts one. The factory is
// held throughout without being counted.
TEST(ComModuleTest, LockCountFollowsObjectsAndServerLocksAndPostsQuitAtZero) {
    ASSERT_EQ(TheModule().GetLockCount(), 0);
    TheModule().QuitOnLastUnlock(::GetCurrentThreadId());
    IClassFactory* factory = ProbeFactory();
    IProbe* first = nullptr;
    IProbe* second = nullptr;
    factory->CreateInstance(nullptr, IID_IProbe, reinterpret_cast<void**>(&first));
    factory->CreateInstance(nullptr, IID_IProbe, reinterpret_cast<void**>(&second));
    EXPECT_EQ(TheModule().GetLockCount(), 2);
    long reported = 0;
    first->get_LockCount(&reported);
    EXPECT_EQ(reported, 2);
    factory->LockServer(TRUE);
    first->Release();
    second->Release();
    EXPECT_EQ(TheModule().GetLockCount(), 1);
    MSG msg;
    EXPECT_FALSE(::PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE));
    factory->LockServer(FALSE);
    EXPECT_EQ(TheModule().GetLockCount(), 0);
    // Takes the message out of the queue, so that no later message loop on this thread ends
    // because of it.
    EXPECT_TRUE(::PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    TheModule().QuitOnLastUnlock(0);
    factory->Release();
}

// Both objects start with one reference, but only the first counts in the module. QueryInterface
// raises the second object's references to 2, so releasing dispatch returns 1.
TEST(ComModuleTest, AnObjectThatDoesNotHoldTheModuleLeavesTheLockCount) {
    ASSERT_EQ(TheModule().GetLockCount(), 0);
    auto* held = new ComObject<CProbe>();
    auto* unheld = new ComObject<CProbe, ModuleLock::kNotHeld>();
    EXPECT_EQ(TheModule().GetLockCount(), 1);
    IDispatch* dispatch = nullptr;
    ASSERT_EQ(unheld->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&dispatch)), S_OK);
    EXPECT_EQ(dispatch->Release(), 1u);
    held->Release();
    EXPECT_EQ(TheModule().GetLockCount(), 0);
    EXPECT_EQ(unheld->Release(), 0u);
    EXPECT_EQ(TheModule().GetLockCount(), 0);
}

class DispatchTest : public ::testing::Test {
protected:
    void SetUp() override {
        IClassFactory* factory = ProbeFactory();
        ASSERT_EQ(factory->CreateInstance(nullptr, IID_IDispatch, reinterpret_cast<void**>(&probe)), S_OK);
        factory->Release();
    }
    // Runs even if an assertion in SetUp failed, hence the null check.
    void TearDown() override {
        if (probe) probe->Release();
    }
    IDispatch* probe = nullptr;
};

TEST_F(DispatchTest, PropertiesByNameThroughTheTypeLibrary) {
    Variant name;
    ASSERT_EQ(CallByName(probe, L"Name", DISPATCH_PROPERTYGET, {}, name.out()), S_OK);
    ASSERT_EQ(V_VT(&name.get()), VT_BSTR);
    EXPECT_STREQ(FromBstr(V_BSTR(&name.get())), "probe");
    VARIANT text;
    V_VT(&text) = VT_BSTR;
    // The character outside ASCII checks that the text survives the conversion to a BSTR and back.
    V_BSTR(&text) = ToBstr("renamed \xe9");
    EXPECT_EQ(CallByName(probe, L"Name", DISPATCH_PROPERTYPUT, {text}, nullptr), S_OK);
    ::VariantClear(&text);
    ASSERT_EQ(CallByName(probe, L"name", DISPATCH_PROPERTYGET, {}, name.out()), S_OK);  // names ignore case
    EXPECT_STREQ(FromBstr(V_BSTR(&name.get())), "renamed \xe9");
    DISPID id = 0;
    LPOLESTR unknown[] = {const_cast<LPOLESTR>(L"NoSuchMember")};
    EXPECT_EQ(probe->GetIDsOfNames(IID_NULL, unknown, 1, LOCALE_USER_DEFAULT, &id), DISP_E_UNKNOWNNAME);
}

// Each case wraps a value in a VARIANT that only points to another one. The text "2.5" plus 1 must
// give 3.5, and the integer 2 plus 1 gives 3.0, a double as well.
TEST_F(DispatchTest, ArgumentsPassedByReferenceAsScriptsDoAreResolvedBeforeConversion) {
    struct Case {
        VARTYPE type;
        const char* text;
        long number;
        double expected;
    };
    const Case cases[] = {{VT_I4, nullptr, 2, 2.0}, {VT_BSTR, "2.5", 0, 2.5}, {VT_R8, nullptr, 0, 0.0}};
    for (const Case& c : cases) {
        VARIANT held;
        ::VariantInit(&held);
        V_VT(&held) = c.type;
        if (c.type == VT_BSTR) V_BSTR(&held) = ToBstr(c.text);
        if (c.type == VT_I4) V_I4(&held) = c.number;
        if (c.type == VT_R8) V_R8(&held) = 0.0;
        VARIANT byRef;
        V_VT(&byRef) = VT_BYREF | VT_VARIANT;
        // Only the address is stored, so held must live, and keep its BSTR, until the call
        // returns.
        V_VARIANTREF(&byRef) = &held;
        VARIANT one;
        V_VT(&one) = VT_I4;
        V_I4(&one) = 1;
        Variant sum;
        ASSERT_EQ(CallByName(probe, L"Add", DISPATCH_METHOD, {byRef, one}, sum.out()), S_OK) << c.type;
        ASSERT_EQ(V_VT(&sum.get()), VT_R8);
        EXPECT_DOUBLE_EQ(V_R8(&sum.get()), c.expected + 1) << c.type;
        ::VariantClear(&held);
    }
}

// The same failure is seen by both routes. A direct call returns the method's own HRESULT and
// leaves the text in the thread's error object; through IDispatch both arrive in the EXCEPINFO.
TEST_F(DispatchTest, AnExceptionInAMethodBecomesAnErrorWithItsText) {
    IProbe* direct = nullptr;
    ASSERT_EQ(probe->QueryInterface(IID_IProbe, reinterpret_cast<void**>(&direct)), S_OK);
    // The object says its interface sets error information, so that clients look for it.
    ISupportErrorInfo* support = nullptr;
    ASSERT_EQ(probe->QueryInterface(IID_ISupportErrorInfo, reinterpret_cast<void**>(&support)), S_OK);
    EXPECT_EQ(support->InterfaceSupportsErrorInfo(IID_IProbe), S_OK);
    EXPECT_EQ(support->InterfaceSupportsErrorInfo(IID_IConnectionPointContainer), S_FALSE);
    support->Release();
    EXPECT_EQ(direct->Fail(), E_FAIL);
    IErrorInfo* info = nullptr;
    // GetErrorInfo hands over the error object and clears it for the thread, so it can be fetched
    // once and must be released.
    ASSERT_EQ(::GetErrorInfo(0, &info), S_OK);
    Bstr description;
    info->GetDescription(description.out());
    EXPECT_STREQ(description.Text(), "The probe failed on purpose.");
    info->Release();
    direct->Release();

    // Through IDispatch the failure arrives as an exception carrying the method's result and text.
    CallFailure failure = FailingCall(probe, L"Fail");
    EXPECT_EQ(failure.result, DISP_E_EXCEPTION);
    EXPECT_EQ(failure.scode, E_FAIL);
    EXPECT_EQ(failure.text, "The probe failed on purpose.");

    VARIANT word;
    V_VT(&word) = VT_BSTR;
    V_BSTR(&word) = ToBstr("not a number");
    VARIANT one;
    V_VT(&one) = VT_I4;
    V_I4(&one) = 1;
    Variant sum;
    EXCEPINFO excep = {};
    // The method itself rejects the text, so the call's result is DISP_E_EXCEPTION and the type
    // mismatch is found in scode.
    EXPECT_EQ(CallByName(probe, L"Add", DISPATCH_METHOD, {word, one}, sum.out(), &excep), DISP_E_EXCEPTION);
    EXPECT_EQ(excep.scode, DISP_E_TYPEMISMATCH);
    ::SysFreeString(excep.bstrSource);
    ::SysFreeString(excep.bstrDescription);
    ::SysFreeString(excep.bstrHelpFile);
    ::VariantClear(&word);
}

}  // namespace
}  // namespace tv::com::testing
