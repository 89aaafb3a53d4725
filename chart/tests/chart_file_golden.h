// Golden: expected chart data file bytes, composed field by field as the file layout gives
// them (little-endian; begin/end frame a record with its length word).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class Golden {
public:
    Golden& u8(std::uint8_t v) {
        bytes.push_back(v);
        return *this;
    }
    Golden& u16(std::uint16_t v) { return u8(v & 0xFF).u8(v >> 8); }
    Golden& u32(std::uint32_t v) { return u16(v & 0xFFFF).u16(v >> 16); }
    Golden& i32(std::int32_t v) { return u32(static_cast<std::uint32_t>(v)); }
    Golden& raw(const std::string& text) {
        bytes.insert(bytes.end(), text.begin(), text.end());
        return *this;
    }
    Golden& str(const std::string& text) { return u32(static_cast<std::uint32_t>(text.size())).raw(text); }
    // A TIME_UNIT, RUN_TIME or TIME_AMPM: text, then the 4-byte unit or flag.
    Golden& time(const std::string& text, std::int32_t unit) { return str(text).i32(unit); }
    Golden& point(std::int32_t x, std::int32_t y) { return i32(x).i32(y); }
    Golden& rect(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
        return u32(0x004FA5D4).u32(0x004F7934).i32(x1).i32(y1).u32(0x004F7934).i32(x2).i32(y2);
    }
    // A framed record: version word, then a length word filled by end().
    Golden& begin(std::uint16_t version) {
        u16(version);
        open.push_back(bytes.size());
        return u32(0);
    }
    Golden& end() {
        const std::size_t at = open.back();
        open.pop_back();
        const auto length = static_cast<std::uint32_t>(bytes.size() - at - 4);
        for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<std::uint8_t>(length >> (8 * i));
        return *this;
    }
    // A record whose version has no length word.
    Golden& unframed(std::uint16_t version) { return u16(version); }
    Golden& append(const Golden& other) {
        bytes.insert(bytes.end(), other.bytes.begin(), other.bytes.end());
        return *this;
    }

    std::vector<std::uint8_t> bytes;

private:
    std::vector<std::size_t> open;
};
