// The parts of a model element that come from the arena the element was made in, so that an
// element made of them owns nothing outside it: a text and a point list. Made without an arena
// they use the heap and free it as usual.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "foundation/geometry.h"
#include "foundation/plist.h"
#include "modelgen/model/run_arena.h"
#include "platform/cstring.h"

// Up to 22 characters copied, which may overlap the place they go to: every load comes before
// the first store. A call to memmove cost a short text as much as the rest of its copy.
inline void CopyFewChars(char* to, const char* from, std::size_t n) {
    if (n >= 8) {
        std::uint64_t first, middle, last;
        std::memcpy(&first, from, 8);
        std::memcpy(&middle, from + (n > 16 ? 8 : 0), 8);
        std::memcpy(&last, from + n - 8, 8);
        std::memcpy(to, &first, 8);
        std::memcpy(to + (n > 16 ? 8 : 0), &middle, 8);
        std::memcpy(to + n - 8, &last, 8);
    } else if (n >= 4) {
        std::uint32_t first, last;
        std::memcpy(&first, from, 4);
        std::memcpy(&last, from + n - 4, 4);
        std::memcpy(to, &first, 4);
        std::memcpy(to + n - 4, &last, 4);
    } else if (n != 0) {
        const char first = from[0], middle = from[n / 2], last = from[n - 1];
        to[0] = first;
        to[n / 2] = middle;
        to[n - 1] = last;
    }
}
inline constexpr std::size_t kFewChars = 22;

// The characters of a text given to an element, up to the first NUL, and how many: counted
// where the text is given, so that a literal's count is known when compiled. Null is the
// empty text.
struct ELEM_CHARS {
    ELEM_CHARS(const char* text) : chars(text ? text : ""), size(text ? std::strlen(text) : 0) {}
    ELEM_CHARS(const CString& text) : ELEM_CHARS(text.c_str()) {}

    const char* chars;
    std::size_t size;
};

// A text; one of fewer than kNearChars characters is kept in place.
class ELEM_TEXT {
public:
    ELEM_TEXT() = default;
    ELEM_TEXT(const char* text) { Assign(text, text ? std::strlen(text) : 0); }
    ELEM_TEXT(const ELEM_TEXT&) = delete;
    ELEM_TEXT& operator=(const ELEM_TEXT&) = delete;
    ~ELEM_TEXT() { Release(); }

    // Null is the empty text.
    ELEM_TEXT& operator=(const char* text) {
        Assign(text, text ? std::strlen(text) : 0);
        return *this;
    }

    ELEM_TEXT& operator=(const CString& text) {
        Assign(text.c_str(), static_cast<std::size_t>(text.GetLength()));
        return *this;
    }

    const char* c_str() const { return length < kNearChars ? inPlace : Elsewhere(); }
    int GetLength() const { return static_cast<int>(length); }
    std::size_t Size() const { return length; }
    bool IsEmpty() const { return length == 0; }
    std::string_view View() const { return std::string_view(c_str(), length); }
    // Null compares as the empty text.
    friend bool operator==(const ELEM_TEXT& text, const char* other) { return text.View() == (other ? other : ""); }

    // n characters, which may be this text's own. Most texts are short and given to a text that
    // held nothing long.
    void Assign(const char* text, std::size_t n) {
        if (n < kNearChars && length < kNearChars) {
            CopyFewChars(inPlace, text, n);
            inPlace[n] = '\0';
            length = static_cast<std::uint32_t>(n);
            return;
        }
        AssignAny(text, n);
    }
    // The same for characters that are not this text's own and are followed by readable bytes
    // up to kPaddedBytes from their start (a name made in the register's room).
    void AssignPadded(const char* text, std::size_t n) {
        if (n < kNearChars && length < kNearChars) {
            std::memcpy(inPlace, text, 16);
            std::memcpy(inPlace + kNearChars - 16, text + kNearChars - 16, 16);
            inPlace[n] = '\0';
            length = static_cast<std::uint32_t>(n);
            return;
        }
        AssignAny(text, n);
    }
    static constexpr std::size_t kPaddedBytes = 23;

private:
    // With the terminating zero. A model's names and numbers fit: one that did not cost its
    // element another cache line each time it was read.
    static constexpr std::uint32_t kNearChars = 23;
    static_assert(kPaddedBytes == kNearChars && kFewChars == kNearChars - 1);
    void AssignAny(const char* text, std::size_t n);
    void Release() noexcept;
    void ReleaseBytes(char* bytes, std::uint32_t n) noexcept;
    // A longer text lies elsewhere; where, is kept in the place of the characters.
    char* Elsewhere() const {
        char* at;
        std::memcpy(&at, inPlace, sizeof at);
        return at;
    }

    tv::RunArena* Arena() const { return arenaDepth ? tv::RunArena::AtDepth(arenaDepth) : nullptr; }

    std::uint32_t length = 0;
    char inPlace[kNearChars] = {};
    // The arena the text was made in (see RunArena::AtDepth), 0 for none.
    std::uint8_t arenaDepth = tv::RunArena::CurrentDepth();
};

// Points, copied in one array.
class ELEM_POINTS {
public:
    // Throws X_LIST_INVALIDELEM for an empty slot of the list, as its copy does.
    explicit ELEM_POINTS(const PLIST<LPOINT>& points) {
        if (points.GetCount() != 0) Copy(points);
    }
    ELEM_POINTS(const ELEM_POINTS&) = delete;
    ELEM_POINTS& operator=(const ELEM_POINTS&) = delete;
    ~ELEM_POINTS();

    std::uint32_t GetCount() const { return count; }
    // Throws X_LIST_OUTOFBOUNDS beyond the last point.
    const LPOINT* GetAt(std::uint32_t position) const {
        if (position >= count) throw new X_LIST_OUTOFBOUNDS;
        return points + position;
    }
    const LPOINT* Data() const { return points; }

private:
    void Copy(const PLIST<LPOINT>& source);
    tv::RunArena* Arena() const { return arenaDepth ? tv::RunArena::AtDepth(arenaDepth) : nullptr; }

    LPOINT* points = nullptr;
    std::uint32_t count = 0;
    std::uint8_t arenaDepth = tv::RunArena::CurrentDepth();  // as ELEM_TEXT's
};
