// MODEL_FILE: the writer of the simulator's model file: little-endian numbers, fills, strings,
// logic texts, points and fonts. The bytes are gathered in memory and put in place by Commit in
// one safe replacement, so a failed write never leaves a truncated model where the old one was.
#pragma once

#include <bit>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <exception>
#include <string_view>

#include "foundation/byte_order.h"
#include "foundation/geometry.h"
#include "foundation/plist.h"
#include "platform/cstring.h"
#include "platform/os/text_metrics.h"

class MLOGIC;

// Counts and lengths of the model file are 16-bit.
inline constexpr std::size_t kMaxModelCount = 0xFFFF;
// Bytes of a font and of a point in the file.
inline constexpr std::uint32_t kLogFontSize = 60;
inline constexpr std::size_t kPointSize = 8;

class MODEL_FILE {
public:
    // Stores into room taken at once: the fixed fields of a record, between its variable parts,
    // cost one room check rather than one a field. The strings put in a block were measured
    // with StringSize, which refuses a length that does not fit, before the block was taken.
    class Block {
    public:
        Block(const Block&) = delete;
        Block& operator=(const Block&) = delete;
        // Every byte taken is written (unless a failure cut the record short).
        ~Block() { assert(at == end || std::uncaught_exceptions() > 0); }

        Block& Short(std::uint16_t value) {
            Store16(at, value);
            at += 2;
            return *this;
        }
        Block& Long(std::int32_t value) {
            Store32(at, static_cast<std::uint32_t>(value));
            at += 4;
            return *this;
        }
        Block& Byte(std::uint8_t value) {
            *at++ = static_cast<char>(value);
            return *this;
        }
        Block& Double(double value) {
            std::uint64_t bits;
            std::memcpy(&bits, &value, sizeof bits);
            if constexpr (std::endian::native == std::endian::little) {
                std::memcpy(at, &bits, sizeof bits);
            } else {
                tv::PutLe64(at, bits);
            }
            at += 8;
            return *this;
        }
        // The value's IEEE-754 bit pattern in four bytes.
        Block& Float(float value) {
            std::uint32_t bits;
            std::memcpy(&bits, &value, sizeof bits);
            Store32(at, bits);
            at += 4;
            return *this;
        }
        Block& Zeros(std::size_t n) {
            std::memset(at, 0, n);
            at += n;
            return *this;
        }
        Block& Point(const LPOINT& point) { return Long(point.x).Long(point.y); }
        Block& Font(const tv::TextFont& font) {
            at = PutFont(at, font);
            return *this;
        }
        // The 60 bytes of StandardFont.
        Block& StandardFont() {
            at = PutStandardFont(at);
            return *this;
        }
        // u16 length and the characters; the length was checked by StringSize.
        Block& String(const CString& text) { return Chars(text.c_str(), static_cast<std::size_t>(text.GetLength())); }
        Block& Chars(const char* text, std::size_t n) {
            Store16(at, static_cast<std::uint16_t>(n));
            CopyChars(at + 2, text, n);
            at += 2 + n;
            return *this;
        }
        // u16 count and the points; the count was checked by PointListSize or PointsSize.
        Block& PointList(const PLIST<LPOINT>& points) {
            Short(static_cast<std::uint16_t>(points.GetCount()));
            for (std::uint32_t i = 0; i < points.GetCount(); ++i) Point(*points.GetAt(i));
            return *this;
        }
        Block& Points(const LPOINT* points, std::size_t count) {
            Short(static_cast<std::uint16_t>(count));
            for (std::size_t i = 0; i < count; ++i) Point(points[i]);
            return *this;
        }
        // u16 line count, then each line as a string; measured by LogicSize.
        Block& Logic(const MLOGIC& logic) {
            at = PutLogic(at, logic);
            return *this;
        }

    private:
        friend class MODEL_FILE;
        // The larger stores out of line, on the position by value: a block whose address never
        // leaves its record keeps its position in a register.
        static char* PutFont(char* at, const tv::TextFont& font);
        static char* PutStandardFont(char* at);
        static char* PutLogic(char* at, const MLOGIC& logic);
        // Most names and lines are short: copied with a few moves of fixed width (overlapping
        // when n is not one) rather than a call.
        static void CopyChars(char* to, const char* from, std::size_t n) {
            if (n > 16) {
                std::memcpy(to, from, n);
            } else if (n >= 8) {
                Move<8>(to, from);
                Move<8>(to + n - 8, from + n - 8);
            } else if (n >= 4) {
                Move<4>(to, from);
                Move<4>(to + n - 4, from + n - 4);
            } else if (n) {
                to[0] = from[0];
                to[n / 2] = from[n / 2];
                to[n - 1] = from[n - 1];
            }
        }
        // Little-endian stores; on a little-endian machine one move each (the byte-wise form is
        // not always merged into one).
        static void Store16(char* at, std::uint16_t value) {
            if constexpr (std::endian::native == std::endian::little) {
                std::memcpy(at, &value, sizeof value);
            } else {
                tv::PutLe16(at, value);
            }
        }
        static void Store32(char* at, std::uint32_t value) {
            if constexpr (std::endian::native == std::endian::little) {
                std::memcpy(at, &value, sizeof value);
            } else {
                tv::PutLe32(at, value);
            }
        }
        template <std::size_t W>
        static void Move(char* to, const char* from) {
            char word[W];
            std::memcpy(word, from, W);
            std::memcpy(to, word, W);
        }

