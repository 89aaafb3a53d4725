// The published enhanced-metafile record layouts the background reader uses: record types, the
// stock-object indices, the pen, brush and text constants, and a bounds-checked view of one
// record. Every field is read little-endian at its offset from the record's start.
#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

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
constexpr std::uint32_t kFaceName = kLogFont + 28;
constexpr std::uint32_t kFaceChars = 32;
constexpr std::uint32_t kMinSize = kFaceName + 2 * kFaceChars;
}  // namespace font

}  // namespace emf

// A metafile that cannot be read as it stands; the text says which record and field.
class EmfFormatError : public std::runtime_error {
public:
    explicit EmfFormatError(const std::string& text) : std::runtime_error(text) {}
};

// One record of a metafile whose framing has been checked: every read is checked against the
// record's own size.
class EmfRecord {
public:
    EmfRecord(const std::uint8_t* bytes, std::uint32_t size, std::uint32_t index, std::size_t fileOffset)
        : bytes_(bytes), size_(size), index_(index), fileOffset_(fileOffset) {}

    std::uint32_t Type() const { return U32(0); }
    std::uint32_t Size() const { return size_; }
    std::uint32_t Index() const { return index_; }

    std::uint32_t U32(std::uint32_t offset) const;
    std::int32_t I32(std::uint32_t offset) const { return static_cast<std::int32_t>(U32(offset)); }
    std::uint16_t U16(std::uint32_t offset) const;
    std::int16_t I16(std::uint32_t offset) const { return static_cast<std::int16_t>(U16(offset)); }
    std::uint8_t U8(std::uint32_t offset) const;
    // The count items of itemSize bytes from offset, checked to lie inside the record.
    const std::uint8_t* Span(std::uint32_t offset, std::uint64_t count, std::uint32_t itemSize, const char* what) const;
    // Throws EmfFormatError naming this record.
    [[noreturn]] void Fail(const std::string& what) const;

private:
    void Need(std::uint32_t offset, std::uint32_t width) const;

    const std::uint8_t* bytes_;
    std::uint32_t size_;
    std::uint32_t index_;
    std::size_t fileOffset_;
};
