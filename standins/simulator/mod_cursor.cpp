/*
 * Reads a byte string front to back as little-endian numbers, counted strings, lists and points.
 * Every read goes through Take, which checks the bytes left before it moves the shared offset.
 * List and string lengths go through Count, which refuses an impossible count before memory is
 * reserved for it. Every failure ends in Fail, which throws a ReadError with the offset, and the
 * checking methods first set the offset back to the value at fault.
 */
#include "standins/simulator/mod_cursor.h"

#include <cstring>

namespace modreader {

// Never returns. The entries of where_ lead the message from first to last: "a" and "b" give "a:
// b: problem (offset 12)".
void Cursor::Fail(const std::string& problem) const {
    std::string message;
    for (const std::string& part : where_) message += part + ": ";
    message += problem + " (offset " + std::to_string(offset_) + ")";
    throw ReadError(message, offset_);
}

const unsigned char* Cursor::Take(std::size_t n, const char* field) {
    // Compares with what is left instead of adding n to the offset, so a huge n cannot wrap round.
    // On failure the offset has not moved.
    if (n > Remaining()) {
        Fail(std::string(field) + " needs " + std::to_string(n) + " bytes but the file has " +
             std::to_string(Remaining()) + " left");
    }
    // Points into the cursor's own bytes without copying, so it is good only as long as they are.
    const auto* at = reinterpret_cast<const unsigned char*>(bytes_.data()) + offset_;
    offset_ += n;
    return at;
}

std::uint8_t Cursor::U8(const char* field) { return *Take(1, field); }

std::uint16_t Cursor::U16(const char* field) {
    const unsigned char* p = Take(2, field);
    // Low byte first: 34 12 gives 0x1234.
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

std::int32_t Cursor::I32(const char* field) {
    const unsigned char* p = Take(4, field);
    // The top byte is made unsigned before the shift, since 0x80 or more shifted by 24 would not
    // fit an int. FF FF FF FF becomes -1.
    const std::uint32_t bits = p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
    return static_cast<std::int32_t>(bits);
}

float Cursor::F32(const char* field) {
    const auto bits = static_cast<std::uint32_t>(I32(field));
    float value;
    // Copies the bit pattern; a cast would convert the integer's value instead.
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

double Cursor::F64(const char* field) {
    // Two separate statements fix the order, low half first; within one expression the two reads
    // could run in either order.
    const auto low = static_cast<std::uint32_t>(I32(field));
    const auto high = static_cast<std::uint32_t>(I32(field));
    const std::uint64_t bits = (static_cast<std::uint64_t>(high) << 32) | low;
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

std::string Cursor::Str(const char* field) {
    const std::uint16_t length = Count(field, 1);
    const unsigned char* p = Take(length, field);
    return std::string(reinterpret_cast<const char*>(p), length);
}

std::vector<std::string> Cursor::Logic(const char* field) {
    // Even an empty line takes the 2 bytes of its own length, so that is the least each entry
    // needs.
    const std::uint16_t count = Count(field, 2);
    std::vector<std::string> lines;
    lines.reserve(count);
    for (std::uint16_t i = 0; i < count; ++i) lines.push_back(Str(field));
    return lines;
}

Point Cursor::ReadPoint(const char* field) {
    Point point;
    point.x = I32(field);
    point.y = I32(field);
    return point;
}

std::vector<Point> Cursor::Points(const char* field) {
    // A point is two 4-byte numbers, so 3 points need 24 bytes.
    const std::uint16_t count = Count(field, 8);
    std::vector<Point> points;
    points.reserve(count);
    for (std::uint16_t i = 0; i < count; ++i) points.push_back(ReadPoint(field));
    return points;
}

std::string Cursor::Font(const char* field) {
    // The record is always 60 bytes, with the face name in the last 32 (28 + 32 = 60). strnlen
    // stops at the first zero byte or after 32, so a name that fills the field needs no
    // terminator.
    const unsigned char* p = Take(60, field);
    const char* face = reinterpret_cast<const char*>(p + 28);
    return std::string(face, strnlen(face, 32));
}

std::uint16_t Cursor::Count(const char* field, std::size_t minimumBytes) {
    const std::size_t at = offset_;
    const std::uint16_t count = U16(field);
    if (static_cast<std::size_t>(count) * minimumBytes > Remaining()) {
        // Back to the count itself, so the error points at it. Remaining then includes its 2 bytes
        // again, which the message takes off: 5 points with 30 bytes after the count need 40 and
        // are reported with 30 left.
        offset_ = at;
        Fail(std::string(field) + " says " + std::to_string(count) + " but the file has only " +
             std::to_string(Remaining() - 2) + " bytes left");
    }
    return count;
}

void Cursor::Check(std::int64_t found, std::int64_t value, std::size_t at, const char* field) {
    if (found == value) return;
    // The value has already been read, so the offset returns to its start for the message. The
    // 64-bit parameters hold each of the three widths unchanged.
    offset_ = at;
    Fail(std::string(field) + " is " + std::to_string(found) + ", not " + std::to_string(value));
}

void Cursor::ExpectU8(std::uint8_t value, const char* field) {
    const std::size_t at = offset_;
    Check(U8(field), value, at, field);
}

void Cursor::ExpectU16(std::uint16_t value, const char* field) {
    const std::size_t at = offset_;
    Check(U16(field), value, at, field);
}

void Cursor::ExpectI32(std::int32_t value, const char* field) {
    const std::size_t at = offset_;
    Check(I32(field), value, at, field);
}

void Cursor::ExpectZeros(std::size_t n, const char* field) {
    const std::size_t at = offset_;
    const unsigned char* p = Take(n, field);
    for (std::size_t i = 0; i < n; ++i) {
        if (p[i] != 0) {
            // Reports the first byte that is not zero, not the start of the run: a run at 100
            // whose third byte is set fails at 102.
            offset_ = at + i;
            Fail(std::string(field) + " should be zero");
        }
    }
}

}  // namespace modreader
