// The stand-in graphics library's file (".glb"): "TVGL", a version (1) and a count, then each
// graphic as a byte count and that many bytes of enhanced-metafile bits. An entry of 0 bytes
// is a null entry, which strip-nulls removes. All integers are 32-bit little-endian.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace glib {

using Graphic = std::vector<std::uint8_t>;

struct Library {
    std::vector<Graphic> graphics;
};

// Parses the bytes; false (and an empty library) when they are not a whole library file.
bool Parse(const std::string& bytes, Library& library);
std::string Serialise(const Library& library);

// Reads the file; a missing file is an empty library, a damaged one gives false.
bool Load(const char* path, Library& library);
// Writes beside the file and replaces it only when the whole library is written.
bool Save(const char* path, const Library& library);

}  // namespace glib
