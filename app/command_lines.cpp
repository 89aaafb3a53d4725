/*
 * Builds command lines, save targets and spare file names as plain text work; the one question to
 * the file system goes through the exists callback.
 */
#include "app/command_lines.h"

#include <string>

#include "foundation/file_path.h"

namespace {

std::string Quoted(const char* text) { return std::string("\"") + text + "\""; }

}  // namespace

CString TutorialCommandLine(const char* openCommand, const char* tutorialPath) {
    const std::string command = openCommand ? openCommand : "";
    std::string out;
    bool inserted = false;
    for (std::size_t i = 0; i < command.size(); ++i) {
        if (command[i] == '%' && i + 1 < command.size() && command[i + 1] == '1') {
            // The template's own quotes count only when they touch the insert on both sides: "%1"
            // in quotes gets the bare path, while /p %1 gets a quoted one.
            const bool quoted = i > 0 && command[i - 1] == '"' && i + 2 < command.size() && command[i + 2] == '"';
            out += quoted ? std::string(tutorialPath) : Quoted(tutorialPath);
            inserted = true;
            // Steps over the "1" as well. The inserted path isn't scanned again, so a "%1" inside
            // it stays.
            ++i;
        } else {
            out += command[i];
        }
    }
    if (!inserted) out += " " + Quoted(tutorialPath);
    return CString(out.c_str());
}

CString ViewerCommandLine(const char* viewer, const char* document) {
    return CString((Quoted(viewer) + " " + Quoted(document)).c_str());
}

SaveTarget SaveTargetFor(const char* path) {
    FILE_PATH target{CString(path)};
    SaveTarget result;
    if (target.extension == "abc") {
        result.format = 6;
    } else {
        target.extension = "flo";
        result.format = 7;
    }
    result.path = target.GetPath();
    return result;
}

CString UnreadableDataFileName(const char* dataFile, bool (*exists)(const char* path)) {
    FILE_PATH kept{CString(dataFile)};
    // The base is copied before the loop because kept.baseName is overwritten in each round;
    // otherwise the suffixes would pile up.
    const CString base = kept.baseName;
    for (int n = 1;; ++n) {
        CString name;
        if (n == 1) name.Format("%s (unreadable)", base.c_str());
        else name.Format("%s (unreadable %d)", base.c_str(), n);
        kept.baseName = name;
        // The search stops at 1000 and gives that name back without regard to whether it exists.
        if (!exists(kept.GetPath()) || n >= 1000) return kept.GetPath();
    }
}
