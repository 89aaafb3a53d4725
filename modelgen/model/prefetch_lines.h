// Asking for memory to be brought into the cache ahead of a walk that will read it: the model's
// elements and their parts lie apart in the arena, and a write that meets each one cold waits on
// every line of it.
#pragma once

#include <cstddef>

namespace tv {

inline constexpr std::size_t kCacheLine = 64;

// Each line of the n bytes at bytes (n at least 1). Only a hint: nothing is read.
// Every prefetching helper is forced inline: GCC takes a function that only prefetches for
// one without effect and drops the call before it would inline it.
[[gnu::always_inline]] inline void PrefetchLines(const void* bytes, std::size_t n) {
    const char* at = static_cast<const char*>(bytes);
    for (std::size_t offset = 0; offset < n; offset += kCacheLine) __builtin_prefetch(at + offset);
    __builtin_prefetch(at + n - 1);
}

}  // namespace tv
