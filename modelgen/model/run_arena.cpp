#include "modelgen/model/run_arena.h"

#include <cstddef>
#include <cstdint>
#include <new>
#include <stdexcept>

#ifdef TV_ARENA_ASAN
#include <sanitizer/asan_interface.h>
#define TV_POISON(at, n) ASAN_POISON_MEMORY_REGION(at, n)
#define TV_UNPOISON(at, n) ASAN_UNPOISON_MEMORY_REGION(at, n)
#else
#define TV_POISON(at, n) ((void)(at), (void)(n))
#define TV_UNPOISON(at, n) ((void)(at), (void)(n))
#endif

namespace tv {

namespace {

constexpr std::size_t kAlign = RunArena::kAlign;
static_assert(alignof(std::max_align_t) <= kAlign, "pieces are aligned for every type");

#ifdef TV_ARENA_ASAN
constexpr std::size_t kGap = kAlign;  // poisoned, after each piece
#else
constexpr std::size_t kGap = 0;
#endif

constexpr std::size_t kFirstBlock = 64 * 1024;
constexpr std::size_t kLargestBlock = 4 * 1024 * 1024;
constexpr std::size_t kSpareLimit = 16 * 1024 * 1024;

std::size_t RoundUp(std::size_t n) { return (n + kAlign - 1) & ~(kAlign - 1); }

}  // namespace

struct RunArena::Block {
    Block* next;
    std::size_t size;  // bytes after the (aligned) header
};

// The blocks of closed arenas, kept for the next one up to kSpareLimit bytes: handed back to the
// system, each page of the next generation was a fresh page fault, a third of the processor time
// of a model of ten thousand shapes. Generations run one at a time, on one thread.
RunArena::Block*& RunArena::Spares() {
    static Block* first = nullptr;
    return first;
}

std::size_t& RunArena::SpareBytes() {
    static std::size_t bytes = 0;
    return bytes;
}

char* RunArena::PiecesOf(Block* block) {
    // The heap's own alignment is less on some systems (8 on 32-bit Windows): the pieces are
    // aligned from the block's start.
    const auto start = reinterpret_cast<std::uintptr_t>(block) + RoundUp(sizeof(Block));
    return reinterpret_cast<char*>(block) + RoundUp(sizeof(Block)) + ((kAlign - start % kAlign) % kAlign);
}

RunArena::Block* RunArena::TakeSpare(std::size_t least) {
    // The smallest that is large enough.
    Block** best = nullptr;
    for (Block** at = &Spares(); *at; at = &(*at)->next) {
        if ((*at)->size >= least && (!best || (*at)->size < (*best)->size)) best = at;
    }
    if (!best) return nullptr;
    Block* block = *best;
    *best = block->next;
    SpareBytes() -= block->size;
    return block;
}

void RunArena::ReleaseSpares() {
    while (Block* block = Spares()) {
        Spares() = block->next;
        TV_UNPOISON(block, RoundUp(sizeof(Block)) + kAlign + block->size);
        ::operator delete(block);
    }
    SpareBytes() = 0;
}

RunArena::RunArena() : previous(open), previousDepth(openDepth), depth(0) {
    // The lowest free number: one taken by a living arena stays its own.
    for (std::uint8_t at = 1; at <= kMaxLiving && !depth; ++at) {
        if (!living[at]) depth = at;
    }
    if (!depth) throw std::length_error("Too many generations run one inside another.");
    living[depth] = this;
    open = this;
    openDepth = depth;
}

RunArena::~RunArena() {
    if (open == this) {
        open = previous;
        openDepth = previousDepth;
    }
    living[depth] = nullptr;
    // One opened after this and still living comes back to the one this came back to.
    for (RunArena* other : living) {
        if (other && other->previous == this) {
            other->previous = previous;
            other->previousDepth = previousDepth;
        }
    }
    while (blocks) {
        Block* next = blocks->next;
        if (SpareBytes() + blocks->size <= kSpareLimit) {
            // Still poisoned where pieces were given out: a use after the run is still caught.
            TV_POISON(PiecesOf(blocks), blocks->size);
            blocks->next = Spares();
            Spares() = blocks;
            SpareBytes() += blocks->size;
        } else {
            TV_UNPOISON(blocks, RoundUp(sizeof(Block)) + kAlign + blocks->size);
            ::operator delete(blocks);
        }
        blocks = next;
    }
}

void RunArena::AddBlock(std::size_t least) {
    std::size_t size = reserved == 0 ? kFirstBlock : reserved;  // doubles what is held
    if (size > kLargestBlock) size = kLargestBlock;
    if (size < least) size = least;
    Block* block = TakeSpare(size);
    if (!block) {
        block = static_cast<Block*>(::operator new(RoundUp(sizeof(Block)) + kAlign + size));
        block->size = size;
    }
    block->next = blocks;
    blocks = block;
    cursor = PiecesOf(block);
    limit = cursor + block->size;
    reserved += block->size;
    TV_POISON(cursor, block->size);
}

void* RunArena::AllocateInNewRoom(std::size_t n) {
    if (n > SIZE_MAX / 2) throw std::bad_alloc();
    const std::size_t piece = RoundUp(n == 0 ? 1 : n);
    if (static_cast<std::size_t>(limit - cursor) < piece + kGap) AddBlock(piece + kGap);
    char* at = cursor;
    cursor += piece + kGap;
    allocated += piece;
    TV_UNPOISON(at, n);
    return at;
}

void RunArena::Discard(void* bytes, std::size_t n) noexcept {
    if (bytes && n) TV_POISON(bytes, n);
}

void* RunAllocated::FromHeap(std::size_t n) { return ::operator new(n); }

void RunAllocated::operator delete(void* object, std::size_t n) noexcept {
    if (!object) return;
    if (!freedFromArena) {
        ::operator delete(object);
        return;
    }
    RunArena::Discard(object, n);
}

}  // namespace tv
