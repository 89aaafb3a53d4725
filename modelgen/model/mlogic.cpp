#include "modelgen/model/mlogic.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "modelgen/model/model_exceptions.h"

namespace {

// The first room a text gets: most logic texts are a line or two.
constexpr std::size_t kFirstRoom = 32;

[[noreturn]] void TooLong() { throw xMODEL("MLOGIC: text too long", "Model Creation Error"); }

}  // namespace

MLOGIC::~MLOGIC() {
    Release(chars, capacity);
    Release(farStarts, farCapacity * sizeof(std::uint32_t));
}

void* MLOGIC::Take(std::size_t n) const { return arena ? arena->Allocate(n) : ::operator new(n); }

void MLOGIC::Release(void* bytes, std::size_t n) const noexcept {
    if (!bytes) return;
    if (arena) {
        tv::RunArena::Discard(bytes, n);
    } else {
        ::operator delete(bytes);
    }
}

void MLOGIC::Reserve(std::size_t n) {
    if (n <= capacity) return;
    if (n > UINT32_MAX) TooLong();
    std::size_t room = capacity == 0 ? kFirstRoom : 2 * static_cast<std::size_t>(capacity);
    if (room < n) room = n;
    if (room > UINT32_MAX) room = UINT32_MAX;
    char* larger = static_cast<char*>(Take(room));
    if (size != 0) std::memcpy(larger, chars, size);
    Release(chars, capacity);
    chars = larger;
    capacity = static_cast<std::uint32_t>(room);
}

void MLOGIC::AddStart(std::size_t at) {
    if (at > UINT32_MAX) TooLong();
    const std::uint32_t start = static_cast<std::uint32_t>(at);
    if (lineCount != 0 && lineCount <= kNearLines) {
        nearStarts[lineCount - 1] = start;
    } else if (lineCount > kNearLines) {
        const std::uint32_t far = lineCount - kNearLines - 1;
        if (far == farCapacity) {
            const std::uint32_t grown = farCapacity == 0 ? 8 : 2 * farCapacity;
            auto* larger = static_cast<std::uint32_t*>(Take(grown * sizeof(std::uint32_t)));
            if (far != 0) std::memcpy(larger, farStarts, far * sizeof(std::uint32_t));
            Release(farStarts, farCapacity * sizeof(std::uint32_t));
            farStarts = larger;
            farCapacity = grown;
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
        AddStart(size);
        newLine = 0;
    }
    if (n == 0) return;
    Reserve(static_cast<std::size_t>(size) + n);
    std::memcpy(chars + size, piece, n);
    size += static_cast<std::uint32_t>(n);
}

MLOGIC& MLOGIC::AddPiece(const char* piece) {
    if (piece) AddSpan(piece, std::strlen(piece));
    return *this;
}

MLOGIC& MLOGIC::AppendText(const char* text) {
    if (!text) return *this;
    if (text[0] == '\n') return AddPiece(text);
    // The model's texts run to megabytes: the cuts are found by the library's scans, not a
    // character at a time.
    const char* start = text;
    const char* const end = text + std::strlen(text);
    for (;;) {
        const char* cut = static_cast<const char*>(std::memchr(start, '\r', static_cast<std::size_t>(end - start)));
        while (cut && cut + 1 < end && cut[1] != '\n') {
            cut = static_cast<const char*>(std::memchr(cut + 1, '\r', static_cast<std::size_t>(end - cut - 1)));
        }
        if (!cut || cut + 1 >= end) {
            AddSpan(start, static_cast<std::size_t>(end - start));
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
        const std::string copy(chars ? chars : "", size);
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
    const std::size_t end = index + 1 < lineCount ? StartOf(index + 1) : size;
    if (end == start) return std::string_view();
    return std::string_view(chars + start, end - start);
}

CString MLOGIC::Line(std::uint32_t index) const {
    const std::string_view line = LineView(index);
    return CString(line.data(), static_cast<int>(line.size()));
}
