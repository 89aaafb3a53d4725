#include "modelgen/model/mlogic.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "modelgen/model/model_exceptions.h"

namespace {

static_assert(__STDCPP_DEFAULT_NEW_ALIGNMENT__ >= 8 && tv::RunArena::kAlign >= 8,
              "a body's address leaves the three low bits of a text's word free");

[[noreturn]] void TooLong() { throw xMODEL("MLOGIC: text too long", "Model Creation Error"); }

}  // namespace

void MLOGIC::Free() noexcept {
    Text* text = BodyOf(state);
    tv::RunArena* arena = text->arena;
    if (text->chars != FirstRoomOf(text)) Release(arena, text->chars, text->capacity);
    Release(arena, text->farStarts, text->farCapacity * sizeof(std::uint32_t));
    Release(arena, text, sizeof(Text) + kFirstRoom);
}

void* MLOGIC::Take(tv::RunArena* arena, std::size_t n) { return arena ? arena->Allocate(n) : ::operator new(n); }

inline MLOGIC::Text* MLOGIC::NewBody() {
    tv::RunArena* arena = ArenaOf(state);
    // The first room lies right after the body: one piece for a text of a line or two.
    auto* text = static_cast<Text*>(Take(arena, sizeof(Text) + kFirstRoom));
    *text = Text{arena, FirstRoomOf(text), 0, static_cast<std::uint32_t>(kFirstRoom), 0, {}, 0, nullptr};
    state = reinterpret_cast<std::uintptr_t>(text) | (state & kNewLine) | (arena ? kInArena : 0);
    return text;
}

MLOGIC::Text& MLOGIC::Body() { return (state & kUnfilled) ? *NewBody() : *BodyOf(state); }

void MLOGIC::Release(tv::RunArena* arena, void* bytes, std::size_t n) noexcept {
    if (!bytes) return;
    if (arena) {
        tv::RunArena::Discard(bytes, n);
    } else {
        ::operator delete(bytes);
    }
}

void MLOGIC::Reserve(Text& text, std::size_t n) {
    if (n <= text.capacity) return;
    if (n > UINT32_MAX) TooLong();
    std::size_t room = text.capacity == 0 ? kFirstRoom : 2 * static_cast<std::size_t>(text.capacity);
    if (room < n) room = n;
    if (room > UINT32_MAX) room = UINT32_MAX;
    char* larger = static_cast<char*>(Take(text.arena, room));
    if (text.size != 0) std::memcpy(larger, text.chars, text.size);
    if (text.chars != FirstRoomOf(&text)) Release(text.arena, text.chars, text.capacity);
    text.chars = larger;
    text.capacity = static_cast<std::uint32_t>(room);
}

inline void MLOGIC::AddStart(Text& text, std::size_t at) {
    if (at > UINT32_MAX) TooLong();
    const std::uint32_t start = static_cast<std::uint32_t>(at);
    const std::uint32_t lineCount = text.lineCount;
    if (lineCount - 1 < kNearLines) {
        text.nearStarts[lineCount - 1] = start;
    } else if (lineCount != 0) {
        AddFarStart(text, start);
    }
    ++text.lineCount;
}

// Apart, so that starting one of the first lines saves no registers for growing the array.
void MLOGIC::AddFarStart(Text& text, std::uint32_t start) {
    const std::uint32_t used = text.lineCount - kNearLines - 1;
    if (used == text.farCapacity) {
        const std::uint32_t grown = text.farCapacity == 0 ? 8 : 2 * text.farCapacity;
        auto* larger = static_cast<std::uint32_t*>(Take(text.arena, grown * sizeof(std::uint32_t)));
        if (used != 0) std::memcpy(larger, text.farStarts, used * sizeof(std::uint32_t));
        Release(text.arena, text.farStarts, text.farCapacity * sizeof(std::uint32_t));
        text.farStarts = larger;
        text.farCapacity = grown;
    }
    text.farStarts[used] = start;
}

void MLOGIC::AddSpan(const char* piece, std::size_t n) {
    if (n != 0 && piece[0] == '\n') {
        AskNewLine();
        return;
    }
    AddChars(piece, n);
}

// The first piece: a body whose first line starts here, made in place rather than through
// Body, as most texts' first piece comes here.
MLOGIC::Text* MLOGIC::FirstRoomFor(std::size_t n) {
    Text& text = *NewBody();
    text.lineCount = 1;
    state &= ~kNewLine;
    if (n > text.capacity) Reserve(text, n);
    return &text;
}

MLOGIC::Text* MLOGIC::GrownFor(Text& text, std::size_t need) {
    Reserve(text, need);
    return &text;
}

