/*
 * Runs the process of a COM server executable from start to exit code. The module gets its class
 * table before any other use and is ended before COM closes. The command line then decides between
 * changing the registration and serving clients from a message loop.
 */
#include "platform/win32/com/local_server.h"

#include <objbase.h>
#include <shlwapi.h>

namespace tv::com {

int ServeLocalServer(ClassEntry* table, HRESULT (*registration)(bool reg)) {
    if (FAILED(::CoInitialize(nullptr))) return 1;
    ComModule& module = TheModule();
    module.Init(table, ::GetModuleHandleA(nullptr));
    const char* line = ::GetCommandLineA();
    HRESULT result = S_OK;
    if (::StrStrIA(line, "/UnregServer") || ::StrStrIA(line, "-UnregServer")) {
        result = registration(false);
    } else if (::StrStrIA(line, "/RegServer") || ::StrStrIA(line, "-RegServer")) {
        result = registration(true);
    } else {
        // The last unlock posts WM_QUIT to this thread, which ends the message loop below.
        module.QuitOnLastUnlock(::GetCurrentThreadId());
        result = module.RegisterClassObjects(CLSCTX_LOCAL_SERVER, REGCLS_MULTIPLEUSE);
        if (SUCCEEDED(result)) {
            MSG msg;
            while (::GetMessageA(&msg, nullptr, 0, 0) > 0) ::DispatchMessageA(&msg);
        }
        module.RevokeClassObjects();
    }
    module.Term();
    ::CoUninitialize();
    return SUCCEEDED(result) ? 0 : static_cast<int>(result);
}

}  // namespace tv::com
