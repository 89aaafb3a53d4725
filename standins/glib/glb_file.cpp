/*
 * Turns a graphics library into bytes and back, and keeps those bytes in a file. Load reads the
 * whole file and hands it to Parse; Save writes the result of Serialise to a neighbouring file and
 * moves it over the target. Parse checks sizes against the bytes left before it uses them.
 */
#include "standins/glib/glb_file.h"

#include <cstdio>
#include <cstring>

#ifdef _WIN32
#include <windows.h>
#endif

namespace glib {

namespace {

constexpr char kMagic[4] = {'T', 'V', 'G', 'L'};
constexpr std::uint32_t kVersion = 1;

// Shifting puts the lowest byte first whatever the machine's own byte order.
void Put(std::string& out, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// Needs at <= in.size(); beyond that the unsigned subtraction would wrap and the length check
// would pass.
bool Get(const std::string& in, std::size_t& at, std::uint32_t& value) {
    if (in.size() - at < 4) return false;
    value = 0;
    // Without the unsigned char step a byte above 0x7F could be sign-extended and set the higher
    // bits as well.
    for (int i = 0; i < 4; ++i) value |= static_cast<std::uint32_t>(static_cast<unsigned char>(in[at + i])) << (8 * i);
    at += 4;
    return true;
}

}  // namespace

bool Parse(const std::string& bytes, Library& library) {
    library.graphics.clear();
    std::size_t at = 4;
    std::uint32_t version = 0, count = 0;
    if (bytes.size() < 12 || std::memcmp(bytes.data(), kMagic, 4) != 0) return false;
    if (!Get(bytes, at, version) || version != kVersion || !Get(bytes, at, count)) return false;
    // Each entry takes at least its 4-byte count.
    if (count > (bytes.size() - at) / 4) return false;
    // Filled apart from the caller's library, which therefore stays empty when a later entry
    // fails.
    Library read;
    read.graphics.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        std::uint32_t size = 0;
        // Compares with the bytes left, since at + size could overflow where size_t has 32 bits.
        if (!Get(bytes, at, size) || size > bytes.size() - at) return false;
        read.graphics.emplace_back(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                                   bytes.begin() + static_cast<std::ptrdiff_t>(at + size));
        at += size;
    }
    if (at != bytes.size()) return false;
    library = std::move(read);
    return true;
}

// One graphic of 2 bytes gives 4 + 4 + 4 for the header, 4 for its size and 2 for its bits: 18
// bytes.
std::string Serialise(const Library& library) {
    std::string out(kMagic, 4);
    Put(out, kVersion);
    Put(out, static_cast<std::uint32_t>(library.graphics.size()));
    for (const Graphic& graphic : library.graphics) {
        Put(out, static_cast<std::uint32_t>(graphic.size()));
        out.append(reinterpret_cast<const char*>(graphic.data()), graphic.size());
    }
    return out;
}

bool Load(const char* path, Library& library) {
    library.graphics.clear();
    std::FILE* file = std::fopen(path, "rb");
    if (!file) return true;
    std::string bytes;
    char buffer[8192];
    std::size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) bytes.append(buffer, got);
    // A read error also ends the loop with 0 bytes, so it has to be told from the end of the file
    // before closing.
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    return !failed && Parse(bytes, library);
}

bool Save(const char* path, const Library& library) {
    const std::string temporary = std::string(path) + ".new";
    std::FILE* file = std::fopen(temporary.c_str(), "wb");
    if (!file) return false;
    const std::string bytes = Serialise(library);
    bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // Closing flushes the buffer, so a full disk may show only here. The call stands first so that
    // the file is closed even after a short write.
    written = (std::fclose(file) == 0) && written;
    if (!written) {
        std::remove(temporary.c_str());
        return false;
    }
#ifdef _WIN32
    return MoveFileExA(temporary.c_str(), path, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != FALSE;
#else
    return std::rename(temporary.c_str(), path) == 0;
#endif
}

}  // namespace glib
