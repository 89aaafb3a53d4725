// Fuzz target for the splash picture's checks: any bytes are either refused or give a packed DIB
// whose colour table and rows lie inside it.
#include <cstdint>
#include <cstdlib>

#include "app/splash_picture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<std::uint8_t> dib = PackedDibOfFile(data, size);
    if (dib.empty()) return 0;
    DibLayout layout;
    if (!CheckPackedDib(dib.data(), dib.size(), &layout)) std::abort();
    if (layout.bitsOffset > dib.size() || layout.bitsSize > dib.size() - layout.bitsOffset) std::abort();
    // Touch the last byte of the last row, as the drawing does.
    volatile std::uint8_t last = layout.bitsSize ? dib[layout.bitsOffset + layout.bitsSize - 1] : 0;
    (void)last;
    return 0;
}
