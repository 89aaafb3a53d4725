#include "foundation/plist.h"

std::uint32_t ComputeListCapacity(std::uint32_t needed, std::uint32_t /*currentCapacity*/) {
    if (needed == UINT32_MAX) throw new X_LIST_OVERFLOW;
    // 64-bit arithmetic: a tenth of m computed as m * 10 / 100 would wrap in 32 bits.
    const std::uint64_t m = static_cast<std::uint64_t>(needed) + 1;
    std::uint64_t extra = m * 10 / 100;
    if (extra < 8) extra = 8;
    const std::uint64_t result = m + extra;
    return result > UINT32_MAX ? UINT32_MAX : static_cast<std::uint32_t>(result);
}
