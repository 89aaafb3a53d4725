// Fixed-width little-endian values in byte buffers: the byte order of every file the program
// reads or writes (chart data file, model file, metafile, bitmap), whatever the machine's own.
// The caller has checked that the bytes are there.
#pragma once

#include <cstdint>

namespace tv {

inline std::uint16_t GetLe16(const void* at) {
    const auto* p = static_cast<const std::uint8_t*>(at);
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}

inline std::uint32_t GetLe32(const void* at) {
    const auto* p = static_cast<const std::uint8_t*>(at);
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

inline std::uint64_t GetLe64(const void* at) {
    const auto* p = static_cast<const std::uint8_t*>(at);
    return static_cast<std::uint64_t>(GetLe32(p)) | static_cast<std::uint64_t>(GetLe32(p + 4)) << 32;
}

inline void PutLe16(void* at, std::uint16_t value) {
    auto* p = static_cast<std::uint8_t*>(at);
    p[0] = static_cast<std::uint8_t>(value);
    p[1] = static_cast<std::uint8_t>(value >> 8);
}

inline void PutLe32(void* at, std::uint32_t value) {
    auto* p = static_cast<std::uint8_t*>(at);
    PutLe16(p, static_cast<std::uint16_t>(value));
    PutLe16(p + 2, static_cast<std::uint16_t>(value >> 16));
}

inline void PutLe64(void* at, std::uint64_t value) {
    auto* p = static_cast<std::uint8_t*>(at);
    PutLe32(p, static_cast<std::uint32_t>(value));
    PutLe32(p + 4, static_cast<std::uint32_t>(value >> 32));
}

// Appends the value to a byte container (std::vector<std::uint8_t>, std::string).
template <class Bytes>
void AppendLe16(Bytes& out, std::uint16_t value) {
    out.resize(out.size() + 2);
    PutLe16(&out[out.size() - 2], value);
}

template <class Bytes>
void AppendLe32(Bytes& out, std::uint32_t value) {
    out.resize(out.size() + 4);
    PutLe32(&out[out.size() - 4], value);
}

}  // namespace tv
