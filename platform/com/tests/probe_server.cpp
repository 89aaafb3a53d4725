// The local server of the tests' class: /RegServer and /UnregServer register or remove it; started
// by COM it serves objects until the last one is released.
#include <windows.h>
#include <objbase.h>
#include <shlwapi.h>

#include "platform/com/tests/probe.h"

int main() {
    using namespace tv::com;
    if (FAILED(::CoInitialize(nullptr))) return 1;
    ComModule& module = TheModule();
    module.Init(testing::ProbeClassTable(), ::GetModuleHandleA(nullptr));
    const char* line = ::GetCommandLineA();
    HRESULT result = S_OK;
    if (::StrStrIA(line, "/UnregServer") || ::StrStrIA(line, "-UnregServer")) {
        result = module.UnregisterServer(true);
    } else if (::StrStrIA(line, "/RegServer") || ::StrStrIA(line, "-RegServer")) {
        result = module.RegisterServer(true);
    } else {
        module.QuitOnLastUnlock(::GetCurrentThreadId());
        result = module.RegisterClassObjects(CLSCTX_LOCAL_SERVER, REGCLS_MULTIPLEUSE);
        if (SUCCEEDED(result)) {
            MSG msg;
            while (::GetMessageA(&msg, nullptr, 0, 0) > 0) ::DispatchMessageA(&msg);
        }
    }
    module.Term();
    ::CoUninitialize();
    return SUCCEEDED(result) ? 0 : static_cast<int>(result);
}
