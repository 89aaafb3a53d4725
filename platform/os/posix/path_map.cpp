/*
 * Converts paths between Windows and native form by their text; the system is asked only for the
 * current folder, when a relative path needs it. Both directions use one process-wide drive root,
 * so a change through SetDriveRoot affects later conversions either way.
 */
#include "platform/os/posix/path_map.h"

#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <vector>

namespace tv::posix {

namespace {

std::string& DriveRootSetting() {
    // TV_DRIVE_ROOT is read once, on first use; later changes to the environment have no effect.
    static std::string root = [] {
        const char* env = std::getenv("TV_DRIVE_ROOT");
        return std::string(env ? env : "");
    }();
    return root;
}

bool HasDrive(const std::string& p) {
    return p.size() >= 2 && p[1] == ':' && std::isalpha(static_cast<unsigned char>(p[0]));
}

std::string Slashes(std::string p, char to) {
    for (char& c : p)
        if (c == '\\' || c == '/') c = to;
    return p;
}

// Resolves "." and ".." and repeated separators of an absolute path given as prefix + rest.
std::string Normalise(const std::string& prefix, const std::string& rest, char sep) {
    std::vector<std::string> parts;
    std::string part;
    auto flush = [&] {
        if (part == "..") {
            // A ".." at the top is dropped, so C:\..\a becomes C:\a.
            if (!parts.empty()) parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        part.clear();
    };
    for (char c : rest) {
        if (c == '/' || c == '\\') flush();
        else part += c;
    }
    // The last part has no separator after it, so it is flushed here.
    flush();
    std::string out = prefix;
    for (const auto& p : parts) out += sep + p;
    // With no parts left the root still needs its separator: "C:" and "C:\" both give "C:\".
    if (parts.empty()) out += sep;
    return out;
}

}  // namespace

void SetDriveRoot(const char* root) {
    // Null and the empty string both mean no root.
    std::string r = root ? root : "";
    while (r.size() > 1 && r.back() == '/') r.pop_back();
    DriveRootSetting() = r;
}

std::string ToNativePath(const char* windowsPath) {
    std::string p = windowsPath ? windowsPath : "";
    if (HasDrive(p)) {
        const char drive = static_cast<char>(std::tolower(static_cast<unsigned char>(p[0])));
        const std::string rest = Slashes(p.substr(2), '/');
        const std::string& root = DriveRootSetting();
        if (root.empty() && drive == 'z') return rest.empty() ? std::string("/") : rest;
        // With root /srv, C:\a\b gives /srv/c/a/b, and C:a, which lacks the separator, gives
        // /srv/c/a.
        return root + "/" + drive + (rest.empty() || rest[0] != '/' ? "/" : "") + rest;
    }
    return Slashes(p, '/');
}

std::string ToWindowsFullPath(const char* windowsPath) {
    std::string p = windowsPath ? windowsPath : "";
    if (HasDrive(p)) {
        std::string drive = p.substr(0, 2);
        drive[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(drive[0])));
        return Normalise(drive, p.substr(2), '\\');
    }
    // Network paths return early because Normalise would drop one of the two leading separators.
    if (p.size() >= 2 && (p[0] == '\\' || p[0] == '/') && (p[1] == '\\' || p[1] == '/')) return Slashes(p, '\\');
    std::string native = Slashes(p, '/');
    if (native.empty() || native[0] != '/') {
        std::vector<char> cwd(4096);
        if (getcwd(cwd.data(), cwd.size())) native = std::string(cwd.data()) + "/" + native;
    }
    const std::string& root = DriveRootSetting();
    // Undoes ToNativePath: under root /srv, /srv/c/a becomes C:\a. The folder below the root must
    // be a single character, so /srv/cd/a is no drive and becomes Z:\srv\cd\a.
    if (!root.empty() && native.size() >= root.size() + 2 && native.compare(0, root.size(), root) == 0 &&
        native[root.size()] == '/' && (native.size() == root.size() + 2 || native[root.size() + 2] == '/')) {
        std::string drive(1, static_cast<char>(std::toupper(static_cast<unsigned char>(native[root.size() + 1]))));
        return Normalise(drive + ":", native.substr(root.size() + 2), '\\');
    }
    return Normalise("Z:", native, '\\');
}

}  // namespace tv::posix
