// Golden: expected chart data file bytes, composed field by field as the file layout gives
// them (little-endian; begin/end frame a record with its length word).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "chart/chart_file_format.h"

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
        lengthWords.push_back(bytes.size());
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
        for (std::size_t at : other.lengthWords) lengthWords.push_back(bytes.size() + at);
        bytes.insert(bytes.end(), other.bytes.begin(), other.bytes.end());
        return *this;
    }

    std::vector<std::uint8_t> bytes;
    // The offset of every length word written by begin(), in file order.
    std::vector<std::size_t> lengthWords;

private:
    std::vector<std::size_t> open;
};

inline Golden Banner() {
    Golden g;
    g.u32(67).raw("Tallyvornce Chart Database\r\n").raw(std::string(chart_file::kBanner + 28, 35)).raw("\r\n\r\n");
    return g;
}

// The record of a new chart's options (written as version 12): run 40 hours, two shift files,
// the five built-in attributes, minutes, the graphics-library options. extFiles is the stored
// external-file count (the entries stored are always the two default ones).
inline Golden DefaultOptions(std::uint32_t extFiles = 2) {
    Golden g;
    g.begin(12).str("").time("40", 1).time("", 1).i32(0).i32(1).i32(0).i32(1).i32(1).i32(1);
    g.u32(extFiles);
    g.begin(10).str("").i32(0).i32(1).i32(1).end();
    g.begin(10).str("").i32(0).i32(2).i32(1).end();
    g.u32(5);
    const std::pair<const char*, int> builtIns[] = {{"Name", 0}, {"Cost", 1}, {"VATime", 0}, {"ID", 0}, {"CycleStart", 1}};
    for (const auto& [name, type] : builtIns) g.begin(10).str(name).str("").i32(type).i32(0).end();
    g.u32(0).u32(0).u32(0);
    g.i32(1);
    g.begin(12).i32(1).str("").i32(20).u32(0).end();
    g.end();
    return g;
}

// A whole file: banner, chart record (version 10) with the path, the symbol count, the symbol
// records given and the options record given.
inline Golden ChartFile(std::uint32_t symbolCount, const Golden& symbols, const Golden& options = DefaultOptions()) {
    Golden g = Banner();
    g.begin(10).point(0, 0).rect(0, 0, 0, 0).str("C:\\Charts\\plant").u32(symbolCount).append(symbols).append(options).end();
    return g;
}
