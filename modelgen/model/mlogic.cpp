#include "modelgen/model/mlogic.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "modelgen/model/model_exceptions.h"

namespace {

constexpr std::size_t kFirstRoom = 120;

}  // namespace

void MLOGIC::AddStart(std::size_t at) {
    if (at > UINT32_MAX) throw xMODEL("MLOGIC: text too long", "Model Creation Error");
    const std::uint32_t start = static_cast<std::uint32_t>(at);
    if (lineCount != 0 && lineCount <= kNearLines) {
        nearStarts[lineCount - 1] = start;
    } else if (lineCount > kNearLines) {
        const std::uint32_t far = lineCount - kNearLines - 1;
        if (far == farCapacity) {
            const std::uint32_t capacity = farCapacity == 0 ? 8 : 2 * farCapacity;
            std::unique_ptr<std::uint32_t[]> larger(new std::uint32_t[capacity]);
            if (far != 0) std::memcpy(larger.get(), farStarts.get(), far * sizeof(std::uint32_t));
            farStarts = std::move(larger);
            farCapacity = capacity;
        }
        farStarts[far] = start;
    }
    ++lineCount;
}

void MLOGIC::AddSpan(const char* piece, std::size_t n) {
    if (n != 0 && piece[0] == '\n') {
        newLine = 1;
        return;
    }
    if (newLine == 1 || lineCount == 0) {
        AddStart(text.size());
        newLine = 0;
    }
    // A text that outgrows the string's own room gets room for a few lines at once rather than
    // doubling its way up through as many heap pieces.
    const std::size_t needed = text.size() + n;
    if (needed > text.capacity() && text.capacity() < kFirstRoom) {
        text.reserve(needed > kFirstRoom ? needed : kFirstRoom);
    }
    text.append(piece, n);
}

MLOGIC& MLOGIC::AddPiece(const char* piece) {
    if (piece) AddSpan(piece, std::strlen(piece));
    return *this;
}

MLOGIC& MLOGIC::AppendText(const char* text) {
    if (!text) return *this;
    if (text[0] == '\n') return AddPiece(text);
    // One pass finds both the cuts and the end: most pieces are a few characters.
    const char* start = text;
    for (const char* p = text;; ++p) {
        if (*p == '\0') {
            AddSpan(start, static_cast<std::size_t>(p - start));
            return *this;
        }
        if (p[0] == '\r' && p[1] == '\n') {
            AddSpan(start, static_cast<std::size_t>(p - start));
            newLine = 1;
            start = p + 2;
            p = start - 1;
        }
    }
}

MLOGIC& MLOGIC::operator<<(int value) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%d", value);
    return AppendText(digits);
}

MLOGIC& MLOGIC::operator<<(const MLOGIC& other) {
    if (&other == this) {
        // Appending a text to itself copies its lines once, from a copy that does not move.
        const std::string copy = text;
        const std::uint32_t count = lineCount;
        std::vector<std::uint32_t> lineStarts;
        for (std::uint32_t i = 0; i < count; ++i) lineStarts.push_back(StartOf(i));
        for (std::uint32_t i = 0; i < count; ++i) {
            const std::size_t end = i + 1 < count ? lineStarts[i + 1] : copy.size();
            AddSpan(copy.data() + lineStarts[i], end - lineStarts[i]);
            newLine = 1;
        }
        return *this;
    }
    for (std::uint32_t i = 0; i < other.GetCount(); ++i) {
        const std::string_view line = other.LineView(i);
        AddSpan(line.data(), line.size());
        newLine = 1;
    }
    return *this;
}

std::string_view MLOGIC::LineView(std::uint32_t index) const {
    if (index >= lineCount) throw xMODEL("MLOGIC: index out of range", "Model Creation Error");
    const std::size_t start = StartOf(index);
    const std::size_t end = index + 1 < lineCount ? StartOf(index + 1) : text.size();
    return std::string_view(text.data() + start, end - start);
}

CString MLOGIC::Line(std::uint32_t index) const {
    const std::string_view line = LineView(index);
    return CString(line.data(), static_cast<int>(line.size()));
}
