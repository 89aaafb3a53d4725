// The stand-in's application object: one instance that outlives a probe, in the running object
// table while it lives, strict about the calls it is given, and reachable from another process.
#include <cstdio>
#include <string>

#include <gtest/gtest.h>

#include "platform/testing/temp_folder.h"
#include "standins/host/tests/standin_fixture.h"

using standin_test::Invoke;
using standin_test::StandinTest;

namespace {

const CLSID kHostClass = {0xB9513B80, 0xECC8, 0x101A, {0x9D, 0xC4, 0x00, 0x00, 0xC0, 0xB5, 0x8E, 0x81}};

HRESULT Put(IDispatch* d, DISPID id, VARIANT value, bool named = true) {
    DISPID put = DISPID_PROPERTYPUT;
    DISPPARAMS p = {&value, named ? &put : nullptr, 1, named ? 1u : 0u};
    HRESULT hr = d->Invoke(id, IID_NULL, 0, DISPATCH_PROPERTYPUT, &p, nullptr, nullptr, nullptr);
    VariantClear(&value);
    return hr;
}

VARIANT Bool(bool b) {
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_BOOL;
    v.boolVal = b ? VARIANT_TRUE : VARIANT_FALSE;
    return v;
}

VARIANT Long(long x) {
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_I4;
    v.lVal = x;
    return v;
}

}  // namespace

class AppObjectTest : public StandinTest {};

TEST_F(AppObjectTest, OneApplicationSurvivesAProbeAndIsInTheRunningObjectTable) {
    HWND main = reinterpret_cast<HWND>(static_cast<INT_PTR>(Invoke(App(), 33, DISPATCH_PROPERTYGET).lVal));
    ASSERT_TRUE(IsWindow(main));
    // A create-and-release probe, as the program makes it before it starts.
    IUnknown* probe = nullptr;
    ASSERT_EQ(CoCreateInstance(kHostClass, nullptr, CLSCTX_LOCAL_SERVER | CLSCTX_INPROC_SERVER, IID_IUnknown,
                               reinterpret_cast<void**>(&probe)),
              S_OK);
    IUnknown* mine = nullptr;
    App()->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&mine));
    EXPECT_EQ(probe, mine);
    probe->Release();
    mine->Release();
    EXPECT_TRUE(IsWindow(main));

    IUnknown* running = nullptr;
    ASSERT_EQ(GetActiveObject(kHostClass, nullptr, &running), S_OK);
    running->Release();
    HMODULE dll = GetModuleHandleA("abcflow.dll");
    ASSERT_NE(dll, nullptr);
    auto canUnload = reinterpret_cast<HRESULT(STDAPICALLTYPE*)()>(GetProcAddress(dll, "DllCanUnloadNow"));
    ASSERT_NE(canUnload, nullptr);
    EXPECT_EQ(canUnload(), S_FALSE);

    Invoke(App(), 72);  // Quit: windows and table entry go
    EXPECT_FALSE(IsWindow(main));
    running = nullptr;
    EXPECT_NE(GetActiveObject(kHostClass, nullptr, &running), S_OK);
    if (running) running->Release();
    EXPECT_EQ(canUnload(), S_FALSE);  // this test still holds objects
}

TEST_F(AppObjectTest, CallsAreCheckedAsTheContractHasThem) {
    // SetBusy (11) is a put of a BOOL.
    EXPECT_EQ(Put(App(), 11, Bool(true)), S_OK);
    EXPECT_EQ(Put(App(), 11, Bool(true), false), DISP_E_PARAMNOTFOUND);  // no named DISPID_PROPERTYPUT
    EXPECT_EQ(Put(App(), 11, Long(1)), DISP_E_TYPEMISMATCH);             // an I4 where a BOOL belongs
    HRESULT hr = S_OK;
    Invoke(App(), 11, DISPATCH_PROPERTYGET, &hr);
    EXPECT_EQ(hr, DISP_E_MEMBERNOTFOUND);  // a put-only member
    Invoke(App(), 1, DISPATCH_METHOD, &hr);
    EXPECT_EQ(hr, DISP_E_MEMBERNOTFOUND);  // a get called as a method
    Invoke(App(), 66, DISPATCH_METHOD, &hr);
    EXPECT_EQ(hr, DISP_E_BADPARAMCOUNT);
    // "_UnRegAll" is the one name the application answers.
    LPOLESTR names[] = {const_cast<LPOLESTR>(L"_UnRegAll")};
    DISPID id = 0;
    EXPECT_EQ(App()->GetIDsOfNames(IID_NULL, names, 1, 0x0800, &id), S_OK);
    EXPECT_NE(id, DISPID_UNKNOWN);
}

TEST_F(AppObjectTest, EachMemberAnswersItsOwnCallKindsOnly) {
    using namespace standin_test;
    ExpectMemberKinds(App(), "Application",
                      {{1, kGet}, {3, kGet}, {14, kGet | kPut}, {24, kGet}, {28, kGet | kPut}, {10, kPut},
                       {32, kPut}, {4, kPut}, {6, kGet}, {11, kPut}, {25, kPut}, {31, kPut}, {22, kGet},
                       {33, kGet}, {52, kMethod}, {59, kMethod}, {84, kMethod}, {85, kMethod}, {62, kMethod},
                       {64, kMethod}, {66, kMethod}, {67, kMethod}, {69, kMethod}, {72, kMethod}, {73, kMethod},
                       {79, kMethod}, {1000, kGet | kMethod}, {2, 0}, {200, 0}});
}

