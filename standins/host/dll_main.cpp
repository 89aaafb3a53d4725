// The stand-in host as an in-process COM server: class factory, unload check and registration
// under HKLM\Software\Classes (Wine does not merge the per-user classes into HKCR).
#include "standins/host/host_ids.h"
#include "standins/host/host_state.h"

#include <objbase.h>
#include <olectl.h>

#include <string>

using namespace standin;

namespace {

// Outstanding LockServer calls. DllCanUnloadNow keeps the module loaded until they are balanced.
LONG g_locks = 0;

// One static instance serves all clients, so AddRef and Release return constants and nothing is
// ever deleted. Holding the factory therefore does not by itself keep the module loaded;
// LockServer does.
class Factory : public IClassFactory {
public:
    STDMETHODIMP QueryInterface(REFIID riid, void** out) override {
        if (!out) return E_POINTER;
        if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IClassFactory)) {
            *out = static_cast<IClassFactory*>(this);
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return 2; }  // static object
    STDMETHODIMP_(ULONG) Release() override { return 1; }
    STDMETHODIMP CreateInstance(IUnknown* outer, REFIID riid, void** out) override {
        if (!out) return E_POINTER;
        *out = nullptr;
        // An outer object would need a separate inner IUnknown, which these objects do not have.
        if (outer) return CLASS_E_NOAGGREGATION;
        IDispatch* app = MakeApplication();
        // QueryInterface takes the client's own reference, and the Release after it gives back the
        // one held here. On success the client's reference stays; when the interface is refused,
        // none from this call is left behind.
        HRESULT hr = app->QueryInterface(riid, out);
        app->Release();
        return hr;
    }
    STDMETHODIMP LockServer(BOOL lock) override {
        if (lock) InterlockedIncrement(&g_locks);
        else InterlockedDecrement(&g_locks);
        return S_OK;
    }
};

Factory g_factory;

// A GUID in registry form has 38 characters with its braces, so both buffers have room to spare.
// The length -1 makes the conversion include the terminator.
std::string GuidText(REFGUID g) {
    wchar_t w[64];
    StringFromGUID2(g, w, 64);
    char a[64];
    WideCharToMultiByte(CP_ACP, 0, w, -1, a, sizeof a, nullptr, nullptr);
    return a;
}

// A null name sets the key's default value. Missing parent keys are created on the way, and the
// size counts the terminator, as REG_SZ data requires.
bool SetKey(const std::string& path, const char* name, const std::string& value) {
    HKEY key;
    if (RegCreateKeyExA(HKEY_LOCAL_MACHINE, path.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr) != 0)
        return false;
    LONG rc = RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                             static_cast<DWORD>(value.size() + 1));
    RegCloseKey(key);
    return rc == 0;
}

const char kClasses[] = "Software\\Classes\\";

}  // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) {
        // The handle is stored at load time because DllRegisterServer later asks for this module's
        // own file name.
        Host().SetModule(module);
        DisableThreadLibraryCalls(module);
    }
    return TRUE;
}

extern "C" HRESULT STDAPICALLTYPE DllGetClassObject(REFCLSID clsid, REFIID riid, void** out) {
    if (!out) return E_POINTER;
    *out = nullptr;
    if (!IsEqualCLSID(clsid, CLSID_ABCFlowApplication)) return CLASS_E_CLASSNOTAVAILABLE;
    return g_factory.QueryInterface(riid, out);
}

extern "C" HRESULT STDAPICALLTYPE DllCanUnloadNow() {
    // The host's windows and objects live in this module: stay loaded while any exist.
    return (g_liveObjects == 0 && g_locks == 0 && !Host().Running()) ? S_OK : S_FALSE;
}

// Registers the path the module was loaded from, so moving the file means registering it again.
// The && chain stops at the first key that fails, and keys written before that stay.
extern "C" HRESULT STDAPICALLTYPE DllRegisterServer() {
    char path[MAX_PATH];
    if (!GetModuleFileNameA(Host().Module(), path, MAX_PATH)) return SELFREG_E_CLASS;
    std::string app = GuidText(CLSID_ABCFlowApplication), control = GuidText(CLSID_HostTestControl);
    std::string clsid = std::string(kClasses) + "CLSID\\" + app;
    // The class key points to the ProgID and the ProgID key points back to the class id; lookups
    // by name depend on the second link. "Apartment" tells COM to run the objects in a
    // single-threaded apartment.
    bool ok = SetKey(clsid, nullptr, "ABC FlowCharter Application (stand-in)") &&
              SetKey(clsid + "\\InprocServer32", nullptr, path) &&
              SetKey(clsid + "\\InprocServer32", "ThreadingModel", "Apartment") &&
              SetKey(clsid + "\\ProgID", nullptr, "ABCFlow.Application") &&
              SetKey(std::string(kClasses) + "ABCFlow.Application", nullptr, "ABC FlowCharter Application") &&
              SetKey(std::string(kClasses) + "ABCFlow.Application\\CLSID", nullptr, app) &&
              // Only a name for the running object table entry of the test control.
              SetKey(std::string(kClasses) + "CLSID\\" + control, nullptr, "ABCFlow stand-in test control") &&
              SetKey(std::string(kClasses) + "ABCFlowStandin.TestControl\\CLSID", nullptr, control);
    return ok ? S_OK : SELFREG_E_CLASS;
}

// Each tree is removed with its subkeys, so the InprocServer32 and ProgID keys need no entries of
// their own. Results are ignored, so unregistering twice still succeeds.
extern "C" HRESULT STDAPICALLTYPE DllUnregisterServer() {
    std::string app = GuidText(CLSID_ABCFlowApplication), control = GuidText(CLSID_HostTestControl);
    for (const std::string& k : {std::string(kClasses) + "CLSID\\" + app, std::string(kClasses) + "CLSID\\" + control,
                                 std::string(kClasses) + "ABCFlow.Application",
                                 std::string(kClasses) + "ABCFlowStandin.TestControl"})
        RegDeleteTreeA(HKEY_LOCAL_MACHINE, k.c_str());
    return S_OK;
}
