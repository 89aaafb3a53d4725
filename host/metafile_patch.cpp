/*
 * Rewrites the viewport extent stored in an enhanced metafile, in place and without changing its
 * size. PatchViewportExt finds the record, reads the current extent and the header's device size,
 * lets DecideViewportExt choose a new extent and writes it back. The other steps touch no bits, so
 * a false return leaves the metafile as it was.
 */
#include "host/metafile_patch.h"

#include <algorithm>
#include <cmath>

#include "foundation/byte_order.h"
#include "foundation/emf_format.h"

namespace metafile {

namespace {

constexpr std::size_t kViewportExtSize = emf::viewport::kSize;
constexpr std::size_t kHeaderWithDevice = emf::kHeaderMinSize;

std::uint32_t U32(const std::uint8_t* at) { return tv::GetLe32(at); }
std::int32_t I32(const std::uint8_t* at) { return static_cast<std::int32_t>(tv::GetLe32(at)); }
void PutI32(std::uint8_t* at, std::int32_t value) { tv::PutLe32(at, static_cast<std::uint32_t>(value)); }

std::int32_t Clamp32(double value) {
    // Casting NaN or an out-of-range double to an integer is undefined, so both are dealt with
    // before the cast.
    if (std::isnan(value)) return 0;
    return static_cast<std::int32_t>(std::clamp(std::trunc(value), static_cast<double>(INT32_MIN), static_cast<double>(INT32_MAX)));
}
std::int32_t Clamp32(std::int64_t value) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, INT32_MIN, INT32_MAX));
}

// picture extent x device pixels / (device millimetres x 100), truncating.
std::int32_t FromPicture(std::int32_t pictureExt, std::int32_t pixels, std::int32_t millimetres) {
    // Millimetres must not be zero, which DecideViewportExt checks before calling. The product is
    // taken in 64 bits: 25400 x 1024 pixels over 320 mm x 100 gives 812.
    const std::int64_t divisor = static_cast<std::int64_t>(millimetres) * 100;
    return Clamp32(static_cast<std::int64_t>(pictureExt) * pixels / divisor);
}

}  // namespace

std::optional<std::size_t> FindViewportExtRecord(const std::uint8_t* bits, std::size_t size) {
    emf::FrameWalk walk(bits, size);
    while (const std::optional<emf::Frame> frame = walk.Next()) {
        if (frame->type == emf::kSetViewportExtEx) {
            // The first such record decides: if it is too short to hold an extent, the search ends
            // without trying later ones.
            if (frame->size < kViewportExtSize) return std::nullopt;
            return frame->offset;
        }
    }
    return std::nullopt;
}

Extent ReadViewportExt(const std::uint8_t* bits, std::size_t size, std::size_t offset) {
    // The offset is compared with size first, so the unsigned subtraction cannot wrap.
    if (bits == nullptr || offset > size || size - offset < kViewportExtSize) return {};
    return Extent{I32(bits + offset + emf::viewport::kCx), I32(bits + offset + emf::viewport::kCy)};
}

void WriteViewportExt(std::uint8_t* bits, std::size_t size, std::size_t offset, const Extent& extent) {
    if (bits == nullptr || offset > size || size - offset < kViewportExtSize) return;
    PutI32(bits + offset + emf::viewport::kCx, extent.cx);
    PutI32(bits + offset + emf::viewport::kCy, extent.cy);
}

std::optional<ReferenceDevice> ReadReferenceDevice(const std::uint8_t* bits, std::size_t size) {
    // The real size is tested before any field is read, and the size the header declares must also
    // cover the device fields.
    if (bits == nullptr || size < kHeaderWithDevice || U32(bits) != emf::kHeader || U32(bits + 4) < kHeaderWithDevice) {
        return std::nullopt;
    }
    const std::uint8_t* device = bits + emf::kHeaderDevice;
    return ReferenceDevice{I32(device), I32(device + 4), I32(device + 8), I32(device + 12)};
}

// Chooses the replacement extent, or nothing when the record should stay. Zero factors leave the
// chart size unknown, which counts as not too large.
std::optional<Extent> DecideViewportExt(const ViewportInputs& in) {
    const double limit = in.metric ? 65.535 : 25.8;
    const double unitFactor = in.metric ? 1.0 : 2.54;
    const bool sizeKnown = in.xFactor != 0 && in.yFactor != 0;
    const double width = sizeKnown ? in.chartRight / in.xFactor : 0;
    const double height = sizeKnown ? in.chartBottom / in.yFactor : 0;
    const bool tooLarge = sizeKnown && (width > limit || height > limit);
    // One side equal to the screen is enough to go on: a 1024 x 500 record on a 1024 x 768 screen
    // is not left here.
    if (in.screen.cx != in.record.cx && in.screen.cy != in.record.cy && !tooLarge) return std::nullopt;
    if (!in.windowsNt && tooLarge) {
        // A non-metric chart of 30 by 5 exceeds 25.8 and gives 30 x 2.54 x 10 x 3.785 = 2884 by
        // 480.
        return Extent{Clamp32(width * unitFactor * 10.0 * 3.785), Clamp32(height * unitFactor * 10.0 * 3.785)};
    }
    // Reached on Windows NT, or when a side matches the screen and the chart is not too large.
    // Without a picture size and a usable device there is nothing to compute from.
    if (!in.picture || !in.device || in.device->millimetresCx == 0 || in.device->millimetresCy == 0) return std::nullopt;
    return Extent{FromPicture(in.picture->cx, in.device->pixelsCx, in.device->millimetresCx),
                  FromPicture(in.picture->cy, in.device->pixelsCy, in.device->millimetresCy)};
}

bool PatchViewportExt(std::uint8_t* bits, std::size_t size, ViewportInputs inputs) {
    const std::optional<std::size_t> record = FindViewportExtRecord(bits, size);
    if (!record) return false;
    // The record and device fields are overwritten from the bits, so whatever the caller put there
    // is ignored. The inputs are a copy, and the caller's own stay unchanged.
    inputs.record = ReadViewportExt(bits, size, *record);
    inputs.device = ReadReferenceDevice(bits, size);
    const std::optional<Extent> extent = DecideViewportExt(inputs);
    if (!extent) return false;
    WriteViewportExt(bits, size, *record, *extent);
    return true;
}

}  // namespace metafile