TEST_F(AppObjectTest, ScriptInAnotherProcessDrivesTheTestControl) {
    Host().Call("NewChart");
    TempFolder folder;
    const std::string script = folder.Path("standin-control.vbs");
    const std::string output = folder.Path("standin-control.txt");
    FILE* f = std::fopen(script.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fputs("On Error Resume Next\r\n"
               "Set tc = GetObject(\"C:\\ABCFlowStandin.TestControl\")\r\n"
               "If Err.Number <> 0 Then\r\n"
               "  WScript.Echo \"no object \" & Err.Number\r\n"
               "  WScript.Quit 2\r\n"
               "End If\r\n"
               "id = tc.AddShape(\"Process\", \"FromScript\", 1, 1, 2, 2)\r\n"
               "WScript.Echo \"shape \" & id & \" \" & tc.ActiveChart\r\n"
               "WScript.Echo \"done\"\r\n",
               f);
    std::fclose(f);
    SECURITY_ATTRIBUTES sa = {sizeof sa, nullptr, TRUE};
    HANDLE out = CreateFileA(output.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &sa, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(out, INVALID_HANDLE_VALUE);
    STARTUPINFOA si = {};
    si.cb = sizeof si;
    si.dwFlags = STARTF_USESTDHANDLES;
    si.hStdOutput = si.hStdError = out;
    PROCESS_INFORMATION pi = {};
    std::string cmd = "cscript.exe //nologo \"" + script + "\"";
    ASSERT_TRUE(CreateProcessA(nullptr, &cmd[0], nullptr, nullptr, TRUE, 0, nullptr, nullptr, &si, &pi));
    CloseHandle(out);
    // The script's calls arrive as messages on this thread: pump them until it ends.
    DWORD deadline = GetTickCount() + 60000;
    while (MsgWaitForMultipleObjects(1, &pi.hProcess, FALSE, 200, QS_ALLINPUT) != WAIT_OBJECT_0 &&
           GetTickCount() < deadline) {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
    }
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    char buf[512] = "";
    f = std::fopen(output.c_str(), "rb");
    ASSERT_NE(f, nullptr);
    size_t n = std::fread(buf, 1, sizeof buf - 1, f);
    std::fclose(f);
    std::string text(buf, n);
    EXPECT_NE(text.find("shape 1 Chart1"), std::string::npos) << text;
    EXPECT_NE(text.find("done"), std::string::npos) << text;
    EXPECT_EQ(Host().Str("Objects"), "1");
}

TEST_F(AppObjectTest, ARefusedCloseLeavesTheChartOpenOnce) {
    VARIANT made = Invoke(App(), 67);  // NewChart
    ASSERT_EQ(made.vt, VT_DISPATCH);
    IDispatch* chart = made.pdispVal;
    Host().Call("FailNext", {"Close"});
    Invoke(chart, 64);  // Close
    EXPECT_EQ(Host().Long("ChartCount"), 1);
    VARIANT valid = Invoke(chart, 54, DISPATCH_PROPERTYGET);
    EXPECT_EQ(valid.vt, VT_BOOL);
    EXPECT_NE(valid.boolVal, VARIANT_FALSE);
    EXPECT_TRUE(Host().LogHas("EventLog", "Close refused"));
    Invoke(chart, 64);
    EXPECT_EQ(Host().Long("ChartCount"), 0);
    VariantClear(&made);
}

// As the real host: a locked chart is not drawn, whatever changes; its unlock draws it once.
TEST_F(AppObjectTest, ALockedChartIsDrawnOnlyWhenUnlocked) {
    VARIANT made = Invoke(App(), 67);  // NewChart
    ASSERT_EQ(made.vt, VT_DISPATCH);
    IDispatch* chart = made.pdispVal;
    HWND window = reinterpret_cast<HWND>(static_cast<INT_PTR>(Invoke(chart, 56, DISPATCH_PROPERTYGET).lVal));
    ASSERT_TRUE(IsWindow(window));
    ASSERT_EQ(Put(App(), 31, Bool(true)), S_OK);  // Visible: a hidden window is never drawn at all
    ASSERT_TRUE(IsWindowVisible(window));
    const long shape = Host().Long("AddShape", {"Process", "Before", 1.0, 1.0, 2.0, 2.0});
    ValidateRect(window, nullptr);
    ASSERT_EQ(Put(chart, 31, Bool(true)), S_OK);  // SetLocked
    // Changes of every kind: a new shape, a text, a selection.
    Host().Long("AddShape", {"Process", "While locked", 3.0, 1.0, 4.0, 2.0});
    Host().Call("SetText", {shape, "Changed"});
    Host().Call("SelectObject", {shape, true});
    EXPECT_FALSE(GetUpdateRect(window, nullptr, FALSE));
    ASSERT_EQ(Put(chart, 31, Bool(false)), S_OK);
    EXPECT_TRUE(GetUpdateRect(window, nullptr, FALSE));
    // Unlocked, a change draws at once again.
    ValidateRect(window, nullptr);
    Host().Call("SetText", {shape, "Again"});
    EXPECT_TRUE(GetUpdateRect(window, nullptr, FALSE));
    Invoke(chart, 64);  // Close
    Put(App(), 31, Bool(false));
    VariantClear(&made);
}
