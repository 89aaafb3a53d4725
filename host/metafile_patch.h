// The chart metafile's viewport correction: finding the first viewport-extent record in an
// enhanced metafile's bits, deciding from the screen, the chart's size and the metafile's
// reference device whether and how its extent is set, and writing it. Bits come from the
// clipboard: every offset is checked against the buffer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

namespace metafile {

// The reference device of the metafile's header (pixels and millimetres).
struct ReferenceDevice {
    std::int32_t pixelsCx = 0;
    std::int32_t pixelsCy = 0;
    std::int32_t millimetresCx = 0;
    std::int32_t millimetresCy = 0;
};

struct Extent {
    std::int32_t cx = 0;
    std::int32_t cy = 0;
    friend bool operator==(const Extent&, const Extent&) = default;
};

// The offset of the first viewport-extent record, walking the records by their sizes from the
// header on; none when the walk leaves the buffer, meets a record size below 8 (0 included) or
// ends without one.
std::optional<std::size_t> FindViewportExtRecord(const std::uint8_t* bits, std::size_t size);
// The extent stored in the record at that offset.
Extent ReadViewportExt(const std::uint8_t* bits, std::size_t size, std::size_t offset);
// Writes the extent into the record at that offset.
void WriteViewportExt(std::uint8_t* bits, std::size_t size, std::size_t offset, const Extent& extent);
// The header's reference device; none for bits that do not start with a whole header.
std::optional<ReferenceDevice> ReadReferenceDevice(const std::uint8_t* bits, std::size_t size);

// What the decision needs.
struct ViewportInputs {
    Extent screen;            // the screen's size in pixels
    Extent record;            // the record's extent as the host wrote it
    double chartRight = 0;    // the chart's extent in model units
    double chartBottom = 0;
    double xFactor = 0;       // model units per host unit
    double yFactor = 0;
    bool metric = false;      // the chart works in metric units
    bool windowsNt = true;
    std::optional<ReferenceDevice> device;
    std::optional<Extent> picture;  // the old-style picture's extent (0.01 mm), when the clipboard has one
};

// The extent to write, or none when the metafile is written as it is: the screen differs from the
// record both ways and the chart fits the size limit; or the extent would come from the old-style
// picture and there is none, or its reference device has no millimetres. Outside NT a chart too
// large for the limit takes its extent from its own size. A zero scale factor leaves the chart's
// size unknown: it counts as within the limit.
std::optional<Extent> DecideViewportExt(const ViewportInputs& inputs);

// Finds the record and, when the decision gives an extent, writes it: true when the bits were
// changed. The record's extent and the reference device are read from the bits; bits without the
// record stay as they are.
bool PatchViewportExt(std::uint8_t* bits, std::size_t size, ViewportInputs inputs);

}  // namespace metafile
