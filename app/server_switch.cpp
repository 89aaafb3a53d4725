/*
 * Reads the command line in two ways. The registration switch is sought in the raw text, with no
 * regard to quotes or blanks before it; the automation switches are sought among split arguments,
 * so they may stand anywhere on the line. A null line holds no switch in either case.
 */
#include "app/server_switch.h"

#include <string>
#include <vector>

#include "platform/cstring.h"

namespace {

bool SameNoCase(const char* a, const char* b) { return CString(a).CompareNoCase(b) == 0; }

// The arguments as the C runtime splits a command line: blanks separate, quotes group.
std::vector<std::string> Arguments(const char* line) {
    std::vector<std::string> out;
    std::string current;
    bool quoted = false, any = false;
    for (const char* p = line; *p; ++p) {
        if (*p == '"') {
            quoted = !quoted;
            // A pair of quotes with nothing inside still counts as an argument, an empty one,
            // while a run of blanks gives none.
            any = true;
        } else if (!quoted && (*p == ' ' || *p == '\t')) {
            if (any) out.push_back(current);
            current.clear();
            any = false;
        } else {
            current += *p;
            any = true;
        }
    }
    if (any) out.push_back(current);
    return out;
}

}  // namespace

ServerSwitch FindServerSwitch(const char* commandLine) {
    if (!commandLine) return ServerSwitch::None;
    for (const char* p = commandLine; *p; ++p) {
        // Each dash or slash gets its own try: "C:/app.exe /RegServer" fails at the first slash
        // and matches at the second.
        if (*p != '-' && *p != '/') continue;
        if (SameNoCase(p + 1, "UnregServer")) return ServerSwitch::UnregServer;
        if (SameNoCase(p + 1, "RegServer")) return ServerSwitch::RegServer;
    }
    return ServerSwitch::None;
}

bool IsAutomationLaunch(const char* commandLine) {
    if (!commandLine) return false;
    for (const std::string& argument : Arguments(commandLine)) {
        if (argument.size() < 2 || (argument[0] != '-' && argument[0] != '/')) continue;
        const char* flag = argument.c_str() + 1;
        if (SameNoCase(flag, "Embedding") || SameNoCase(flag, "Automation")) return true;
    }
    return false;
}
