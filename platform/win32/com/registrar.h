// Registry scripts: the text form of the keys and values a COM class registers, applied in
// register or unregister mode.
//
//   HKCR { NoRemove CLSID { ForceRemove {guid} = s 'Name' { LocalServer32 = s '%MODULE%' val AppID = s '{id}' } } }
//
// A key is a bare word or a 'quoted' name, optionally with a default value (= s 'text' or = d 123) and
// a block of subkeys and "val name = ..." named values. Register creates every key and sets every
// value; ForceRemove first deletes the key with everything under it. Unregister deletes ForceRemove
// keys whole, never deletes NoRemove keys, and deletes other keys once nothing is left under them.
// %NAME% is replaced from the substitution table. HKCR means HKLM\Software\Classes, since Wine
// does not merge classes registered for the user.
#pragma once

#include <windows.h>

#include <map>
#include <string>

namespace tv::com {

using RegistrySubstitutions = std::map<std::string, std::string>;

// S_OK; DISP_E_EXCEPTION for a script that does not parse (nothing is applied then); a registry
// error as its HRESULT.
HRESULT ApplyRegistryScript(const char* script, bool reg, const RegistrySubstitutions& substitutions);

}  // namespace tv::com
