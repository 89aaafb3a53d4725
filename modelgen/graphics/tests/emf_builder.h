// Builds enhanced-metafile bytes record by record, for the reader's tests: a header first, an
// end record and the header's byte and record counts filled in by Bytes().
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "modelgen/graphics/emf_records.h"

class EmfBuilder {
public:
    explicit EmfBuilder(std::uint16_t handles = 8) {
        Begin(emf::kHeader);
        for (int i = 0; i < 8; ++i) I32(0);  // bounds and frame
        U32(emf::kSignature);
        U32(0x10000);
        U32(0);  // bytes, filled in
        U32(0);  // records, filled in
        U16(handles);
        U16(0);
        for (int i = 0; i < 3; ++i) U32(0);  // description, palette
        for (int i = 0; i < 4; ++i) I32(1000);  // device sizes
        End();
    }

    // A record of any type with the given 32-bit fields after its type and size.
    EmfBuilder& Record(std::uint32_t type, std::initializer_list<std::int64_t> fields) {
        Begin(type);
        for (std::int64_t field : fields) I32(field);
        return End();
    }
    EmfBuilder& WindowExt(int x, int y) { return Record(emf::kSetWindowExtEx, {x, y}); }
    EmfBuilder& ViewportExt(int x, int y) { return Record(emf::kSetViewportExtEx, {x, y}); }
    EmfBuilder& ViewportOrg(int x, int y) { return Record(emf::kSetViewportOrgEx, {x, y}); }
    EmfBuilder& Pen(std::uint32_t slot, std::uint32_t style, int width, std::uint32_t colour) {
        return Record(emf::kCreatePen, {slot, style, width, 0, colour});
    }
    EmfBuilder& Brush(std::uint32_t slot, std::uint32_t style, std::uint32_t colour, std::uint32_t hatch) {
        return Record(emf::kCreateBrushIndirect, {slot, style, colour, hatch});
    }
    EmfBuilder& Select(std::uint32_t index) { return Record(emf::kSelectObject, {index}); }
    EmfBuilder& Delete(std::uint32_t index) { return Record(emf::kDeleteObject, {index}); }
    EmfBuilder& Box(std::uint32_t type, int left, int top, int right, int bottom) {
        return Record(type, {left, top, right, bottom});
    }
    EmfBuilder& Font(std::uint32_t slot, int height, int width, int escapement, const std::u16string& face) {
        Begin(emf::kExtCreateFontIndirectW);
        U32(slot);
        I32(height);
        I32(width);
        I32(escapement);
        I32(escapement);
        I32(400);
        U32(0);  // italic, underline, strike-out, character set
        U32(0);  // precisions, quality, pitch
        for (std::size_t i = 0; i < 32; ++i) U16(i < face.size() ? face[i] : 0);
        return End();
    }
    // Points as (x, y) pairs; 16-bit types take 16-bit coordinates.
    EmfBuilder& Poly(std::uint32_t type, const std::vector<std::pair<int, int>>& points) {
        Begin(type);
        for (int i = 0; i < 4; ++i) I32(0);
        U32(static_cast<std::uint32_t>(points.size()));
        PutPoints(type, points);
        return End();
    }
    EmfBuilder& PolyPoly(std::uint32_t type, const std::vector<std::vector<std::pair<int, int>>>& shapes) {
        Begin(type);
        for (int i = 0; i < 4; ++i) I32(0);
        U32(static_cast<std::uint32_t>(shapes.size()));
        std::uint32_t total = 0;
        for (const auto& shape : shapes) total += static_cast<std::uint32_t>(shape.size());
        U32(total);
        for (const auto& shape : shapes) U32(static_cast<std::uint32_t>(shape.size()));
        for (const auto& shape : shapes) PutPoints(type, shape);
        return End();
    }
    EmfBuilder& Text(int x, int y, const std::u16string& text, std::uint32_t options = 0) {
        Begin(emf::kExtTextOutW);
        for (int i = 0; i < 4; ++i) I32(0);
        U32(1);  // graphics mode
        U32(0);
        U32(0);  // scales
        I32(x);
        I32(y);
        U32(static_cast<std::uint32_t>(text.size()));
        U32(76);  // the string follows the fixed part
        U32(options);
        for (int i = 0; i < 4; ++i) I32(0);
        U32(0);  // no spacing array
        for (char16_t unit : text) U16(unit);
        Align();
        return End();
    }
    // A StretchDIBits of the given bounds with bitmap information and bits as given.
    EmfBuilder& Bitmap(int left, int top, int right, int bottom, const std::string& info, const std::string& bits) {
        Begin(emf::kStretchDIBits);
        I32(left);
        I32(top);
        I32(right);
        I32(bottom);
        for (int i = 0; i < 6; ++i) I32(0);  // destination and source
        U32(80);
        U32(static_cast<std::uint32_t>(info.size()));
        U32(80 + static_cast<std::uint32_t>(info.size()));
        U32(static_cast<std::uint32_t>(bits.size()));
        U32(0);
        U32(0x00CC0020);
        I32(right - left);
        I32(bottom - top);
        bytes_ += info;
        bytes_ += bits;
        Align();
        return End();
    }
    // The finished metafile: the records so far, an end record and the header's counts.
    std::string Bytes() const {
        std::string out = bytes_;
        std::string eof;
        auto put = [&eof](std::uint32_t v) {
            for (int i = 0; i < 4; ++i) eof.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
        };
        put(emf::kEof);
        put(20);
        put(0);
        put(16);
        put(20);
        out += eof;
        Patch(out, 48, static_cast<std::uint32_t>(out.size()));
        Patch(out, 52, records_ + 1);
        return out;
    }
    // The bytes without an end record and with the header's counts as they stand.
    const std::string& Unfinished() const { return bytes_; }

    static void Patch(std::string& bytes, std::size_t offset, std::uint32_t value) {
        for (int i = 0; i < 4; ++i) bytes[offset + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
    }

private:
    void Begin(std::uint32_t type) {
        start_ = bytes_.size();
        U32(type);
        U32(0);
    }
    EmfBuilder& End() {
        Patch(bytes_, start_ + 4, static_cast<std::uint32_t>(bytes_.size() - start_));
        ++records_;
        return *this;
    }
    void PutPoints(std::uint32_t type, const std::vector<std::pair<int, int>>& points) {
        const bool small = type >= emf::kPolygon16 && type <= emf::kPolyPolygon16;
        for (const auto& [x, y] : points) {
            if (small) {
                U16(static_cast<std::uint16_t>(x));
                U16(static_cast<std::uint16_t>(y));
            } else {
                I32(x);
                I32(y);
            }
        }
    }
    void Align() {
        while (bytes_.size() % 4 != 0) bytes_.push_back('\0');
    }
    void U16(std::uint32_t v) {
        bytes_.push_back(static_cast<char>(v & 0xFF));
        bytes_.push_back(static_cast<char>((v >> 8) & 0xFF));
    }
    void U32(std::uint32_t v) {
        U16(v & 0xFFFF);
        U16(v >> 16);
    }
    void I32(std::int64_t v) { U32(static_cast<std::uint32_t>(v)); }

    std::string bytes_;
    std::size_t start_ = 0;
    std::uint32_t records_ = 0;
};