        Block(char* at, std::size_t n) : at(at) {
#ifndef NDEBUG
            end = at + n;
#else
            (void)n;
#endif
        }
        char* at;
#ifndef NDEBUG
        char* end;
#endif
    };

    // A writer that only gathers bytes (Commit is refused).
    MODEL_FILE() = default;
    // A writer for the file at path (a Windows path).
    explicit MODEL_FILE(const char* path);
    MODEL_FILE(const MODEL_FILE&) = delete;
    MODEL_FILE& operator=(const MODEL_FILE&) = delete;
    virtual ~MODEL_FILE();

    // The next n bytes, each to be stored by the block.
    Block Take(std::size_t n) { return Block(Extend(n), n); }
    // Room for n more bytes, so that writing them grows the buffer no more.
    void Reserve(std::size_t n) {
        if (n > capacity - used) Grow(n);
    }
    // The bytes of a string in the file, 2 + its length; a length that does not fit is refused.
    static std::size_t StringSize(const CString& text) { return TextSize(static_cast<std::size_t>(text.GetLength())); }
    // The same for a text of n characters.
    static std::size_t TextSize(std::size_t n) { return 2 + CheckCount(n, "characters in one text"); }
    // The bytes of a point list in the file; a count that does not fit is refused.
    static std::size_t PointListSize(const PLIST<LPOINT>& points) { return PointsSize(points.GetCount()); }
    static std::size_t PointsSize(std::size_t count) {
        return 2 + kPointSize * CheckCount(count, "points in one point list");
    }
    // The bytes of a logic text in the file; a line count or a line too long is refused.
    static std::size_t LogicSize(const MLOGIC& logic);
    // n, when it fits a 16-bit count or length; otherwise refused with xModelWrite naming what.
    static std::size_t CheckCount(std::size_t n, const char* what) {
        if (n > kMaxModelCount) RefuseCount(n, what);
        return n;
    }

    void WriteBytes(const void* data, std::size_t n) {
        if (n) std::memcpy(Extend(n), data, n);
    }
    void WriteLong(std::int32_t value) { Take(4).Long(value); }
    void WriteShort(std::uint16_t value) { Take(2).Short(value); }
    void WriteByte(std::uint8_t value) { *Extend(1) = static_cast<char>(value); }
    void WriteDouble(double value) { Take(8).Double(value); }
    // The value's IEEE-754 bit pattern in four bytes.
    void WriteFloat(float value) { Take(4).Float(value); }
    void WriteByteFill(std::uint8_t value, std::size_t n);
    void WriteShortFill(std::uint8_t value, std::size_t n);
    void WriteLongFill(std::uint8_t value, std::size_t n);
    void WriteLogFont(const tv::TextFont& font) { Take(kLogFontSize).Font(font); }
    // u16 length, then the characters; null or empty is u16 0 alone.
    void WriteString(const CString& text) { WriteChars(text.c_str(), static_cast<std::size_t>(text.GetLength())); }
    void WriteString(const char* text);
    void WriteChars(const char* text, std::size_t n) {
        Take(2 + CheckCount(n, "characters in one text")).Chars(text, n);
    }
    // u16 line count, then each line as a string.
    void WriteLogic(const MLOGIC& logic) { Take(LogicSize(logic)).Logic(logic); }
    void WritePoint(const LPOINT& point) { Take(kPointSize).Point(point); }
    void WritePointList(const PLIST<LPOINT>& points) { Take(PointListSize(points)).PointList(points); }
    void WritePoints(const LPOINT* points, std::size_t count) { Take(PointsSize(count)).Points(points, count); }

    // A 16-bit count or length; one that does not fit is refused with xModelWrite naming what.
    void WriteCount(std::size_t n, const char* what) { WriteShort(static_cast<std::uint16_t>(CheckCount(n, what))); }

    // Puts the gathered bytes in the file, replacing it only when all of them are written.
    // Throws xModelWrite naming the path and the cause.
    void Commit();

    std::string_view Bytes() const { return std::string_view(storage, used); }
    const CString& GetPath() const { return path; }

private:
    // Room for n more bytes at the end, which now count as written.
    char* Extend(std::size_t n) {
        if (n > capacity - used) Grow(n);
        char* at = storage + used;
        used += n;
        return at;
    }
    void Grow(std::size_t n);
    [[noreturn]] static void RefuseCount(std::size_t n, const char* what);

    CString path;
    bool hasPath = false;
    // The bytes before used are written; the rest is room, not yet written (nor cleared). A
    // malloc block, so that growing a model of megabytes moves pages rather than copying them;
    // the writer gone, the block is kept for the next model written on the thread.
    char* storage = nullptr;
    std::size_t capacity = 0;
    std::size_t used = 0;
};

// The font of counters and location texts: height -12, clip precision 2, quality 2, no face name.
inline tv::TextFont StandardFont() {
    tv::TextFont font;
    font.height = -12;
    font.clipPrecision = 2;
    font.quality = 2;
    return font;
}
