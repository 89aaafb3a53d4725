#include "modelgen/model/mlogic.h"

#include <cstdio>
#include <cstring>

#include "modelgen/model/model_exceptions.h"

namespace {

constexpr std::size_t kFirstLines = 8;
constexpr std::size_t kFirstRoom = 120;

}  // namespace

void MLOGIC::AddSpan(const char* piece, std::size_t n) {
    if (n != 0 && piece[0] == '\n') {
        newLine = 1;
        return;
    }
    if (newLine == 1 || starts.empty()) {
        if (starts.empty()) {
            // Room for a few lines at once: most texts have several, and growing from one line
            // doubles its way up through as many heap pieces.
            starts.reserve(kFirstLines);
            text.reserve(n > kFirstRoom ? n : kFirstRoom);
        }
        starts.push_back(text.size());
        newLine = 0;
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
    const char* start = text;
    for (;;) {
        const char* cut = std::strstr(start, "\r\n");
        if (!cut) {
            AddPiece(start);
            return *this;
        }
        AddSpan(start, static_cast<std::size_t>(cut - start));
        newLine = 1;
        start = cut + 2;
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
        const std::vector<std::size_t> lineStarts = starts;
        for (std::size_t i = 0; i < lineStarts.size(); ++i) {
            const std::size_t end = i + 1 < lineStarts.size() ? lineStarts[i + 1] : copy.size();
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
    if (index >= starts.size()) throw xMODEL("MLOGIC: index out of range", "Model Creation Error");
    const std::size_t end = index + 1 < starts.size() ? starts[index + 1] : text.size();
    return std::string_view(text.data() + starts[index], end - starts[index]);
}

CString MLOGIC::Line(std::uint32_t index) const {
    const std::string_view line = LineView(index);
    return CString(line.data(), static_cast<int>(line.size()));
}
