/*
 * Runs one process-wide module over a caller-supplied class table: it publishes class objects to
 * COM, creates factories on request, writes and removes registry entries, and serves the embedded
 * type library. Init must come first, since RegisterClassObjects and RegisterServer return
 * E_UNEXPECTED without a table. The table is also working storage: RegisterClassObjects stores a
 * factory and cookie in each creatable entry, and RevokeClassObjects clears them again. The type
 * library is loaded on first demand and kept until Term. Objects and LockServer share one lock
 * count, whose fall to zero can end a server's message loop.
 */
#include "platform/win32/com/com_module.h"

#include <cstdio>
#include <new>
#include <string>

#include "platform/win32/com/class_factory.h"
#include "platform/win32/com/registrar.h"
#include "platform/win32/com/variant.h"

namespace tv::com {

ComModule& TheModule() {
    static ComModule module;
    return module;
}

HRESULT ComModule::Init(ClassEntry* table, HINSTANCE instance) {
    table_ = table;
    // A null instance stands for the executable of the process, whose path and resources are then
    // used.
    instance_ = instance ? instance : ::GetModuleHandleA(nullptr);
    return S_OK;
}

void ComModule::Term() {
    // Revoking walks table_, so it has to run before the pointer is cleared.
    RevokeClassObjects();
    if (typeLib_) {
        typeLib_->Release();
        typeLib_ = nullptr;
    }
    table_ = nullptr;
}

LONG ComModule::Lock() { return ::InterlockedIncrement(&lockCount_); }

LONG ComModule::Unlock() {
    LONG count = ::InterlockedDecrement(&lockCount_);
    // Testing the value returned by the decrement lets just the caller that took the count to zero
    // post WM_QUIT, even when threads unlock together.
    if (count == 0 && quitThread_) ::PostThreadMessageA(quitThread_, WM_QUIT, 0, 0);
    return count;
}

// On failure the entries registered earlier in the loop stay registered; RevokeClassObjects takes
// them back.
HRESULT ComModule::RegisterClassObjects(DWORD context, DWORD flags) {
    if (!table_) return E_UNEXPECTED;
    for (ClassEntry* e = table_; e->clsid; ++e) {
        // Skipping entries that already have a factory lets a repeated call go on without
        // registering a class twice.
        if (!e->create || e->factory) continue;
        e->factory = new (std::nothrow) ClassFactory(e->create);
        if (!e->factory) return E_OUTOFMEMORY;
        HRESULT hr = ::CoRegisterClassObject(*e->clsid, e->factory, context, flags, &e->cookie);
        if (FAILED(hr)) {
            e->factory->Release();
            e->factory = nullptr;
            return hr;
        }
    }
    return S_OK;
}

HRESULT ComModule::RevokeClassObjects() {
    if (!table_) return S_OK;
    for (ClassEntry* e = table_; e->clsid; ++e) {
        if (!e->factory) continue;
        if (e->cookie) ::CoRevokeClassObject(e->cookie);
        e->cookie = 0;
        // This gives up the table's own reference from construction; a client may still hold
        // others, so the factory can outlive its entry.
        e->factory->Release();
        e->factory = nullptr;
    }
    return S_OK;
}

HRESULT ComModule::GetClassObject(REFCLSID clsid, REFIID iid, void** out) {
    if (!out) return E_POINTER;
    *out = nullptr;
    if (!table_) return CLASS_E_CLASSNOTAVAILABLE;
    for (ClassEntry* e = table_; e->clsid; ++e) {
        if (!::IsEqualCLSID(*e->clsid, clsid) || !e->create) continue;
        ClassFactory* factory = new (std::nothrow) ClassFactory(e->create);
        if (!factory) return E_OUTOFMEMORY;
        HRESULT hr = factory->QueryInterface(iid, out);
        // The new factory starts at one reference and a successful query makes two; this release
        // leaves the caller's one, or deletes the factory when the interface was refused.
        factory->Release();
        return hr;
    }
    return CLASS_E_CLASSNOTAVAILABLE;
}

CString ComModule::GetModulePath() const {
    char path[MAX_PATH * 2] = {};
    DWORD length = ::GetModuleFileNameA(instance_, path, sizeof path);
    return CString(path, static_cast<int>(length));
}

HRESULT ComModule::UpdateRegistryFromScript(const char* script, bool reg) {
    // Quoted: a command line under a folder with spaces ("C:\Program Files\...") would otherwise
    // be tried as "C:\Program.exe" first.
    return ApplyRegistryScript(script, reg, {{"MODULE", "\"" + GetModulePath().str() + "\""}});
}

HRESULT ComModule::UpdateRegistryFromResource(UINT resource, bool reg) {
    HRSRC found = ::FindResourceA(instance_, MAKEINTRESOURCEA(resource), "REGISTRY");
    if (!found) return HRESULT_FROM_WIN32(ERROR_RESOURCE_NAME_NOT_FOUND);
    HGLOBAL loaded = ::LoadResource(instance_, found);
    const char* data = loaded ? static_cast<const char*>(::LockResource(loaded)) : nullptr;
    if (!data) return E_FAIL;
    // Resource data carries no terminator.
    std::string script(data, ::SizeofResource(instance_, found));
    return UpdateRegistryFromScript(script.c_str(), reg);
}

HRESULT ComModule::RegisterServer(bool withTypeLib) {
    if (!table_) return E_UNEXPECTED;
    for (ClassEntry* e = table_; e->clsid; ++e) {
        if (!e->scriptResource) continue;
        HRESULT hr = UpdateRegistryFromResource(e->scriptResource, true);
        if (FAILED(hr)) return hr;
    }
    return withTypeLib ? RegisterTypeLib() : S_OK;
}

HRESULT ComModule::UnregisterServer(bool withTypeLib) {
    if (!table_) return E_UNEXPECTED;
    HRESULT result = S_OK;
    for (ClassEntry* e = table_; e->clsid; ++e) {
        if (!e->scriptResource) continue;
        HRESULT hr = UpdateRegistryFromResource(e->scriptResource, false);
        // The first failure is kept and the loop goes on, so one bad script does not leave the
        // remaining classes registered.
        if (FAILED(hr) && SUCCEEDED(result)) result = hr;
    }
    if (withTypeLib) {
        HRESULT hr = UnRegisterTypeLib();
        if (FAILED(hr) && SUCCEEDED(result)) result = hr;
    }
    return result;
}

HRESULT ComModule::LoadTypeLib(ITypeLib** lib) {
    if (!typeLib_) {
        Bstr path(GetModulePath());
        // REGKIND_NONE loads without registering; the reference goes into typeLib_ and later calls
        // reuse it.
        HRESULT hr = ::LoadTypeLibEx(path.get(), REGKIND_NONE, &typeLib_);
        if (FAILED(hr)) return hr;
    }
    // The cache keeps its own reference until Term; this one is the caller's to release.
    typeLib_->AddRef();
    *lib = typeLib_;
    return S_OK;
}

HRESULT ComModule::GetTypeInfo(REFGUID guid, ITypeInfo** info) {
    if (!info) return E_POINTER;
    *info = nullptr;
    ITypeLib* lib = nullptr;
    HRESULT hr = LoadTypeLib(&lib);
    if (FAILED(hr)) return hr;
    hr = lib->GetTypeInfoOfGuid(guid, info);
    lib->Release();
    return hr;
}

namespace {

// "TypeLib\{guid}\1.0": the key of one version of a type library.
std::string TypeLibVersionKey(const TLIBATTR& attr) {
    wchar_t guid[64] = {};
    ::StringFromGUID2(attr.guid, guid, 64);
    char text[128] = {};
    // Version numbers are written in hexadecimal, as in the registry keys of type libraries:
    // version 1.10 gives "1.a".
    std::snprintf(text, sizeof text, "TypeLib\\%ls\\%x.%x", guid, attr.wMajorVerNum, attr.wMinorVerNum);
    return text;
}

// A library of a locale of its own is also named under the neutral locale: Wine's marshaler of
// dispatch interfaces looks for the library only there, so a client's event sink could not connect.
void RegisterNeutralLocale(ITypeLib* lib, const CString& path, bool reg) {
    TLIBATTR* attr = nullptr;
    if (FAILED(lib->GetLibAttr(&attr))) return;
    // For example, a library 1.0 with lcid 0x409 gets an extra "1.0\0\win32" key holding the path;
    // with lcid 0 the normal registration is already the neutral one.
    if (attr->lcid != 0) {
        const std::string neutral = TypeLibVersionKey(*attr) + "\\0";
        if (reg) {
            HKEY key = nullptr;
            if (::RegCreateKeyExA(HKEY_CLASSES_ROOT, (neutral + "\\win32").c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &key,
                                  nullptr) == ERROR_SUCCESS) {
                ::RegSetValueExA(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(path.c_str()),
                                 static_cast<DWORD>(path.GetLength() + 1));
                ::RegCloseKey(key);
            }
        } else {
            ::RegDeleteTreeA(HKEY_CLASSES_ROOT, neutral.c_str());
        }
    }
    lib->ReleaseTLibAttr(attr);
}

}  // namespace

HRESULT ComModule::RegisterTypeLib() {
    ITypeLib* lib = nullptr;
    HRESULT hr = LoadTypeLib(&lib);
    if (FAILED(hr)) return hr;
    Bstr path(GetModulePath());
    hr = ::RegisterTypeLib(lib, path.get(), nullptr);
    if (SUCCEEDED(hr)) RegisterNeutralLocale(lib, GetModulePath(), true);
    lib->Release();
    return hr;
}

HRESULT ComModule::UnRegisterTypeLib() {
    ITypeLib* lib = nullptr;
    HRESULT hr = LoadTypeLib(&lib);
    if (FAILED(hr)) return hr;
    // The path is used just for registering, so an empty one serves here.
    RegisterNeutralLocale(lib, CString(), false);
    TLIBATTR* attr = nullptr;
    hr = lib->GetLibAttr(&attr);
    if (SUCCEEDED(hr)) {
        hr = ::UnRegisterTypeLib(attr->guid, attr->wMajorVerNum, attr->wMinorVerNum, attr->lcid, attr->syskind);
        lib->ReleaseTLibAttr(attr);
    }
    lib->Release();
    return hr;
}

}  // namespace tv::com
