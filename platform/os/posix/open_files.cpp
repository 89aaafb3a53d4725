/*
 * Records which files this process holds open and with what share modes. Files are keyed by device
 * and inode, so different paths or links to one file share an entry. FileOpen asks MayOpen, opens,
 * then calls Register; closing calls Unregister before the descriptor is released. One mutex
 * guards both maps, which change together.
 */
#include "platform/os/posix/open_files.h"

#include <sys/stat.h>

#include <algorithm>
#include <map>
#include <mutex>
#include <utility>
#include <vector>

namespace tv::posix {

namespace {

using FileId = std::pair<dev_t, ino_t>;

struct Holder {
    int fd;
    Sharing sharing;
};

struct Registry {
    std::mutex lock;
    std::map<FileId, std::vector<Holder>> open;
    // Leads from a descriptor back to its file, so Unregister needs no path.
    std::map<int, FileId> byFd;
};

Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

bool IdOf(const std::string& nativePath, FileId& id) {
    struct stat st;
    if (::stat(nativePath.c_str(), &st) != 0) return false;
    id = {st.st_dev, st.st_ino};
    return true;
}

// Each side's access must be allowed by the other's sharing. A reader that shares everything and a
// writer that denies writing can coexist; two such writers cannot.
bool Compatible(const Sharing& a, const Sharing& b) {
    return !(a.read && !b.shareRead) && !(a.write && !b.shareWrite) && !(b.read && !a.shareRead) &&
           !(b.write && !a.shareWrite);
}

}  // namespace

bool MayOpen(const std::string& nativePath, const Sharing& sharing) {
    FileId id;
    // A failed stat counts as a missing file; the open that follows reports the real error.
    if (!IdOf(nativePath, id)) return true;
    Registry& r = TheRegistry();
    std::lock_guard<std::mutex> guard(r.lock);
    const auto it = r.open.find(id);
    if (it == r.open.end()) return true;
    return std::all_of(it->second.begin(), it->second.end(),
                       [&](const Holder& h) { return Compatible(h.sharing, sharing); });
}

bool IsUnheld(const std::string& nativePath) {
    FileId id;
    if (!IdOf(nativePath, id)) return true;
    Registry& r = TheRegistry();
    std::lock_guard<std::mutex> guard(r.lock);
    return r.open.find(id) == r.open.end();
}

void Register(int fd, const Sharing& sharing) {
    struct stat st;
    if (::fstat(fd, &st) != 0) return;
    const FileId id{st.st_dev, st.st_ino};
    Registry& r = TheRegistry();
    std::lock_guard<std::mutex> guard(r.lock);
    r.open[id].push_back({fd, sharing});
    r.byFd[fd] = id;
}

void Unregister(int fd) {
    Registry& r = TheRegistry();
    std::lock_guard<std::mutex> guard(r.lock);
    const auto at = r.byFd.find(fd);
    if (at == r.byFd.end()) return;
    auto& holders = r.open[at->second];
    holders.erase(std::remove_if(holders.begin(), holders.end(), [&](const Holder& h) { return h.fd == fd; }),
                  holders.end());
    // No empty list may stay, since IsUnheld takes the mere presence of an entry as held.
    if (holders.empty()) r.open.erase(at->second);
    // Erased last, because at->second is the key used above.
    r.byFd.erase(at);
}

}  // namespace tv::posix
