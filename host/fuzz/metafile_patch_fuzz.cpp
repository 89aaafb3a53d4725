// Feeds arbitrary bits to the chart metafile's viewport patch: the record walk must stay inside
// the bits, and a patch may change the found record's extent and nothing else.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "host/metafile_patch.h"

namespace {

metafile::ViewportInputs Variant(int which) {
    metafile::ViewportInputs in;
    in.screen = {1024, 768};
    in.xFactor = (which & 1) ? 96 : 0;
    in.yFactor = 96;
    in.chartRight = 30 * 96;
    in.chartBottom = 5 * 96;
    in.metric = (which & 2) != 0;
    in.windowsNt = (which & 4) != 0;
    if (which & 8) in.picture = metafile::Extent{25400, 12700};
    return in;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::uint8_t> original(data, data + size);
    const auto record = metafile::FindViewportExtRecord(original.data(), original.size());
    metafile::ReadReferenceDevice(original.data(), original.size());
    for (int which = 0; which < 16; ++which) {
        std::vector<std::uint8_t> bits = original;
        const bool patched = metafile::PatchViewportExt(bits.data(), bits.size(), Variant(which));
        if (patched && !record) std::abort();
        for (std::size_t i = 0; i < bits.size(); ++i) {
            const bool inExtent = record && i >= *record + 8 && i < *record + 16;
            if (bits[i] != original[i] && (!patched || !inExtent)) std::abort();
        }
    }
    return 0;
}
