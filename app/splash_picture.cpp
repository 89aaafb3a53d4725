/*
 * Loads a bitmap file and checks it before its bytes are handed on. ReadPictureFile loads as many
 * bytes as the size field names, PackedDibOfFile strips the file header, and CheckPackedDib works
 * out from the header fields where the colour table and the rows end. A failed check gives an
 * empty buffer, so the caller gets a whole picture or nothing.
 */
#include "app/splash_picture.h"

#include "platform/cfile.h"

namespace {

std::uint32_t Read16(const std::uint8_t* p) { return static_cast<std::uint32_t>(p[0] | p[1] << 8); }

// Put together byte by byte, lowest first, so a field may lie at an odd address.
std::uint32_t Read32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

constexpr std::size_t kFileHeaderSize = 14;
constexpr std::uint32_t kRgb = 0;
constexpr std::uint32_t kBitFields = 3;

bool KnownHeaderSize(std::uint32_t size) {
    return size == 12 || size == 40 || size == 52 || size == 56 || size == 108 || size == 124;
}

bool KnownBitCount(std::uint32_t bits) {
    return bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
}

}  // namespace

bool CheckPackedDib(const std::uint8_t* dib, std::size_t size, DibLayout* layout) {
    if (!dib || size < 4) return false;
    const std::uint32_t headerSize = Read32(dib);
    // Past this test the header lies inside the buffer, which keeps the reads below in bounds: up
    // to byte 11 for a 12-byte header, up to byte 35 for the others.
    if (!KnownHeaderSize(headerSize) || headerSize > size) return false;

    // 64 bits wide, so that negating the lowest 32-bit height doesn't overflow.
    std::int64_t width, height;
    std::uint32_t planes, bits, compression = kRgb, used = 0;
    if (headerSize == 12) {
        width = Read16(dib + 4);
        height = Read16(dib + 6);
        planes = Read16(dib + 8);
        bits = Read16(dib + 10);
        if (bits > 24) return false;
    } else {
        width = static_cast<std::int32_t>(Read32(dib + 4));
        height = static_cast<std::int32_t>(Read32(dib + 8));
        planes = Read16(dib + 12);
        bits = Read16(dib + 14);
        compression = Read32(dib + 16);
        used = Read32(dib + 32);
    }
    if (width <= 0 || height == 0 || planes != 1 || !KnownBitCount(bits)) return false;
    if (height < 0) height = -height;
    if (compression == kBitFields) {
        // A 40-byte header has no room for the masks; from 52 bytes on they are part of it.
        if ((bits != 16 && bits != 32) || headerSize < 52) return false;
    } else if (compression != kRgb) {
        return false;
    }

    const std::uint64_t fullTable = bits <= 8 ? std::uint64_t{1} << bits : 0;
    if (bits <= 8 && used > fullTable) return false;
    // A count of 0 means a full table up to 8 bits (256 entries at 8) and no table above that.
    const std::uint64_t colours = used != 0 ? used : fullTable;
    const std::uint64_t entrySize = headerSize == 12 ? 3 : 4;
    const std::uint64_t bitsOffset = headerSize + colours * entrySize;
    // Rows are padded to whole 32-bit words.
    const std::uint64_t stride = (static_cast<std::uint64_t>(width) * bits + 31) / 32 * 4;
    // The largest product still fits: width 2^31 - 1 at 32 bits gives a stride of 2^33 - 4, and
    // 2^31 such rows stay below 2^64. A 5 by 3 picture at 24 bits has rows of 16 bytes, 48 in all.
    const std::uint64_t bitsSize = stride * static_cast<std::uint64_t>(height);
    // The first test keeps the subtraction from wrapping below zero.
    if (bitsOffset > size || bitsSize > size - bitsOffset) return false;

    if (layout) {
        layout->width = static_cast<std::int32_t>(width);
        layout->height = static_cast<std::int32_t>(height);
        layout->headerSize = headerSize;
        layout->colourCount = static_cast<std::uint32_t>(colours);
        layout->bitsOffset = static_cast<std::size_t>(bitsOffset);
        layout->bitsSize = static_cast<std::size_t>(bitsSize);
    }
    return true;
}

std::vector<std::uint8_t> PackedDibOfFile(const std::uint8_t* data, std::size_t size) {
    if (!data || size < kFileHeaderSize || data[0] != 'B' || data[1] != 'M') return {};
    const std::uint32_t fileSize = Read32(data + 2);
    if (fileSize < kFileHeaderSize + 12 || fileSize > size) return {};
    const std::uint8_t* dib = data + kFileHeaderSize;
    // Bytes beyond the size the file names are dropped.
    const std::size_t dibSize = fileSize - kFileHeaderSize;
    if (!CheckPackedDib(dib, dibSize)) return {};
    return std::vector<std::uint8_t>(dib, dib + dibSize);
}

std::vector<std::uint8_t> ReadPictureFile(const char* path) {
    try {
        CFile file;
        if (!file.Open(path, CFile::modeRead | CFile::shareDenyWrite)) return {};
        std::uint8_t header[kFileHeaderSize];
        if (file.Read(header, kFileHeaderSize) != kFileHeaderSize || header[0] != 'B' || header[1] != 'M') return {};
        // Only as many bytes as the size field names are read, and only when the file has them.
        const std::uint32_t fileSize = Read32(header + 2);
        // Checked before the resize, so a size field larger than the file leads to no allocation.
        if (fileSize < kFileHeaderSize || static_cast<std::int64_t>(fileSize) > file.GetLength()) return {};
        std::vector<std::uint8_t> bytes(header, header + kFileHeaderSize);
        bytes.resize(fileSize);
        const std::uint32_t rest = fileSize - static_cast<std::uint32_t>(kFileHeaderSize);
        const std::uint32_t got = file.Read(bytes.data() + kFileHeaderSize, rest);
        if (got != rest) return {};
        return PackedDibOfFile(bytes.data(), bytes.size());
    } catch (CFileException* error) {
        // The exception is thrown as a pointer, so the catcher has to free it.
        error->Delete();
        return {};
    }
}

ScreenPoint SplashOrigin(int screenWidth, int screenHeight, int pictureWidth, int pictureHeight) {
    // Widths 1024 and 301 give 512 - 150 = 362, where halving the difference would give 361.
    return ScreenPoint{screenWidth / 2 - pictureWidth / 2, screenHeight / 2 - pictureHeight / 2};
}
