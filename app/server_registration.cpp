/*
 * Turns the served classes into the module's class table and runs the registry scripts in both
 * directions. A coclass name leads to its class row, which gives the class id and the script. Both
 * key functions work through the ordered list first, then leave the served classes and the type
 * library to the module.
 */
#include "app/server_registration.h"

#include <string>
#include <vector>

#include "automation/class_table.h"
#include "platform/com/variant.h"

namespace {

using tv::automation::ClassInfo;

// The classes whose objects the process makes, by coclass, each with the function that makes
// them. The automation server adds a row for every creatable class it implements.
struct ServedClass {
    const char* coclass;
    HRESULT (*create)(REFIID iid, void** out);
};
// The row of nulls names no class and is skipped when the table is built.
const ServedClass kServedClasses[] = {
    {nullptr, nullptr},
};

bool CarriesTypeLibrary() {
    return ::FindResourceA(tv::com::TheModule().GetModuleInstance(), MAKEINTRESOURCEA(1), "TYPELIB") != nullptr;
}

}  // namespace

tv::com::ClassEntry* ServerClassTable() {
    static std::vector<CLSID> ids;
    static std::vector<tv::com::ClassEntry> table;
    // The end entry is pushed even when no class is served, so the table is built once and later
    // calls return the same pointer.
    if (table.empty()) {
        // Table entries point into ids, so its storage must not move; a row adds at most one id,
        // so this room is enough.
        ids.reserve(sizeof kServedClasses / sizeof kServedClasses[0]);
        for (const ServedClass& served : kServedClasses) {
            const ClassInfo* info = served.coclass ? tv::automation::FindClass(served.coclass) : nullptr;
            if (!info || !info->creatable || !served.create) continue;
            CLSID id;
            const std::string braced = std::string("{") + info->clsid + "}";
            if (FAILED(::CLSIDFromString(tv::com::Bstr(braced.c_str()).get(), &id))) continue;
            ids.push_back(id);
            table.push_back({&ids.back(), served.create, info->script, nullptr, 0});
        }
        table.push_back({nullptr, nullptr, 0, nullptr, 0});
    }
    return table.data();
}

HRESULT RegisterServerKeys() {
    tv::com::ComModule& module = tv::com::TheModule();
    for (std::uint32_t script : tv::automation::ScriptOrder()) {
        const HRESULT hr = module.UpdateRegistryFromResource(script, true);
        if (FAILED(hr)) return hr;
    }
    // The served classes' scripts once more, then the type library.
    return module.RegisterServer(CarriesTypeLibrary());
}

HRESULT UnregisterServerKeys() {
    tv::com::ComModule& module = tv::com::TheModule();
    HRESULT result = S_OK;
    for (std::uint32_t script : tv::automation::ScriptOrder()) {
        const HRESULT hr = module.UpdateRegistryFromResource(script, false);
        // A later failure doesn't replace the first one.
        if (FAILED(hr) && SUCCEEDED(result)) result = hr;
    }
    const HRESULT hr = module.UnregisterServer(CarriesTypeLibrary());
    return SUCCEEDED(result) ? hr : result;
}
