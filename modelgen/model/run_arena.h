// RunArena: the memory of one model generation. While one is open, the model's elements, the
// translation objects and their logic texts are carved out of a few large blocks, and the blocks
// go back all at once when it closes: a model of ten thousand shapes made and freed some two
// hundred thousand heap pieces, and the freeing alone cost a sixth of the generation.
//
// Whatever is made in an arena must be gone before the arena closes; the generation opens it
// before the model and closes it after the model and the translator are deleted. Without an open
// arena everything comes from the heap as before (tests that make elements of their own).
// Under AddressSanitizer a deleted object's bytes are poisoned, each piece is followed by a
// poisoned gap, and the blocks are heap blocks, so a use after the run is still caught.
#pragma once

#include <cstddef>
#include <cstdint>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define TV_ARENA_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TV_ARENA_ASAN 1
#endif
#endif

namespace tv {

class RunArena {
public:
    // Opens the arena: it is the current one until it closes (the one open before comes back).
    RunArena();
    ~RunArena();
    RunArena(const RunArena&) = delete;
    RunArena& operator=(const RunArena&) = delete;

    // Every piece is aligned to this.
    static constexpr std::size_t kAlign = 16;

    // The arena open now, or null.
    static RunArena* Current() { return open; }
    // The same as a small number, 0 for none: a part that keeps it in place of the arena's
    // address takes a byte where it took eight. Valid while that arena lives, as what is made in it.
    static std::uint8_t CurrentDepth() { return openDepth; }
    // The living arena of that number (not 0).
    static RunArena* AtDepth(std::uint8_t depth) { return living[depth]; }
    // Arenas that may live at once (one inside another).
    static constexpr std::uint8_t kMaxLiving = 15;

    // n bytes aligned for any type, valid until the arena closes.
    void* Allocate(std::size_t n) {
#ifndef TV_ARENA_ASAN
        // Inline for a small piece that fits in the current block: most of a model's pieces.
        const std::size_t piece = (n + kAlign - 1) & ~(kAlign - 1);
        if (n != 0 && n <= kSmallPiece && piece <= static_cast<std::size_t>(limit - cursor)) {
            char* at = cursor;
            cursor += piece;
            allocated += piece;
            return at;
        }
#endif
        return AllocateInNewRoom(n);
    }
    // Bytes of a piece no longer used: nothing comes back before the arena closes, but under
    // AddressSanitizer a later use of them is reported.
    static void Discard(void* bytes, std::size_t n) noexcept;
    // True where Discard marks the bytes; elsewhere it does nothing and need not be called.
#ifdef TV_ARENA_ASAN
    static constexpr bool kMarksDiscarded = true;
#else
    static constexpr bool kMarksDiscarded = false;
#endif
    // Bytes handed out so far.
    std::size_t BytesAllocated() const { return allocated; }
    // Bytes of the blocks held.
    std::size_t BytesReserved() const { return reserved; }
    // Gives the system the blocks that closed arenas keep for the next one.
    static void ReleaseSpares();

    // While one lives, no arena is open: what is made then comes from the heap and may outlive
    // the generation (what is made once and kept for the next).
    class Outside {
    public:
        Outside() : saved(open), savedDepth(openDepth) {
            open = nullptr;
            openDepth = 0;
        }
        ~Outside() {
            open = saved;
            openDepth = savedDepth;
        }
        Outside(const Outside&) = delete;
        Outside& operator=(const Outside&) = delete;

    private:
        RunArena* saved;
        std::uint8_t savedDepth;
    };

private:
    struct Block;
    static constexpr std::size_t kSmallPiece = 4096;
    void AddBlock(std::size_t least);
    void* AllocateInNewRoom(std::size_t n);
    static Block*& Spares();
    static std::size_t& SpareBytes();
    static Block* TakeSpare(std::size_t least);
    static char* PiecesOf(Block* block);

    // Asked for by every logic text made: inline.
    static inline RunArena* open = nullptr;
    static inline std::uint8_t openDepth = 0;
    static inline RunArena* living[kMaxLiving + 1] = {};
    RunArena* previous;
    std::uint8_t previousDepth;
    std::uint8_t depth;
    Block* blocks = nullptr;
    char* cursor = nullptr;
    char* limit = nullptr;
    std::size_t allocated = 0;
    std::size_t reserved = 0;
};

// Objects of a class derived from this are made in the open arena, or on the heap when none is
// open; delete tells the two apart, and gives nothing back to an arena. A class deleted through
// a base pointer has a virtual destructor: delete is told the object's size.
//
// No header before the object: where it came from is a byte of the object (the first byte after
// the base's vtable pointer, mostly padding before), handed to delete by the destructor, which
// runs after the object's own and its members'. A base destroyed after this one (a translation
// object's SymbolTranslation) must delete nothing. Generations and deletes run on one thread.
class RunAllocated {
public:
    // Inline: a model's elements and translation objects are made by the ten thousand.
    static void* operator new(std::size_t n) {
        RunArena* arena = RunArena::Current();
        freedFromArena = arena != nullptr;  // for a constructor that throws before ours ran
        return arena ? arena->Allocate(n) : FromHeap(n);
    }
    static void operator delete(void* object, std::size_t n) noexcept;

protected:
    RunAllocated() : madeInArena(RunArena::Current() != nullptr) {}
    RunAllocated(const RunAllocated&) : RunAllocated() {}
    RunAllocated& operator=(const RunAllocated&) { return *this; }
    ~RunAllocated() { freedFromArena = madeInArena; }

    // Made while an arena was open: made in it when made by new, and so are the parts its
    // constructor makes.
    const bool madeInArena;

private:
    // Out of line, with the delete that frees it: seeing ::operator new paired with this
    // class's delete, the compiler warns of a mismatch.
    static void* FromHeap(std::size_t n);
    // Where the object deleted last came from.
    static inline bool freedFromArena = false;
};

}  // namespace tv
