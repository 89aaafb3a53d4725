/*
 * Runs the registry scripts in table order, then has the module do its own step, told by a flag
 * whether the program carries a type library resource. Registration stops at the first failure.
 * Removal goes through to the end and remembers the first failure.
 */
#include "app/win32/server_registration.h"

#include "automation/class_table.h"
#include "automation/win32/server_classes.h"

namespace {

bool CarriesTypeLibrary() {
    return ::FindResourceA(tv::com::TheModule().GetModuleInstance(), MAKEINTRESOURCEA(1), "TYPELIB") != nullptr;
}

}  // namespace

tv::com::ClassEntry* ServerClassTable() { return tv::automation::ServerClassTable(); }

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
        // Kept only while no earlier step has failed, so a later failure cannot replace the first.
        if (FAILED(hr) && SUCCEEDED(result)) result = hr;
    }
    const HRESULT hr = module.UnregisterServer(CarriesTypeLibrary());
    return SUCCEEDED(result) ? hr : result;
}
