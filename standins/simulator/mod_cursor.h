// A reading position in a model file's bytes. Every read checks that the bytes are there and
// names the field, where it is and at which offset when they are not.
#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace modreader {

// A model file that cannot be read: what was expected, where, and at which byte offset.
class ReadError : public std::runtime_error {
public:
    ReadError(const std::string& message, std::size_t offset) : std::runtime_error(message), offset_(offset) {}
    std::size_t Offset() const { return offset_; }

private:
    std::size_t offset_;
};

struct Point {
    std::int32_t x = 0;
    std::int32_t y = 0;
};

class Cursor {
public:
    explicit Cursor(const std::string& bytes) : bytes_(bytes) {}

    std::uint8_t U8(const char* field);
    std::uint16_t U16(const char* field);
    std::int32_t I32(const char* field);
    float F32(const char* field);
    double F64(const char* field);
    // u16 length and the characters.
    std::string Str(const char* field);
    // u16 line count and the lines.
    std::vector<std::string> Logic(const char* field);
    // u16 point count and the points.
    std::vector<Point> Points(const char* field);
    Point ReadPoint(const char* field);
    // The 60-byte font image; gives the face name.
    std::string Font(const char* field);
    // A count of entries that take at least minimumBytes each, checked against what is left.
    std::uint16_t Count(const char* field, std::size_t minimumBytes);

    // Fields whose value the layout fixes: another value means a damaged or misread file.
    void ExpectU8(std::uint8_t value, const char* field);
    void ExpectU16(std::uint16_t value, const char* field);
    void ExpectI32(std::int32_t value, const char* field);
    void ExpectZeros(std::size_t n, const char* field);

    std::size_t Offset() const { return offset_; }
    std::size_t Remaining() const { return bytes_.size() - offset_; }

    [[noreturn]] void Fail(const std::string& problem) const;

    // Names the part of the file being read for the messages; nests.
    class Scope {
    public:
        Scope(Cursor& cursor, std::string where) : cursor_(cursor) { cursor_.where_.push_back(std::move(where)); }
        ~Scope() { cursor_.where_.pop_back(); }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        Cursor& cursor_;
    };

private:
    const unsigned char* Take(std::size_t n, const char* field);
    void Check(std::int64_t found, std::int64_t value, std::size_t at, const char* field);

    const std::string& bytes_;
    std::size_t offset_ = 0;
    std::vector<std::string> where_;
};

}  // namespace modreader
