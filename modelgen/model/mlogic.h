// MLOGIC: a logic text of the simulator's language as a list of lines, filled piece by piece.
// A piece that begins with a line feed asks for a new line; text is cut into lines at CR LF.
// The lines lie end to end in one buffer beside the offsets where they begin: a model holds
// tens of thousands of logic texts, and a heap piece per line made most of their cost. A text
// made while a generation's arena is open keeps its bytes there. An empty text is one word and
// holds nothing else: a place's translation carries eighteen, most of them never filled.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "modelgen/model/prefetch_lines.h"
#include "modelgen/model/run_arena.h"
#include "platform/cstring.h"

class MLOGIC {
public:
    MLOGIC() = default;
    MLOGIC(const MLOGIC&) = delete;
    MLOGIC& operator=(const MLOGIC&) = delete;
    ~MLOGIC() {
        // Bytes in an arena go back with it; only a build that marks freed pieces visits them.
        // Told from the word itself: the body is not read again only to be let go.
        if (!(state & kUnfilled) && (tv::RunArena::kMarksDiscarded || !(state & kInArena))) Free();
    }

    // A leading line feed requests a new line (the rest of the piece is dropped); otherwise the
    // piece starts a new line when one was requested, or extends the last line.
    MLOGIC& AddPiece(const char* piece);
    // Cuts the text at each CR LF into pieces, each cut requesting a new line. Null does nothing.
    // Inline so that for a literal the compiler settles the line feed, the length and the lack
    // of a CR: kLineMarker comes down to setting a flag, a literal to one copy of known length.
    // Other texts are scanned once, for a CR and their end together.
    MLOGIC& AppendText(const char* text) {
        if (!text) return *this;
        if (text[0] == '\n') {
            AskNewLine();
            return *this;
        }
        if (text[0] == '\0') {
            AddChars(text, 0);
            return *this;
        }
        const std::size_t head = std::strcspn(text, "\r");
        if (text[head] != '\0') return AppendCut(text, head);
        AddChars(text, head);
        return *this;
    }

    // The same for a text whose n characters are known, with its nul at text[n] (a string's
    // own, a nul among them too): a short one is looked over here for a CR or a nul, not by a
    // library scan, as most pieces the translation appends are a number or a name.
    [[gnu::always_inline]] MLOGIC& AppendCounted(const char* text, std::size_t n) {
        if (n - 1 < kShortScan && text[0] != '\n' && !HoldsCrOrNul(text, n)) {
            AddShort(text, n);
            return *this;
        }
        if (n == 0) {
            AddChars(text, 0);
            return *this;
        }
        return AppendScanned(text);
    }

    [[gnu::always_inline]] MLOGIC& operator<<(const CString& text) { return AppendCounted(text.c_str(), text.str().size()); }
    MLOGIC& operator<<(const char* text) { return AppendText(text); }
    MLOGIC& operator<<(int value);
    // Each line of the other text, each followed by a new-line request. An empty text changes
    // nothing (most of the blocks a place assembles are empty).
    MLOGIC& operator<<(const MLOGIC& other) { return other.IsEmpty() ? *this : AppendLines(other); }

    // The line at index; xMODEL "MLOGIC: index out of range" when there is none.
    CString Line(std::uint32_t index) const;
    // The same, in place; valid until the text changes.
    std::string_view LineView(std::uint32_t index) const;
    // Each line in order, in place (valid until the text changes).
    template <class F>
    void ForEachLine(F&& visit) const {
        const Text* text = Filled();
        if (!text) return;
        for (std::uint32_t i = 0; i < text->lineCount; ++i) {
            const std::uint32_t start = StartOf(*text, i);
            const std::uint32_t end = i + 1 < text->lineCount ? StartOf(*text, i + 1) : text->size;
            visit(end == start ? std::string_view() : std::string_view(text->chars + start, end - start));
        }
    }
    std::uint32_t GetCount() const {
        const Text* text = Filled();
        return text ? text->lineCount : 0;
    }
    bool IsEmpty() const { return GetCount() == 0; }
    // The characters of all lines together, line breaks not counted.
    std::size_t CharCount() const {
        const Text* text = Filled();
        return text ? text->size : 0;
    }
    // Asks for the body and its first room to be brought into the cache; reads nothing.
    [[gnu::always_inline]] void Prefetch() const {
        if (!(state & kUnfilled)) tv::PrefetchLines(BodyOf(state), sizeof(Text) + kFirstRoom);
    }

private:
    // Longer counted texts go to the library's scan.
    static constexpr std::size_t kShortScan = 16;
    static bool HoldsCrOrNul(const char* text, std::size_t n) {
        for (std::size_t i = 0; i < n; ++i) {
            const unsigned char c = static_cast<unsigned char>(text[i]);
            if (c <= '\r' && (c == '\r' || c == '\0')) return true;
        }
        return false;
    }
    // AppendText out of line, for the counted texts it has to look over.
    [[gnu::noinline]] MLOGIC& AppendScanned(const char* text);
    static constexpr std::uint32_t kNearLines = 2;
    // The first room a text gets, with its body: most logic texts are a line or two.
    static constexpr std::size_t kFirstRoom = 64;
    // What a text holds once something is put in it.
    struct Text {
        tv::RunArena* arena;
        char* chars;
        std::uint32_t size;
        std::uint32_t capacity;
        std::uint32_t lineCount;
        std::uint32_t nearStarts[kNearLines];
        std::uint32_t farCapacity;
        std::uint32_t* farStarts;
    };

