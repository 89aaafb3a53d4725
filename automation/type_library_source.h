// The texts the build makes from the class table: the IDL of the type library, one registry
// script per registered class plus the application id's, and the resource script that embeds the
// type library and the scripts in the program. Plain C++ only (see class_table.h).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "automation/class_table.h"

namespace tv::automation {

std::string TypeLibraryIdl();

// The registry script of one class; its keys follow the class's row of the table.
std::string RegistryScript(const ClassInfo& info);
// The application id's script: the id under "AppID" (kept on removal) and the executable's key.
std::string AppIdScript();
// The script of that resource number, or an empty text.
std::string ScriptOfResource(std::uint32_t script);
// Every script resource: those /RegServer applies in order, then the ones only the server's own
// registration applies (ZelEventInfo's).
std::vector<std::uint32_t> ScriptResources();
// The file the build writes a script into, such as "script211.rgs".
std::string ScriptFileName(std::uint32_t script);

// "1 TYPELIB" for the type library file, then one "REGISTRY" resource per script.
std::string ResourceScript(const std::string& typeLibraryFile);

// Adds type flags to the type information of one GUID in a type library image (MSFT format), for
// the flags the IDL compiler cannot write (the Application class is predeclared). False, with the
// reason, when the image is not a type library or has no such type.
bool AddTypeFlags(std::vector<std::uint8_t>& image, const GuidFields& guid, std::uint32_t flags, std::string& error);
// TYPEFLAG_FPREDECLID.
inline constexpr std::uint32_t kPredeclaredFlag = 0x8;

}  // namespace tv::automation
