// The published enhanced-metafile record layouts: record types, the stock-object indices, the
// pen, brush and text constants, and a walk over the records' framing (type and size) that checks
// every record lies inside the bytes. Every field is little-endian at its offset from the
// record's start. Both the background reader and the host's viewport patch read metafiles.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

namespace emf {

enum RecordType : std::uint32_t {
    kHeader = 1,
    kPolygon = 3,
    kPolyline = 4,
    kPolylineTo = 6,
    kPolyPolyline = 7,
    kPolyPolygon = 8,
    kSetWindowExtEx = 9,
    kSetWindowOrgEx = 10,
    kSetViewportExtEx = 11,
    kSetViewportOrgEx = 12,
    kEof = 14,
    kSetMapMode = 17,
    kSetTextColor = 24,
    kMoveToEx = 27,
    kSelectObject = 37,
    kCreatePen = 38,
    kCreateBrushIndirect = 39,
    kDeleteObject = 40,
    kEllipse = 42,
    kRectangle = 43,
    kRoundRect = 44,
    kCreatePalette = 49,
    kLineTo = 54,
    kStretchDIBits = 81,
    kExtCreateFontIndirectW = 82,
    kExtTextOutW = 84,
    kPolygon16 = 86,
    kPolyline16 = 87,
    kPolylineTo16 = 89,
    kPolyPolyline16 = 90,
    kPolyPolygon16 = 91,
    kCreateMonoBrush = 93,
    kCreateDIBPatternBrushPt = 94,
    kExtCreatePen = 95,
};

constexpr std::uint32_t kSignature = 0x464D4520;  // " EMF"
constexpr std::uint32_t kHeaderMinSize = 88;      // the header without its optional tail
constexpr std::uint32_t kHeaderDevice = 72;       // szlDevice, then szlMillimeters
constexpr std::uint32_t kFrameSize = 8;           // every record's type and size
constexpr std::uint32_t kStockFlag = 0x80000000;  // an object index naming a stock object

enum StockObject : std::uint32_t {
    kWhiteBrush = 0,
    kLtGrayBrush = 1,
    kGrayBrush = 2,
    kDkGrayBrush = 3,
    kBlackBrush = 4,
    kNullBrush = 5,
    kWhitePen = 6,
    kBlackPen = 7,
    kNullPen = 8,
    kOemFixedFont = 10,
    kAnsiFixedFont = 11,
    kAnsiVarFont = 12,
    kSystemFont = 13,
    kDeviceDefaultFont = 14,
    kDefaultPalette = 15,
    kSystemFixedFont = 16,
    kDefaultGuiFont = 17,
    kDcBrush = 18,
    kDcPen = 19,
};

enum PenStyle : std::uint32_t {
    kPsSolid = 0,
    kPsInsideFrame = 6,
    kPsNull = 5,
    kPsAlternate = 8,
};

enum BrushStyle : std::uint32_t {
    kBsSolid = 0,
    kBsNull = 1,
    kBsHatched = 2,
    kBsPattern = 3,
    kBsDibPatternPt = 6,
};
constexpr std::uint32_t kLastHatch = 5;  // HS_DIAGCROSS

constexpr std::uint32_t kEtoGlyphIndex = 0x10;

// Offsets inside EMR_SETVIEWPORTEXTEX.
namespace viewport {
constexpr std::uint32_t kCx = 8;
constexpr std::uint32_t kCy = 12;
constexpr std::uint32_t kSize = 16;
}  // namespace viewport

// Offsets inside EMR_EXTTEXTOUTW (its EMRTEXT starts at 36).
namespace text {
constexpr std::uint32_t kReference = 36;
constexpr std::uint32_t kCharCount = 44;
constexpr std::uint32_t kStringOffset = 48;
constexpr std::uint32_t kOptions = 52;
constexpr std::uint32_t kMinSize = 76;
}  // namespace text

// Offsets inside EMR_STRETCHDIBITS.
namespace stretch {
constexpr std::uint32_t kBounds = 8;
constexpr std::uint32_t kBmiOffset = 48;
constexpr std::uint32_t kBmiSize = 52;
constexpr std::uint32_t kBitsOffset = 56;
constexpr std::uint32_t kBitsSize = 60;
}  // namespace stretch

// A logical font record: EMR_EXTCREATEFONTINDIRECTW holds a LOGFONTW from offset 12.
namespace font {
constexpr std::uint32_t kLogFont = 12;
constexpr std::uint32_t kHeight = kLogFont;
constexpr std::uint32_t kWidth = kLogFont + 4;
constexpr std::uint32_t kEscapement = kLogFont + 8;
constexpr std::uint32_t kOrientation = kLogFont + 12;
constexpr std::uint32_t kWeight = kLogFont + 16;
constexpr std::uint32_t kItalic = kLogFont + 20;
constexpr std::uint32_t kUnderline = kLogFont + 21;
constexpr std::uint32_t kStrikeOut = kLogFont + 22;
constexpr std::uint32_t kCharSet = kLogFont + 23;
constexpr std::uint32_t kOutPrecision = kLogFont + 24;
constexpr std::uint32_t kClipPrecision = kLogFont + 25;
constexpr std::uint32_t kQuality = kLogFont + 26;
constexpr std::uint32_t kPitchAndFamily = kLogFont + 27;
constexpr std::uint32_t kFaceName = kLogFont + 28;
constexpr std::uint32_t kFaceChars = 32;
constexpr std::uint32_t kMinSize = kFaceName + 2 * kFaceChars;
}  // namespace font

// A record's frame: where it starts, its type and the size it claims.
struct Frame {
    std::size_t offset = 0;
    std::uint32_t type = 0;
    std::uint32_t size = 0;
};

// Walks the frames of the records in bytes[0, size) from the start, in order. Each frame handed
// on claims at least a frame's bytes and lies inside the bytes; the walk stops at the first that
// does not (Overrun) or where fewer bytes than a frame are left.
class FrameWalk {
public:
    FrameWalk(const std::uint8_t* bytes, std::size_t size) : bytes_(bytes), size_(size) {}

    // The next frame, or none when the walk has stopped.
    std::optional<Frame> Next();
    // The frame the walk stopped at because it claims too few bytes or more than are left.
    const std::optional<Frame>& Overrun() const { return overrun_; }
    // The offset of the next frame; where the walk stopped once it has.
    std::size_t Offset() const { return offset_; }

private:
    const std::uint8_t* bytes_;
    std::size_t size_;
    std::size_t offset_ = 0;
    std::optional<Frame> overrun_;
};

}  // namespace emf
