/*
 * Supplies what the automation tests share: a session that logs requests, argument values that own
 * their contents, and calls by name. Call looks up the member's DISPID, packs the Arg list,
 * invokes through IDispatch and gathers value, status and error text in a CallResult. A global
 * GoogleTest environment starts OLE and installs the recorder from Boxes before the tests run, so
 * message boxes are captured.
 */
#include "automation/win32/tests/automation_test_support.h"

#include <gtest/gtest.h>

#include <optional>

#include "automation/win32/server_classes.h"
#include "platform/services/app_services.h"

namespace tv::automation::testing {

bool TestSession::ExportChartData(DBChart& chart, const char* fileName, std::int32_t fileType, CString& error) {
    // Logged before the outcome is decided, so a failing export is recorded too, in the form
    // Export(path,file,2).
    calls.push_back(std::string("Export(") + chart.GetPath().c_str() + "," + fileName + "," + std::to_string(fileType) + ")");
    if (!exchangeBox.empty()) exchangeBoxAnswer = tv::Services().AppMessageBox(exchangeBox.c_str(), exchangeBoxFlags, nullptr);
    if (!exchangeSucceeds) error = "The workbook could not be written.";
    return exchangeSucceeds;
}

bool TestSession::ImportChartData(DBChart& chart, const char* fileName, std::int32_t fileType, CString& error) {
    calls.push_back(std::string("Import(") + chart.GetPath().c_str() + "," + fileName + "," + std::to_string(fileType) + ")");
    if (!exchangeSucceeds) error = "The workbook could not be read.";
    return exchangeSucceeds;
}

Arg::Arg(long x) {
    ::VariantInit(&v);
    V_VT(&v) = VT_I4;
    V_I4(&v) = x;
}

Arg::Arg(short x) {
    ::VariantInit(&v);
    V_VT(&v) = VT_I2;
    V_I2(&v) = x;
}

Arg::Arg(double x) {
    ::VariantInit(&v);
    V_VT(&v) = VT_R8;
    V_R8(&v) = x;
}

Arg::Arg(const char* text) {
    ::VariantInit(&v);
    V_VT(&v) = VT_BSTR;
    V_BSTR(&v) = tv::com::ToBstr(text);
}

Arg::Arg(IDispatch* object) {
    ::VariantInit(&v);
    V_VT(&v) = VT_DISPATCH;
    V_DISPATCH(&v) = object;
    // The destructor's VariantClear releases the object, so the Arg needs a reference of its own.
    if (object) object->AddRef();
}

// Building an argument list copies its Args. A by-reference Arg gets a new held VARIANT and points
// at that one; sharing the pointer would make both destructors delete it.
Arg::Arg(const Arg& other) {
    ::VariantInit(&v);
    if (other.held) {
        held = new VARIANT;
        ::VariantInit(held);
        ::VariantCopy(held, other.held);
        V_VT(&v) = VT_BYREF | VT_VARIANT;
        V_VARIANTREF(&v) = held;
    } else {
        ::VariantCopy(&v, const_cast<VARIANT*>(&other.v));
    }
}

Arg::~Arg() {
    // A by-reference v owns nothing, so the VARIANT it points to is cleared and deleted instead.
    if (held) {
        ::VariantClear(held);
        delete held;
    } else {
        ::VariantClear(&v);
    }
}

Arg Arg::ByRef(const Arg& value) {
    // Starts from a plain number, which owns nothing, so v can be overwritten without being
    // cleared.
    Arg ref(0L);
    ref.held = new VARIANT;
    ::VariantInit(ref.held);
    ::VariantCopy(ref.held, const_cast<VARIANT*>(&value.v));
    V_VT(&ref.v) = VT_BYREF | VT_VARIANT;
    V_VARIANTREF(&ref.v) = ref.held;
    return ref;
}

// Converts into a separate VARIANT, leaving the result's own type intact. The marker text tells a
// failed conversion from an empty string.
std::string CallResult::Text() const {
    tv::com::Variant text;
    if (FAILED(::VariantChangeType(&text.get(), const_cast<VARIANT*>(&value()), 0, VT_BSTR))) return "<no text>";
    return tv::com::FromBstr(V_BSTR(&text.get())).str();
}

long CallResult::Long() const {
    long n = 0;
    return SUCCEEDED(tv::com::ArgumentToLong(value(), n)) ? n : -99999;
}

IDispatch* CallResult::Object() const {
    return V_VT(&value()) == VT_DISPATCH ? V_DISPATCH(&value()) : nullptr;
}

// With no object, hr keeps its initial E_FAIL; with an unknown name it holds the lookup's failure,
// and nothing is invoked.
CallResult Call(IDispatch* object, const char* name, WORD kind, const std::vector<Arg>& args) {
    CallResult result;
    if (!object) {
        result.error = "no object";
        return result;
    }
    DISPID id = 0;
    tv::com::Bstr wide(name);
    result.hr = tv::com::MemberId(object, wide.get(), LOCALE_USER_DEFAULT, id);
    if (FAILED(result.hr)) return result;
    tv::com::DispatchArguments arguments;
    for (const Arg& arg : args) {
        if (arg.held) {
            // The callee gets the address of the held VARIANT, so what it writes there lands in
            // this list's Arg.
            arguments.AddByRef(VT_VARIANT, arg.held);
        } else {
            arguments.AddVariant(arg.v);
        }
    }
    // Zeroed so that the three strings freed below are null, which SysFreeString accepts, when the
    // call raises no exception.
    EXCEPINFO excep = {};
    // A property put has no result, so it passes null in place of one.
    result.hr = tv::com::InvokeMember(object, id, kind, arguments, LOCALE_USER_DEFAULT,
                                      kind == DISPATCH_PROPERTYPUT ? nullptr : result.held->out(), &excep);
    if (result.hr == DISP_E_EXCEPTION) {
        result.scode = excep.scode;
        result.error = tv::com::FromBstr(excep.bstrDescription).str();
    }
    ::SysFreeString(excep.bstrSource);
    ::SysFreeString(excep.bstrDescription);
    ::SysFreeString(excep.bstrHelpFile);
    return result;
}

STDMETHODIMP FakeHostObject::Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS*, VARIANT* result, EXCEPINFO*, UINT*) {
    constexpr DISPID kSymbolId = 38;  // the host object's stored number
    if (id != kSymbolId || !result) return DISP_E_MEMBERNOTFOUND;
    V_VT(result) = VT_I4;
    V_I4(result) = symbolId_;
    return S_OK;
}

std::string LastErrorText() {
    IErrorInfo* info = nullptr;
    // GetErrorInfo also clears the thread's error object, so a second call in a row finds nothing.
    if (::GetErrorInfo(0, &info) != S_OK || !info) return std::string();
    tv::com::Bstr description;
    info->GetDescription(description.out());
    info->Release();
    return description.Text().str();
}

GUID GuidOf(const char* text) {
    GUID guid = {};
    GuidOfText(text, guid);
    return guid;
}

RecordingServices& Boxes() {
    static RecordingServices services;
    return services;
}

namespace {

// COM for the whole test program; the program's message boxes recorded, not shown.
class AutomationEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        ASSERT_EQ(::OleInitialize(nullptr), S_OK);
        installed.emplace(Boxes());
    }
    void TearDown() override {
        // Undoes SetUp in reverse: the real services return before OLE shuts down.
        installed.reset();
        ::OleUninitialize();
    }

private:
    std::optional<tv::ScopedSeam<AppServices>> installed;
};

// Registers during static initialization, ahead of RUN_ALL_TESTS. GoogleTest owns the environment
// and deletes it.
const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new AutomationEnvironment);

}  // namespace

}  // namespace tv::automation::testing
