// The registry keys of the automation server: one script per class, applied in a fixed order by
// "/RegServer" and "/UnregServer". Each script is made from its row of the table below.
#pragma once

#include <cstdint>
#include <string>

// The application id, {F8E23152-18B0-11D1-9B0B-00A024B9DAF5}.
extern const char* const kServerAppId;

enum ServerScriptForm : std::uint32_t {
    // Script 100: the application id under "AppID" and the key "TALLYV.EXE" naming it.
    ScriptAppId = 1u << 0,
    // Names its own class id as "AppID" instead of the application id.
    ScriptOwnAppId = 1u << 1,
    // The version-independent ProgID has a "CLSID" subkey too.
    ScriptProgIdClsid = 1u << 2,
    // Applied only with the classes the module serves, not in the ordered list.
    ScriptModuleOnly = 1u << 3,
};

struct ServerScript {
    std::uint32_t number;   // the script's number (its resource number)
    const char* className;  // "Application"
    const char* clsid;      // "{597E95EB-22E3-11D1-8272-000000000000}"
    const char* progId;     // version-independent ProgID; the versioned one adds ".1"
    std::uint32_t form;
};

// Every script: the 41 of the ordered list in their order, then those only the module applies.
extern const ServerScript kServerScripts[];
extern const std::size_t kServerScriptCount;
// The number of scripts in the ordered list.
constexpr std::size_t kOrderedScriptCount = 41;

// The script of that number, or null.
const ServerScript* FindServerScript(std::uint32_t number);

// The script's text in the registry-script language of the COM layer (platform/com/registrar.h),
// with "%MODULE%" for the program's path.
std::string RegistryScriptText(const ServerScript& script);
