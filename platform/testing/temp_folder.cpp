/*
 * Makes a uniquely named folder below the system's temporary directory and removes it with the
 * object. Names are joined with a backslash, so the helpers pass each path through Native before
 * the file system sees it. Read gives an empty string for a file it cannot open, so Exists is
 * needed to tell a missing file from an empty one.
 */
#include "platform/testing/temp_folder.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace fs = std::filesystem;

namespace {
fs::path Native(const std::string& path) {
    std::string p = path;
#if !defined(_WIN32)
    // Elsewhere a backslash is an ordinary character of a file name: a\b would name one file, not
    // b inside a.
    std::replace(p.begin(), p.end(), '\\', '/');
#endif
    return fs::path(p);
}
}  // namespace

TempFolder::TempFolder() {
    static std::atomic<unsigned> serial{0};
    const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    for (int attempt = 0; attempt < 100; ++attempt) {
        const fs::path p = fs::temp_directory_path() /
                           ("tvtest-" + std::to_string(stamp % 1000000007) + "-" + std::to_string(++serial));
        std::error_code ec;
        // An existing folder gives false, so a name already taken leads to the next serial number
        // and never to a shared folder.
        if (fs::create_directory(p, ec)) {
            path_ = p.string();
            while (path_.size() > 1 && (path_.back() == '/' || path_.back() == '\\')) path_.pop_back();
            return;
        }
    }
    throw std::runtime_error("cannot create a temporary folder");
}

TempFolder::~TempFolder() {
    // Errors go into ec, for an exception leaving a destructor would end the program.
    std::error_code ec;
    // Tests may leave read-only files behind.
    for (auto it = fs::recursive_directory_iterator(Native(path_), ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec))
        fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(Native(path_), ec);
}

void TempFolder::Write(const std::string& name, const std::string& contents) const {
    std::ofstream out(Native(Path(name)), std::ios::binary | std::ios::trunc);
    out.write(contents.data(), static_cast<std::streamsize>(contents.size()));
    if (!out) throw std::runtime_error("cannot write " + Path(name));
}

std::string TempFolder::Read(const std::string& name) const {
    std::ifstream in(Native(Path(name)), std::ios::binary);
    if (!in) return std::string();
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

bool TempFolder::Exists(const std::string& name) const {
    std::error_code ec;
    return fs::exists(Native(Path(name)), ec);
}

void TempFolder::MakeFolder(const std::string& name) const { fs::create_directories(Native(Path(name))); }

void TempFolder::SetReadOnly(const std::string& name) const {
    // Only the write bits go, so the file stays as readable as it was.
    fs::permissions(Native(Path(name)), fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
}

std::string TempFolder::List() const {
    std::vector<std::string> names;
    std::error_code ec;
    // Subfolders are listed by name too; a directory walk has no fixed order, hence the sort.
    for (const auto& entry : fs::directory_iterator(Native(path_), ec)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    std::string out;
    for (const auto& n : names) out += (out.empty() ? "" : " ") + n;
    return out;
}
