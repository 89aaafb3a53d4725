/*
 * Starts COM and the automation module, then registers, unregisters or runs the application as the
 * command line's switch says, and shuts down in reverse order. The chosen branch supplies the exit
 * code.
 */
#include "app/win32/process_entry.h"

#include <objbase.h>

#include "app/win32/corbelin_app.h"
#include "app/server_switch.h"
#include "app/win32/server_registration.h"

int RunProcess(CCorbelinApp& app, HINSTANCE instance) {
    const char* commandLine = ::GetCommandLineA();
    const bool comStarted = SUCCEEDED(::CoInitialize(nullptr));
    tv::com::ComModule& module = tv::com::TheModule();
    module.Init(ServerClassTable(), instance);
    app.SetMainThreadId(::GetCurrentThreadId());

    int exitCode = 0;
    switch (FindServerSwitch(commandLine)) {
    case ServerSwitch::UnregServer:
        exitCode = static_cast<int>(UnregisterServerKeys());
        break;
    case ServerSwitch::RegServer:
        exitCode = static_cast<int>(RegisterServerKeys());
        break;
    case ServerSwitch::None:
        module.RegisterClassObjects(CLSCTX_LOCAL_SERVER, REGCLS_MULTIPLEUSE);
        exitCode = AfxWinMain(app, commandLine);
        module.RevokeClassObjects();
        break;
    }
    module.Term();
    // Only a successful CoInitialize may be balanced; S_FALSE, for COM already started on this
    // thread, counts as success.
    if (comStarted) ::CoUninitialize();
    return exitCode;
}
