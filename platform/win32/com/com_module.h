// The process's COM module: its creatable classes, their class objects, registration, the type
// library, and the lock count of live objects and class-factory locks.
#pragma once

#include <windows.h>
#include <oaidl.h>

#include "platform/cstring.h"

namespace tv::com {

// One creatable (or only registered) class.
struct ClassEntry {
    const CLSID* clsid;
    // Makes a new object and gives the interface iid; null for a class that is only registered.
    HRESULT (*create)(REFIID iid, void** out);
    // Resource of type "REGISTRY" with the class's registry script; 0 for none.
    UINT scriptResource;
    // Runtime: the class object while registered with COM.
    IClassFactory* factory;
    DWORD cookie;
};

class ComModule {
public:
    // table ends with an entry whose clsid is null.
    HRESULT Init(ClassEntry* table, HINSTANCE instance);
    void Term();

    LONG Lock();
    // At zero, WM_QUIT goes to the thread given to QuitOnLastUnlock (a local server's main thread).
    LONG Unlock();
    LONG GetLockCount() const { return lockCount_; }
    void QuitOnLastUnlock(DWORD threadId) { quitThread_ = threadId; }

    // Class objects of the creatable classes, for a local server (CLSCTX_LOCAL_SERVER, REGCLS_MULTIPLEUSE).
    HRESULT RegisterClassObjects(DWORD context, DWORD flags);
    HRESULT RevokeClassObjects();
    HRESULT GetClassObject(REFCLSID clsid, REFIID iid, void** out);

    // Applies every class's script, then registers the type library embedded in the module.
    HRESULT RegisterServer(bool withTypeLib);
    HRESULT UnregisterServer(bool withTypeLib);
    // One script resource in register (true) or unregister mode; %MODULE% is the module's path in
    // double quotes, the local server's command line.
    HRESULT UpdateRegistryFromResource(UINT resource, bool reg);
    HRESULT UpdateRegistryFromScript(const char* script, bool reg);

    // Type information of an interface from the module's own type library (resource 1).
    HRESULT GetTypeInfo(REFGUID guid, ITypeInfo** info);
    HRESULT RegisterTypeLib();
    HRESULT UnRegisterTypeLib();

    HINSTANCE GetModuleInstance() const { return instance_; }
    CString GetModulePath() const;

private:
    HRESULT LoadTypeLib(ITypeLib** lib);

    ClassEntry* table_ = nullptr;
    HINSTANCE instance_ = nullptr;
    volatile LONG lockCount_ = 0;
    DWORD quitThread_ = 0;
    ITypeLib* typeLib_ = nullptr;
};

// The one module of the process.
ComModule& TheModule();

}  // namespace tv::com
