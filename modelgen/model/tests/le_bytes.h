// Builds expected model-file bytes by hand, field by field, little-endian.
#pragma once

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>

// Gathers expected bytes in data through calls that append and return the same object, so fields
// chain in file order. Wider fields are built from u8, low byte first, so the result does not
// depend on the machine's byte order.
struct LeBytes {
    std::string data;

    LeBytes& u8(unsigned value) {
        data.push_back(static_cast<char>(value & 0xFF));
        return *this;
    }
    LeBytes& u16(unsigned value) { return u8(value).u8(value >> 8); }
    // The 64-bit parameter takes signed and unsigned 32-bit values unchanged; the cast then keeps
    // the low 32 bits, so -12 becomes F4 FF FF FF.
    LeBytes& i32(std::int64_t value) {
        const auto bits = static_cast<std::uint32_t>(value);
        return u16(bits & 0xFFFF).u16(bits >> 16);
    }
    // Copies the bits, not the value: 2.0 gives seven zero bytes, then 0x40.
    LeBytes& f64(double value) {
        std::uint64_t bits;
        std::memcpy(&bits, &value, 8);
        return i32(static_cast<std::uint32_t>(bits)).i32(static_cast<std::uint32_t>(bits >> 32));
    }
    LeBytes& zeros(std::size_t n) {
        data.append(n, '\0');
        return *this;
    }
    LeBytes& chars(const std::string& text) {
        data += text;
        return *this;
    }
    LeBytes& str(const std::string& text) { return u16(static_cast<unsigned>(text.size())).chars(text); }
    LeBytes& logic(std::initializer_list<const char*> lines) {
        u16(static_cast<unsigned>(lines.size()));
        for (const char* line : lines) str(line);
        return *this;
    }
    LeBytes& point(std::int32_t x, std::int32_t y) { return i32(x).i32(y); }
    // Height -12, clip precision and quality 2, everything else 0.
    LeBytes& standardFont() { return i32(-12).zeros(21).u8(2).u8(2).zeros(33); }
    LeBytes& append(const LeBytes& other) {
        data += other.data;
        return *this;
    }
};
