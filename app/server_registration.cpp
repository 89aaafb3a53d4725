#include "app/server_registration.h"

#include <vector>

#include "app/logic/server_scripts.h"
#include "platform/com/variant.h"

namespace {

// The classes the process serves: the script of each and the function that makes its objects.
// The automation server adds a row for every class it implements.
struct ServedClass {
    std::uint32_t script;
    HRESULT (*create)(REFIID iid, void** out);
};
const ServedClass kServedClasses[] = {
    {0, nullptr},
};

std::vector<const ServerScript*> ServedScripts() {
    std::vector<const ServerScript*> scripts;
    for (const ServedClass& served : kServedClasses)
        if (served.create)
            if (const ServerScript* s = FindServerScript(served.script)) scripts.push_back(s);
    return scripts;
}

HRESULT Apply(const ServerScript& script, bool reg) {
    return tv::com::TheModule().UpdateRegistryFromScript(RegistryScriptText(script).c_str(), reg);
}

bool CarriesTypeLibrary() {
    HINSTANCE module = tv::com::TheModule().GetModuleInstance();
    return ::FindResourceA(module, MAKEINTRESOURCEA(1), "TYPELIB") != nullptr;
}

}  // namespace

tv::com::ClassEntry* ServerClassTable() {
    static std::vector<CLSID> ids;
    static std::vector<tv::com::ClassEntry> table;
    if (table.empty()) {
        ids.reserve(sizeof kServedClasses / sizeof kServedClasses[0]);
        for (const ServedClass& served : kServedClasses) {
            const ServerScript* script = served.create ? FindServerScript(served.script) : nullptr;
            if (!script || !script->clsid) continue;
            CLSID id;
            if (FAILED(::CLSIDFromString(tv::com::Bstr(script->clsid).get(), &id))) continue;
            ids.push_back(id);
            table.push_back({&ids.back(), served.create, 0, nullptr, 0});
        }
        table.push_back({nullptr, nullptr, 0, nullptr, 0});
    }
    return table.data();
}

HRESULT RegisterServerKeys() {
    for (std::size_t i = 0; i < kOrderedScriptCount; ++i) {
        const HRESULT hr = Apply(kServerScripts[i], true);
        if (FAILED(hr)) return hr;
    }
    for (const ServerScript* script : ServedScripts()) {
        const HRESULT hr = Apply(*script, true);
        if (FAILED(hr)) return hr;
    }
    return CarriesTypeLibrary() ? tv::com::TheModule().RegisterTypeLib() : S_OK;
}

HRESULT UnregisterServerKeys() {
    HRESULT result = S_OK;
    auto note = [&result](HRESULT hr) {
        if (FAILED(hr) && SUCCEEDED(result)) result = hr;
    };
    for (std::size_t i = 0; i < kOrderedScriptCount; ++i) note(Apply(kServerScripts[i], false));
    for (const ServerScript* script : ServedScripts()) note(Apply(*script, false));
    if (CarriesTypeLibrary()) note(tv::com::TheModule().UnRegisterTypeLib());
    return result;
}