    // The text's body, or null before anything was put in it.
    const Text* Filled() const { return (state & kUnfilled) ? nullptr : BodyOf(state); }
    static Text* BodyOf(std::uintptr_t word) { return reinterpret_cast<Text*>(word & ~kFlags); }
    // A new line was asked for: the next piece starts one.
    bool NewLineAsked() const { return (state & kNewLine) != 0; }
    void AskNewLine() { state |= kNewLine; }
    Text& Body();
    // The body of a text not yet filled, made.
    Text* NewBody();
    void Free() noexcept;
    MLOGIC& AppendLines(const MLOGIC& other);
    // A piece of n characters, as AddPiece takes it.
    void AddSpan(const char* piece, std::size_t n);
    // The same for a piece known not to begin with a line feed. Inline, and the copy of a
    // literal with it; only a line's start, the first piece and growth are out of line.
    void AddChars(const char* piece, std::size_t n) {
        const std::uintptr_t word = state;
        Text* text = BodyOf(word);
        if ((word & (kUnfilled | kNewLine)) || text->capacity - text->size < n) text = RoomFor(n);
        std::memcpy(text->chars + text->size, piece, n);
        text->size += static_cast<std::uint32_t>(n);
    }
    // AddChars for 1 to kShortScan characters, copied in two overlapping moves rather than
    // through a copy call.
    void AddShort(const char* piece, std::size_t n) {
        static_assert(kShortScan <= 16, "two moves of eight cover a short piece");
        const std::uintptr_t word = state;
        Text* text = BodyOf(word);
        if ((word & (kUnfilled | kNewLine)) || text->capacity - text->size < n) text = RoomFor(n);
        char* to = text->chars + text->size;
        if (n >= 8) {
            std::memcpy(to, piece, 8);
            std::memcpy(to + n - 8, piece + n - 8, 8);
        } else if (n >= 4) {
            std::memcpy(to, piece, 4);
            std::memcpy(to + n - 4, piece + n - 4, 4);
        } else {
            to[0] = piece[0];
            to[n / 2] = piece[n / 2];
            to[n - 1] = piece[n - 1];
        }
        text->size += static_cast<std::uint32_t>(n);
    }
    // Fills the text, starts the line a new-line request asks for and makes room for n more
    // characters.
    Text* RoomFor(std::size_t n);
    [[gnu::noinline]] Text* FirstRoomFor(std::size_t n);
    // A line after the near ones started, then room as RoomFor makes it.
    [[gnu::noinline]] Text* FarLineFor(Text& text, std::size_t n);
    [[gnu::noinline]] static Text* GrownFor(Text& text, std::size_t need);
    // The rest of AppendText for a text whose first CR is at cr.
    MLOGIC& AppendCut(const char* text, std::size_t cr);
    // The first line starts at 0, the next few in place, the rest in an array of their own.
    static std::uint32_t StartOf(const Text& text, std::uint32_t index) {
        if (index == 0) return 0;
        return index <= kNearLines ? text.nearStarts[index - 1] : text.farStarts[index - kNearLines - 1];
    }
    static void AddStart(Text& text, std::size_t at);
    [[gnu::noinline]] static void AddFarStart(Text& text, std::uint32_t start);
    // Where the characters of a text lie until they outgrow their first room.
    static char* FirstRoomOf(Text* text) { return reinterpret_cast<char*>(text + 1); }
    // Room for at least n characters in all.
    static void Reserve(Text& text, std::size_t n);
    // n bytes from the arena the text was made in, or from the heap; Release gives them back.
    static void* Take(tv::RunArena* arena, std::size_t n);
    static void Release(tv::RunArena* arena, void* bytes, std::size_t n) noexcept;

    // Before the text is filled: the arena it was made in (or null), with kUnfilled set; after:
    // its Text, with kInArena when the body lies in an arena. kNewLine either way. The arena is
    // aligned to at least 4 (on 32-bit Windows no more), the bodies to at least 8.
    static constexpr std::uintptr_t kUnfilled = 1;
    static constexpr std::uintptr_t kNewLine = 2;
    static constexpr std::uintptr_t kInArena = 4;
    static constexpr std::uintptr_t kFlags = 7;
    static constexpr std::uintptr_t kUnfilledFlags = kUnfilled | kNewLine;
    static_assert(alignof(tv::RunArena) >= 4, "the two low bits of the arena's address are free");
    static tv::RunArena* ArenaOf(std::uintptr_t word) { return reinterpret_cast<tv::RunArena*>(word & ~kUnfilledFlags); }
    std::uintptr_t state = reinterpret_cast<std::uintptr_t>(tv::RunArena::Current()) | kUnfilled | kNewLine;
};

// The one-character text that asks for a new line.
inline constexpr const char* kLineMarker = "\n";
