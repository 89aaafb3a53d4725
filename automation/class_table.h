// The automation server's one source table: every class with its class id, interface, ProgID,
// registry script and creatable flag, and every member of every interface with its DISPID. The
// IDL (and so the embedded type library), the registry scripts and the contract tests are all made
// from it, so they cannot drift apart. Plain C++ only: the build runs it through a generator.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tv::automation {

enum class MemberKind { kMethod, kGet, kPut, kGetPut };

// One member of an interface, in interface order.
struct MemberInfo {
    const char* name;
    std::int32_t memid;
    MemberKind kind;
    // A property's value type; null for a method.
    const char* type;
    // The parameters as "TYPE name, ...": a method's arguments, the last one marked "out" when it
    // is the method's result; a property's index arguments before its value.
    const char* params;
};

// One class registered by the server.
struct ClassInfo {
    const char* coclass;
    // The implementing class; null for the classes that are only registered.
    const char* implClass;
    // The default dual interface; null for the classes that are only registered.
    const char* interfaceName;
    const char* clsid;
    const char* iid;
    // The version-independent ProgID; the versioned one adds ".1".
    const char* progId;
    // Resource number of the class's registry script.
    std::uint32_t script;
    // Made by a class object registered with COM.
    bool creatable;
    // The version-independent ProgID names the class id too, not only its CurVer.
    bool progIdHasClsid;
    // The class id names itself as AppID instead of the server's application id.
    bool ownAppId;
    std::span<const MemberInfo> members;
};

// The event interfaces of the Application class.
struct EventInterfaceInfo {
    const char* dualName;
    const char* dualIid;
    const char* dualHelp;
    const char* dispName;
    const char* dispIid;
    const char* dispHelp;
    MemberInfo method;
};

struct LibraryInfo {
    const char* name;
    const char* libid;
    const char* help;
    int major;
    int minor;
    std::uint32_t lcid;
    // The product name that starts every help string.
    const char* product;
    // The server's application id with its name, and the executable key that names it.
    const char* appId;
    const char* appIdName;
    const char* exeKey;
    std::uint32_t appIdScript;
};

const LibraryInfo& Library();
// The 31 classes of the type library in their order there, then the 10 classes that are only
// registered.
std::span<const ClassInfo> Classes();
const EventInterfaceInfo& Events();
// Every registry script (the application id first) in the order /RegServer applies them.
std::span<const std::uint32_t> ScriptOrder();

// The class of that coclass name, or null.
const ClassInfo* FindClass(std::string_view coclass);
const ClassInfo* FindClassByInterface(std::string_view interfaceName);
const MemberInfo* FindMember(const ClassInfo& info, std::string_view name);

// One parameter of a member, split from MemberInfo::params.
struct ParamInfo {
    std::string type;
    std::string name;
    bool out = false;
};
std::vector<ParamInfo> ParseParams(const char* params);

// A GUID's fields, as the GUID structure has them.
struct GuidFields {
    std::uint32_t data1 = 0;
    std::uint16_t data2 = 0;
    std::uint16_t data3 = 0;
    std::uint8_t data4[8] = {};
};
// A GUID text "XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX" (no braces); false for a malformed text.
bool ParseGuid(const char* text, GuidFields& guid);

}  // namespace tv::automation
