// MODEL_FILE: the writer of the simulator's model file: little-endian numbers, fills, strings,
// logic texts, points and fonts. The bytes are gathered in memory and put in place by Commit in
// one safe replacement, so a failed write never leaves a truncated model where the old one was.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>

#include "foundation/byte_order.h"
#include "foundation/plist.h"
#include "platform/cstring.h"
#include "platform/os/text_metrics.h"

class LPOINT;
class MLOGIC;

// Counts and lengths of the model file are 16-bit.
inline constexpr std::size_t kMaxModelCount = 0xFFFF;

class MODEL_FILE {
public:
    // A writer that only gathers bytes (Commit is refused).
    MODEL_FILE() = default;
    // A writer for the file at path (a Windows path).
    explicit MODEL_FILE(const char* path);
    MODEL_FILE(const MODEL_FILE&) = delete;
    MODEL_FILE& operator=(const MODEL_FILE&) = delete;
    virtual ~MODEL_FILE() = default;

    void WriteBytes(const void* data, std::size_t n) {
        if (n) std::memcpy(Extend(n), data, n);
    }
    void WriteLong(std::int32_t value) { tv::PutLe32(Extend(4), static_cast<std::uint32_t>(value)); }
    void WriteShort(std::uint16_t value) { tv::PutLe16(Extend(2), value); }
    void WriteByte(std::uint8_t value) { *Extend(1) = static_cast<char>(value); }
    void WriteDouble(double value);
    // The value's IEEE-754 bit pattern through the 4-byte writer.
    void WriteFloat(float value);
    void WriteByteFill(std::uint8_t value, std::size_t n);
    void WriteShortFill(std::uint8_t value, std::size_t n);
    void WriteLongFill(std::uint8_t value, std::size_t n);
    void WriteLogFont(const tv::TextFont& font);
    // u16 length, then the characters; null or empty is u16 0 alone.
    void WriteString(const CString& text) { WriteChars(text.c_str(), static_cast<std::size_t>(text.GetLength())); }
    void WriteString(const char* text);
    void WriteChars(const char* text, std::size_t n) {
        WriteCount(n, "characters in one text");
        WriteBytes(text, n);
    }
    // u16 line count, then each line as a string.
    void WriteLogic(const MLOGIC& logic);
    void WritePoint(const LPOINT& point);
    void WritePointList(const PLIST<LPOINT>& points);
    void WritePoints(const LPOINT* points, std::size_t count);

    // A 16-bit count or length; one that does not fit is refused with xModelWrite naming what.
    void WriteCount(std::size_t n, const char* what) {
        if (n > kMaxModelCount) RefuseCount(n, what);
        WriteShort(static_cast<std::uint16_t>(n));
    }

    // Puts the gathered bytes in the file, replacing it only when all of them are written.
    // Throws xModelWrite naming the path and the cause.
    void Commit();

    std::string_view Bytes() const { return std::string_view(storage.get(), used); }
    const CString& GetPath() const { return path; }

private:
    // Room for n more bytes at the end, which now count as written.
    char* Extend(std::size_t n) {
        if (n > capacity - used) Grow(n);
        char* at = storage.get() + used;
        used += n;
        return at;
    }
    void Grow(std::size_t n);
    [[noreturn]] static void RefuseCount(std::size_t n, const char* what);

    CString path;
    bool hasPath = false;
    struct FreeBytes {
        void operator()(char* bytes) const;
    };
    // The bytes before used are written; the rest is room, not yet written (nor cleared). A
    // malloc block, so that growing a model of megabytes moves pages rather than copying them.
    std::unique_ptr<char, FreeBytes> storage;
    std::size_t capacity = 0;
    std::size_t used = 0;
};

// Bytes of a font in the file.
inline constexpr std::uint32_t kLogFontSize = 60;

// The font of counters and location texts: height -12, clip precision 2, quality 2, no face name.
inline tv::TextFont StandardFont() {
    tv::TextFont font;
    font.height = -12;
    font.clipPrecision = 2;
    font.quality = 2;
    return font;
}
