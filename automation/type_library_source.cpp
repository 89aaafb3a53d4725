/*
 * Turns the class table into the texts the build needs: the IDL, the registry scripts and the
 * resource script that binds them into the program. Script numbers tie the pieces together:
 * ScriptResources lists them, ScriptOfResource gives the text for a number and ScriptFileName its
 * file, so the files written and the files ResourceScript names agree. The text builders read the
 * table through Library(), Classes() and Events() and keep no state. AddTypeFlags stands apart: it
 * changes one field in the bytes of an already compiled type library, found by GUID.
 */
#include "automation/type_library_source.h"

#include <algorithm>
#include <sstream>

namespace tv::automation {
namespace {

// The table's type names go into the IDL unchanged. Parameters pass through here, while
// WriteMember writes a property's own type directly.
std::string IdlType(const std::string& type) { return type; }

// "[in] BSTR FileName, [in] BOOL ReadOnly" for a method's or a property's index parameters.
std::string InParams(const char* params, std::string& outParam) {
    std::string text;
    for (const ParamInfo& p : ParseParams(params)) {
        // The out parameter leaves the list and comes back through outParam, because IDL wants the
        // retval last wherever the table has it. A second out parameter would replace the first.
        if (p.out) {
            outParam = "[out, retval] " + IdlType(p.type) + "* " + p.name;
            continue;
        }
        // Tests the text rather than the position, so an out parameter at the front leaves no
        // leading comma.
        if (!text.empty()) text += ", ";
        text += "[in] " + IdlType(p.type) + " " + p.name;
    }
    return text;
}

std::string Joined(const std::string& a, const std::string& b) {
    if (a.empty()) return b;
    if (b.empty()) return a;
    return a + ", " + b;
}

// A kGetPut member passes both property branches and gives two declarations with the same id,
// which is how automation pairs a getter with its setter. With id 3 and type BOOL they end in
// "[out, retval] BOOL* pVal" and "[in] BOOL newVal".
void WriteMember(std::ostringstream& out, const MemberInfo& m) {
    std::string outParam;
    std::string in = InParams(m.params, outParam);
    const std::string id = "id(" + std::to_string(m.memid) + ")";
    if (m.kind == MemberKind::kMethod) {
        out << "        [" << id << "] HRESULT " << m.name << "(" << Joined(in, outParam) << ");\n";
        return;
    }
    // A property's value comes from m.type and follows the index parameters; outParam is used for
    // methods alone.
    if (m.kind == MemberKind::kGet || m.kind == MemberKind::kGetPut) {
        out << "        [propget, " << id << "] HRESULT " << m.name << "("
            << Joined(in, std::string("[out, retval] ") + m.type + "* pVal") << ");\n";
    }
    if (m.kind == MemberKind::kPut || m.kind == MemberKind::kGetPut) {
        out << "        [propput, " << id << "] HRESULT " << m.name << "("
            << Joined(in, std::string("[in] ") + m.type + " newVal") << ");\n";
    }
}

std::string Help(const char* name, const char* word) {
    return std::string("helpstring(\"") + Library().product + " " + name + " " + word + "\")";
}

std::string Version() { return std::to_string(Library().major) + "." + std::to_string(Library().minor); }

// The registry wants a GUID in braces, while uuid() in the IDL takes it bare, so the table holds
// it bare.
std::string Braced(const char* guid) { return std::string("{") + guid + "}"; }

}  // namespace

std::string TypeLibraryIdl() {
    const LibraryInfo& lib = Library();
    const EventInterfaceInfo& ev = Events();
    std::ostringstream out;
    out << "// Made by the build from automation/class_table.cpp: edit the table, not this file.\n"
        << "import \"oaidl.idl\";\nimport \"ocidl.idl\";\n\n"
        << "[uuid(" << lib.libid << "), version(" << Version() << "), lcid(" << lib.lcid << "), helpstring(\""
        << lib.help << "\")]\n"
        << "library " << lib.name << "\n{\n    importlib(\"stdole2.tlb\");\n\n";
    // Interfaces are written before the coclasses below, since IDL needs a name declared before it
    // is used. A row without an interface name is left out of both loops, but ScriptResources
    // still counts its script.
    for (const ClassInfo& c : Classes()) {
        if (!c.interfaceName) continue;
        out << "    [object, uuid(" << c.iid << "), dual, oleautomation, " << Help(c.interfaceName, "Interface")
            << ", pointer_default(unique)]\n"
            << "    interface " << c.interfaceName << " : IDispatch\n    {\n";
        for (const MemberInfo& m : c.members) WriteMember(out, m);
        out << "    };\n\n";
    }
    out << "    [object, uuid(" << ev.dualIid << "), dual, oleautomation, helpstring(\"" << ev.dualHelp
        << "\"), pointer_default(unique)]\n"
        << "    interface " << ev.dualName << " : IDispatch\n    {\n";
    // The event method is spelled out once, in the dual interface. The dispinterface refers to
    // that interface, so both carry the same member id.
    WriteMember(out, ev.method);
    out << "    };\n\n"
        << "    [uuid(" << ev.dispIid << "), helpstring(\"" << ev.dispHelp << "\")]\n"
        << "    dispinterface " << ev.dispName << "\n    {\n        interface " << ev.dualName << ";\n    };\n\n";
    // The first row with an interface becomes the appobject and the source of the events, so the
    // order of the table's rows matters. Skipped rows do not use this up.
    bool first = true;
    for (const ClassInfo& c : Classes()) {
        if (!c.interfaceName) continue;
        out << "    [uuid(" << c.clsid << "), " << Help(c.coclass, "Class") << (first ? ", appobject" : "")
            << "]\n    coclass " << c.coclass << "\n    {\n        [default] interface " << c.interfaceName << ";\n";
        if (first) {
            out << "        [source] interface " << ev.dualName << ";\n"
                << "        [default, source] dispinterface " << ev.dispName << ";\n";
        }
        out << "    };\n\n";
        first = false;
    }
    out << "};\n";
    return out.str();
}

// With the ProgID "A.B" and major version 1 the versioned key is "A.B.1", and the plain key leads
// to it through CurVer. NoRemove keeps the shared CLSID key when the class is unregistered, while
// ForceRemove clears the class's own key before writing it anew. The registrar puts the program's
// path in place of %MODULE%. A row with ownAppId uses its CLSID as its application id.
std::string RegistryScript(const ClassInfo& c) {
    const std::string value = std::string(c.coclass) + " Class";
    const std::string versioned = std::string(c.progId) + "." + std::to_string(Library().major);
    const std::string clsid = Braced(c.clsid);
    std::ostringstream out;
    out << "HKCR\n{\n"
        << "\t" << versioned << " = s '" << value << "'\n\t{\n\t\tCLSID = s '" << clsid << "'\n\t}\n"
        << "\t" << c.progId << " = s '" << value << "'\n\t{\n";
    if (c.progIdHasClsid) out << "\t\tCLSID = s '" << clsid << "'\n";
    out << "\t\tCurVer = s '" << versioned << "'\n\t}\n"
        << "\tNoRemove CLSID\n\t{\n"
        << "\t\tForceRemove " << clsid << " = s '" << value << "'\n\t\t{\n"
        << "\t\t\tProgID = s '" << versioned << "'\n"
        << "\t\t\tVersionIndependentProgID = s '" << c.progId << "'\n"
        << "\t\t\tForceRemove 'Programmable'\n"
        << "\t\t\tLocalServer32 = s '%MODULE%'\n"
        << "\t\t\tval AppID = s '" << (c.ownAppId ? clsid : Braced(Library().appId)) << "'\n"
        << "\t\t}\n\t}\n}\n";
    return out.str();
}

// The executable's key carries the GUID as a value, so COM can get from the program's file name to
// its application id.
std::string AppIdScript() {
    const LibraryInfo& lib = Library();
    std::ostringstream out;
    out << "HKCR\n{\n\tNoRemove AppID\n\t{\n"
        << "\t\t" << Braced(lib.appId) << " = s '" << lib.appIdName << "'\n"
        << "\t\t'" << lib.exeKey << "'\n\t\t{\n\t\t\tval AppID = s '" << Braced(lib.appId) << "'\n\t\t}\n"
        << "\t}\n}\n";
    return out.str();
}

// The application id's number is tested first and would win over a class with the same number;
// among classes the first row wins.
std::string ScriptOfResource(std::uint32_t script) {
    if (script == Library().appIdScript) return AppIdScript();
    for (const ClassInfo& c : Classes()) {
        if (c.script == script) return RegistryScript(c);
    }
    return std::string();
}

namespace {

// Reads little-endian whatever the host's byte order. Testing at against the size first keeps the
// subtraction from wrapping: with 10 bytes, offset 7 leaves 3 and fails, and value stays as it
// was.
bool ReadInt(const std::vector<std::uint8_t>& image, std::size_t at, std::uint32_t& value) {
    if (at > image.size() || image.size() - at < 4) return false;
    value = std::uint32_t{image[at]} | (std::uint32_t{image[at + 1]} << 8) | (std::uint32_t{image[at + 2]} << 16) |
            (std::uint32_t{image[at + 3]} << 24);
    return true;
}

// Checks no bounds: the caller must already have read the four bytes at this offset, as
// AddTypeFlags does.
void WriteInt(std::vector<std::uint8_t>& image, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) image[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

bool SameGuid(const std::vector<std::uint8_t>& image, std::size_t at, const GuidFields& guid) {
    // The second int holds data2 in its low half and data3 in its high half: 0x1234 and 0x5678
    // read as 0x56781234. The reads come before the 16-byte test, so at is known to lie inside the
    // image when it is subtracted.
    std::uint32_t d1 = 0, d23 = 0;
    if (!ReadInt(image, at, d1) || !ReadInt(image, at + 4, d23) || image.size() - at < 16) return false;
    if (d1 != guid.data1 || d23 != (guid.data2 | (std::uint32_t{guid.data3} << 16))) return false;
    for (int i = 0; i < 8; ++i) {
        if (image[at + 8 + i] != guid.data4[i]) return false;
    }
    return true;
}

}  // namespace

bool AddTypeFlags(std::vector<std::uint8_t>& image, const GuidFields& guid, std::uint32_t flags, std::string& error) {
    // Header: 21 ints; then the help-DLL string when flagged, one offset per type, and the
    // directory of 15 segments (offset, length, two reserved ints).
    constexpr std::size_t kHeader = 0x54, kTypeRecord = 0x64, kPosGuid = 0x2C, kFlags = 0x30;
    constexpr std::size_t kTypeSegment = 0, kGuidSegment = 5;
    std::uint32_t magic = 0, varflags = 0, types = 0;
    // A type needs a record of 100 bytes, so a 1000-byte image can hold at most 10; a larger count
    // is refused before it sizes the directory offset or the loop.
    if (!ReadInt(image, 0, magic) || magic != 0x5446534D || !ReadInt(image, 0x14, varflags) ||
        !ReadInt(image, 0x20, types) || types > image.size() / kTypeRecord) {
        error = "not a type library";
        return false;
    }
    // With 3 types and no help string the directory starts at 0x54 + 12 = 0x60, with the string at
    // 0x64. Its entries are 16 bytes long, so segment 5 has its offset at +80 and its length at
    // +84.
    std::size_t directory = kHeader + ((varflags & 0x100) ? 4 : 0) + 4 * std::size_t{types};
    std::uint32_t typeTable = 0, guidTable = 0, guidLength = 0;
    if (!ReadInt(image, directory + 16 * kTypeSegment, typeTable) ||
        !ReadInt(image, directory + 16 * kGuidSegment, guidTable) ||
        !ReadInt(image, directory + 16 * kGuidSegment + 4, guidLength)) {
        error = "type library directory cut short";
        return false;
    }
    for (std::uint32_t i = 0; i < types; ++i) {
        std::size_t record = typeTable + std::size_t{i} * kTypeRecord;
        std::uint32_t posGuid = 0, typeFlags = 0;
        if (!ReadInt(image, record + kPosGuid, posGuid) || !ReadInt(image, record + kFlags, typeFlags)) {
            error = "type record cut short";
            return false;
        }
        // posGuid counts from the start of the GUID segment. A value past its end, such as
        // 0xFFFFFFFF, means no match here, not a broken image.
        if (posGuid >= guidLength || !SameGuid(image, std::size_t{guidTable} + posGuid, guid)) continue;
        // The sole write, after the checks have passed, so a false return leaves the image
        // untouched. Flags already set stay, and the length does not change, so the other offsets
        // hold.
        WriteInt(image, record + kFlags, typeFlags | flags);
        return true;
    }
    error = "no type with that GUID";
    return false;
}

std::vector<std::uint32_t> ScriptResources() {
    // ScriptOrder's sequence comes first, then class scripts it lacks: 201, 202 with rows 202 and
    // 205 give 201, 202, 205. The application id's number is not added from Library(), so
    // ScriptOrder has to hold it.
    std::vector<std::uint32_t> all(ScriptOrder().begin(), ScriptOrder().end());
    for (const ClassInfo& c : Classes()) {
        if (std::find(all.begin(), all.end(), c.script) == all.end()) all.push_back(c.script);
    }
    return all;
}

std::string ScriptFileName(std::uint32_t script) { return "script" + std::to_string(script) + ".rgs"; }

std::string ResourceScript(const std::string& typeLibraryFile) {
    std::ostringstream out;
    out << "// Made by the build from automation/class_table.cpp: the type library and the registry scripts.\n"
        << "1 TYPELIB \"" << typeLibraryFile << "\"\n";
    for (std::uint32_t script : ScriptResources()) out << script << " REGISTRY \"" << ScriptFileName(script) << "\"\n";
    return out.str();
}

}  // namespace tv::automation