// Its rare ways out are calls it ends with, so that the way that only starts a line saves no
// registers.
MLOGIC::Text* MLOGIC::RoomFor(std::size_t n) {
    const std::uintptr_t word = state;
    if (word & kUnfilled) return FirstRoomFor(n);
    Text& text = *BodyOf(word);
    if ((word & kNewLine) || text.lineCount == 0) {
        const std::uint32_t lineCount = text.lineCount;
        if (lineCount - 1 >= kNearLines && lineCount != 0) return FarLineFor(text, n);
        if (lineCount != 0) text.nearStarts[lineCount - 1] = text.size;
        text.lineCount = lineCount + 1;
        state = word & ~kNewLine;
    }
    const std::size_t need = static_cast<std::size_t>(text.size) + n;
    if (need > text.capacity) return GrownFor(text, need);
    return &text;
}

MLOGIC::Text* MLOGIC::FarLineFor(Text& text, std::size_t n) {
    AddStart(text, text.size);
    state &= ~kNewLine;
    const std::size_t need = static_cast<std::size_t>(text.size) + n;
    if (need > text.capacity) Reserve(text, need);
    return &text;
}

MLOGIC& MLOGIC::AddPiece(const char* piece) {
    if (piece) AddSpan(piece, std::strlen(piece));
    return *this;
}

MLOGIC& MLOGIC::AppendScanned(const char* text) { return AppendText(text); }

MLOGIC& MLOGIC::AppendCut(const char* text, std::size_t cr) {
    // The model's texts run to megabytes: the cuts are found by the library's scans, not a
    // character at a time.
    const char* start = text;
    const char* const end = text + cr + std::strlen(text + cr);
    const char* cut = text + cr;
    for (;;) {
        while (cut && cut + 1 < end && cut[1] != '\n') {
            cut = static_cast<const char*>(std::memchr(cut + 1, '\r', static_cast<std::size_t>(end - cut - 1)));
        }
        if (!cut || cut + 1 >= end) {
            AddSpan(start, static_cast<std::size_t>(end - start));
            return *this;
        }
        AddSpan(start, static_cast<std::size_t>(cut - start));
        AskNewLine();
        start = cut + 2;
        cut = static_cast<const char*>(std::memchr(start, '\r', static_cast<std::size_t>(end - start)));
    }
}

MLOGIC& MLOGIC::operator<<(int value) {
    char digits[12];
    char* at = digits + sizeof digits;
    *--at = '\0';
    // Through unsigned, so the most negative value has its digits too.
    std::uint32_t magnitude = value < 0 ? 0u - static_cast<std::uint32_t>(value) : static_cast<std::uint32_t>(value);
    do {
        *--at = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (value < 0) *--at = '-';
    return AppendText(at);
}

MLOGIC& MLOGIC::AppendLines(const MLOGIC& other) {
    if (&other == this) {
        // Appending a text to itself copies its lines once, from a copy that does not move.
        const Text* text = Filled();
        if (!text) return *this;
        const std::string copy(text->chars ? text->chars : "", text->size);
        const std::uint32_t count = text->lineCount;
        std::vector<std::uint32_t> lineStarts;
        for (std::uint32_t i = 0; i < count; ++i) lineStarts.push_back(StartOf(*text, i));
        for (std::uint32_t i = 0; i < count; ++i) {
            const std::size_t end = i + 1 < count ? lineStarts[i + 1] : copy.size();
            AddSpan(copy.data() + lineStarts[i], end - lineStarts[i]);
            AskNewLine();
        }
        return *this;
    }
    const Text* from = other.Filled();
    if (!from || from->lineCount == 0) return *this;
    // The other text's bytes in one copy and its line starts moved by where they land; its
    // first line extends the last one here unless a new line was requested, as a piece would.
    Text& text = Body();
    const std::uint32_t base = text.size;
    Reserve(text, static_cast<std::size_t>(base) + from->size);
    if (from->size != 0) std::memcpy(text.chars + base, from->chars, from->size);
    text.size = base + from->size;
    std::uint32_t first = 0;
    if (!NewLineAsked() && text.lineCount != 0) first = 1;
    for (std::uint32_t i = first; i < from->lineCount; ++i) AddStart(text, static_cast<std::size_t>(base) + StartOf(*from, i));
    AskNewLine();
    return *this;
}

std::string_view MLOGIC::LineView(std::uint32_t index) const {
    const Text* text = Filled();
    if (!text || index >= text->lineCount) throw xMODEL("MLOGIC: index out of range", "Model Creation Error");
    const std::size_t start = StartOf(*text, index);
    const std::size_t end = index + 1 < text->lineCount ? StartOf(*text, index + 1) : text->size;
    if (end == start) return std::string_view();
    return std::string_view(text->chars + start, end - start);
}

CString MLOGIC::Line(std::uint32_t index) const {
    const std::string_view line = LineView(index);
    return CString(line.data(), static_cast<int>(line.size()));
}
