/*
 * Handles what the inline code leaves out: texts that are or were too long to keep in place, and
 * copying and freeing point arrays. Each block comes from the arena at the object's arenaDepth, or
 * from the heap when that is 0, and goes back by the same route. A text's length alone tells
 * whether inPlace holds characters or a pointer, so the two must change together.
 */
#include "modelgen/model/elem_parts.h"

#include <new>

#include "foundation/list_exceptions.h"

void ELEM_TEXT::AssignAny(const char* text, std::size_t n) {
    if (n > UINT32_MAX - 1) throw std::bad_alloc();
    // The text may be this one's own, in place or elsewhere: the old characters go last.
    char* const old = length >= kNearChars ? Elsewhere() : nullptr;
    const std::uint32_t oldLength = length;
    // 22 characters still fit in place; 23 take a block of 24 bytes.
    if (n >= kNearChars) {
        tv::RunArena* arena = Arena();
        auto* fresh = static_cast<char*>(arena ? arena->Allocate(n + 1) : ::operator new(n + 1));
        std::memmove(fresh, text, n);
        fresh[n] = '\0';
        // The block's address overwrites inPlace, so this waits until text, which may point there,
        // has been copied.
        std::memcpy(inPlace, &fresh, sizeof fresh);
    } else {
        if (n) std::memmove(inPlace, text, n);
        inPlace[n] = '\0';
    }
    length = static_cast<std::uint32_t>(n);
    if (old) ReleaseBytes(old, oldLength);
}

void ELEM_TEXT::Release() noexcept {
    if (length >= kNearChars) ReleaseBytes(Elsewhere(), length);
    length = 0;
}

void ELEM_TEXT::ReleaseBytes(char* bytes, std::uint32_t n) noexcept {
    if (arenaDepth) {
        tv::RunArena::Discard(bytes, n + 1);
    } else {
        ::operator delete(bytes);
    }
}

void ELEM_POINTS::Copy(const PLIST<LPOINT>& source) {
    const std::uint32_t n = source.GetCount();
    for (std::uint32_t i = 0; i < n; ++i) source.GetAt(i);  // an empty slot refuses the copy first
    const std::size_t bytes = static_cast<std::size_t>(n) * sizeof(LPOINT);
    if (n > SIZE_MAX / sizeof(LPOINT)) throw new X_LIST_NOMEM;
    tv::RunArena* arena = Arena();
    void* room = arena ? arena->Allocate(bytes) : ::operator new(bytes);
    points = static_cast<LPOINT*>(room);
    // The loop above has checked each slot, so items can be dereferenced directly.
    for (std::uint32_t i = 0; i < n; ++i) new (points + i) LPOINT(*source.items[i]);
    count = n;
}

ELEM_POINTS::~ELEM_POINTS() {
    if (!points) return;
    for (std::uint32_t i = 0; i < count; ++i) points[i].~LPOINT();
    if (arenaDepth) {
        tv::RunArena::Discard(points, count * sizeof(LPOINT));
    } else {
        ::operator delete(points);
    }
}
