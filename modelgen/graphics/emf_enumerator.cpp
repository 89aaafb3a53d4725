/*
 * Checks an enhanced metafile held in memory and replays its records to a handler. The constructor
 * reads the header and walks the framing up to the end record, so a file with broken framing is
 * refused before a handler sees any of it. Enumerate then goes through the records in order and
 * updates the mapping and the object table from each one before handing it on. Field reads are
 * checked against the record's size, and damage ends in an EmfFormatError. Records point into the
 * caller's bytes, which must therefore outlive the enumerator.
 */
#include "modelgen/graphics/emf_enumerator.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "foundation/byte_order.h"
#include "platform/os/text_conversion.h"
#include "platform/os/text_metrics.h"

namespace {

// The arguments travel as unsigned long long, so formats must use %llu; printf ignores those that
// a format does not ask for.
[[noreturn]] void FailFile(const char* format, unsigned long long a = 0, unsigned long long b = 0) {
    char text[200];
    std::snprintf(text, sizeof text, format, a, b);
    throw EmfFormatError(text);
}

EmfObject MakePen(std::uint32_t style, std::int32_t width, std::uint32_t colour) {
    EmfObject object;
    object.kind = EmfObject::kPen;
    object.pen = {style, width, colour};
    return object;
}

EmfObject MakeBrush(std::uint32_t style, std::uint32_t colour, std::uint32_t hatch) {
    EmfObject object;
    object.kind = EmfObject::kBrush;
    object.brush = {style, colour, hatch};
    return object;
}

EmfObject MakeFont(std::int32_t height, std::int32_t width, std::int32_t weight, std::uint8_t charSet,
                   std::uint8_t pitchAndFamily, const char* face) {
    EmfObject object;
    object.kind = EmfObject::kFont;
    object.font.height = height;
    object.font.width = width;
    object.font.weight = weight;
    object.font.charSet = charSet;
    object.font.pitchAndFamily = pitchAndFamily;
    std::strncpy(object.font.faceName, face, sizeof object.font.faceName - 1);
    return object;
}

// The LOGFONTW of an EMR_EXTCREATEFONTINDIRECTW record.
tv::TextFont ReadFont(const EmfRecord& record) {
    using namespace emf::font;
    if (record.Size() < kMinSize) record.Fail("the font record is shorter than a LOGFONTW");
    tv::TextFont f;
    f.height = record.I32(kHeight);
    f.width = record.I32(kWidth);
    f.escapement = record.I32(kEscapement);
    f.orientation = record.I32(kOrientation);
    f.weight = record.I32(kWeight);
    f.italic = record.U8(kItalic);
    f.underline = record.U8(kUnderline);
    f.strikeOut = record.U8(kStrikeOut);
    f.charSet = record.U8(kCharSet);
    f.outPrecision = record.U8(kOutPrecision);
    f.clipPrecision = record.U8(kClipPrecision);
    f.quality = record.U8(kQuality);
    f.pitchAndFamily = record.U8(kPitchAndFamily);
    // GDI keeps at most 31 characters of the face name.
    char16_t face[kFaceChars] = {};
    std::size_t length = 0;
    while (length < kFaceChars - 1) {
        const char16_t unit = record.U16(kFaceName + 2 * static_cast<std::uint32_t>(length));
        if (unit == 0) break;
        face[length++] = unit;
    }
    const std::string ansi = tv::WideToCodePage(std::u16string_view(face, length), tv::Unconvertible::kReplace)
                                 .value_or(std::string(length, '?'));
    // In a multi-byte code page the converted name can have more bytes than characters, so it is
    // cut again to fit the field.
    std::strncpy(f.faceName, ansi.c_str(), sizeof f.faceName - 1);
    return f;
}

}  // namespace

std::uint32_t EmfRecord::U32(std::uint32_t offset) const {
    Need(offset, 4);
    return tv::GetLe32(bytes_ + offset);
}

std::uint16_t EmfRecord::U16(std::uint32_t offset) const {
    Need(offset, 2);
    return tv::GetLe16(bytes_ + offset);
}

std::uint8_t EmfRecord::U8(std::uint32_t offset) const {
    Need(offset, 1);
    return bytes_[offset];
}

const std::uint8_t* EmfRecord::Span(std::uint32_t offset, std::uint64_t count, std::uint32_t itemSize,
                                    const char* what) const {
    // The product of a 64-bit count could wrap, so the count is also tested alone: when it is no
    // larger than the record, the product cannot wrap. A count of 0 still needs an offset within
    // the record or at its end.
    const std::uint64_t end = static_cast<std::uint64_t>(offset) + count * itemSize;
    if (count > size_ || end > size_) Fail(std::string(what) + " runs past the end of the record");
    return bytes_ + offset;
}

void EmfRecord::Need(std::uint32_t offset, std::uint32_t width) const {
    // Added in 64 bits: offset 0xFFFFFFFE plus 4 would wrap to 2 in 32 bits and pass.
    if (static_cast<std::uint64_t>(offset) + width > size_) {
        Fail("a field at offset " + std::to_string(offset) + " lies past the end of the record");
    }
}

void EmfRecord::Fail(const std::string& what) const {
    char where[120];
    // The type is read directly because U32 reports its own failures through here.
    std::snprintf(where, sizeof where, "record %u (type %u, %u bytes at offset %zu): ", index_,
                  static_cast<unsigned>(tv::GetLe32(bytes_)), size_, fileOffset_);
    throw EmfFormatError(where + what);
}

// Takes the index without its stock flag. Index 9, which GDI leaves unused, and numbers past the
// known ones give an object of kind kNone, which Object turns into null.
EmfObject EmfStockObject(std::uint32_t index) {
    using namespace emf;
    switch (index) {
    case kWhiteBrush: return MakeBrush(kBsSolid, 0xFFFFFF, 0);
    case kLtGrayBrush: return MakeBrush(kBsSolid, 0xC0C0C0, 0);
    case kGrayBrush: return MakeBrush(kBsSolid, 0x808080, 0);
    case kDkGrayBrush: return MakeBrush(kBsSolid, 0x404040, 0);
    case kBlackBrush: return MakeBrush(kBsSolid, 0x000000, 0);
    case kNullBrush: return MakeBrush(kBsNull, 0, 0);
    case kDcBrush: return MakeBrush(kBsSolid, 0xFFFFFF, 0);
    case kWhitePen: return MakePen(kPsSolid, 0, 0xFFFFFF);
    case kBlackPen: return MakePen(kPsSolid, 0, 0x000000);
    case kNullPen: return MakePen(kPsNull, 1, 0);
    case kDcPen: return MakePen(kPsSolid, 0, 0x000000);
    // The stock fonts of a system at 96 dots per inch with the Western code page.
    case kOemFixedFont: return MakeFont(12, 8, 400, 255, 0x31, "Terminal");
    case kAnsiFixedFont: return MakeFont(12, 9, 400, 0, 0x31, "Courier");
    case kAnsiVarFont: return MakeFont(12, 9, 400, 0, 0x22, "MS Sans Serif");
    case kSystemFont: return MakeFont(16, 7, 700, 0, 0x22, "System");
    case kDeviceDefaultFont: return MakeFont(16, 0, 700, 0, 0x22, "System");
    case kSystemFixedFont: return MakeFont(16, 8, 400, 0, 0x31, "Fixedsys");
    case kDefaultGuiFont: return MakeFont(-11, 0, 400, 0, 0x00, "MS Shell Dlg");
    case kDefaultPalette: {
        EmfObject palette;
        palette.kind = EmfObject::kPalette;
        return palette;
    }
    default: return EmfObject{};
    }
}

EmfPen EmfNormalisedPen(std::uint32_t style, std::int32_t width, std::uint32_t colour) {
    using namespace emf;
    if (style == kPsNull) return EmfStockObject(kNullPen).pen;
    // The absolute value of INT32_MIN does not fit in 32 bits, so the largest width takes its
    // place.
    EmfPen pen{style, width == INT32_MIN ? INT32_MAX : std::abs(width), colour};
    // kPsAlternate is numbered above kPsInsideFrame, so it must be tested first or the next branch
    // would make it solid.
    if (style == kPsAlternate) {
        pen.width = 1;
    } else if (style > kPsInsideFrame) {
        pen.style = kPsSolid;
    }
    return pen;
}

EmfEnumerator::EmfEnumerator(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {
    ReadHeader();
}

void EmfEnumerator::ReadHeader() {
    // Must come first, since the header fields below are read at fixed offsets straight from the
    // bytes.
    if (size_ < emf::kHeaderMinSize) {
        FailFile("the metafile holds %llu bytes, fewer than a header", size_);
    }
    const std::uint32_t type = tv::GetLe32(data_);
    const std::uint32_t headerSize = tv::GetLe32(data_ + 4);
    if (type != emf::kHeader || tv::GetLe32(data_ + 40) != emf::kSignature) {
        FailFile("the file is not an enhanced metafile");
    }
    if (headerSize < emf::kHeaderMinSize || headerSize % 4 != 0 || headerSize > size_) {
        FailFile("the header claims %llu bytes of a file of %llu", headerSize, size_);
    }
    // This may be smaller than the file: bytes after the declared end are ignored, as the walk
    // below is given only the declared part.
    const std::uint32_t declaredBytes = tv::GetLe32(data_ + 48);
    if (declaredBytes > size_ || declaredBytes < headerSize) {
        FailFile("the header claims %llu bytes, the file holds %llu", declaredBytes, size_);
    }
    declaredRecords_ = tv::GetLe32(data_ + 52);
    // The low 16 bits hold the handle count; the upper half is reserved. Slot 0 stands for the
    // metafile itself, and Object and Slot refuse it.
    const std::uint32_t handles = tv::GetLe32(data_ + 56) & 0xFFFF;
    table_.assign(handles, EmfObject{});

    // Framing of every record up to the end record, before any is handed on.
    emf::FrameWalk walk(data_, declaredBytes);
    for (;;) {
        const std::optional<emf::Frame> frame = walk.Next();
        // Without a frame, Overrun tells two cases apart: it holds the record that did not fit, or
        // nothing if the bytes ran out before an end record was met.
        const std::optional<emf::Frame>& bad = frame ? frame : walk.Overrun();
        if (!bad) FailFile("the metafile ends at offset %llu without its end record", walk.Offset());
        if (!frame || frame->size % 4 != 0) {
            FailFile("the record at offset %llu claims %llu bytes", bad->offset, bad->size);
        }
        if (frame->offset > 0 && frame->type == emf::kHeader) {
            FailFile("a second header at offset %llu", frame->offset);
        }
        records_.push_back({frame->offset, frame->size});
        if (frame->type == emf::kEof) break;
    }
}

void EmfEnumerator::Enumerate(EmfRecordHandler& handler) {
    // Starting afresh lets the same metafile be enumerated again from the same state.
    for (EmfObject& object : table_) object = EmfObject{};
    mapping_ = EmfMapping{};
    for (std::size_t i = 0; i < records_.size(); ++i) {
        const EmfRecord record(data_ + records_[i].offset, records_[i].size, static_cast<std::uint32_t>(i),
                               records_[i].offset);
        // Tracking comes first, so the handler already sees the record's effect: a pen just
        // created is in the table, one just deleted is gone.
        Track(record);
        handler.OnRecord(record, *this);
    }
}

// Null means that there is nothing to select: an unknown stock index or an empty slot. An index
// outside the table is damage and throws. A table entry changes when a later record replaces or
// deletes it, so a handler must copy what it wants to keep.
const EmfObject* EmfEnumerator::Object(std::uint32_t index, const EmfRecord& record) const {
    if (index & emf::kStockFlag) {
        // Built once, at first use, and static, so pointers into it stay valid after the
        // enumerator is gone.
        static const EmfObject* const stock = [] {
            static EmfObject objects[20];
            for (std::uint32_t i = 0; i < 20; ++i) objects[i] = EmfStockObject(i);
            return objects;
        }();
        // With the flag removed, 0x80000007 becomes 7, the black pen.
        const std::uint32_t stockIndex = index & ~emf::kStockFlag;
        if (stockIndex >= 20 || stock[stockIndex].kind == EmfObject::kNone) return nullptr;
        return &stock[stockIndex];
    }
    if (index == 0 || index >= table_.size()) {
        record.Fail("object " + std::to_string(index) + " is outside the metafile's table of " +
                    std::to_string(table_.size()));
    }
    const EmfObject& object = table_[index];
    return object.kind == EmfObject::kNone ? nullptr : &object;
}

// Creation and deletion records keep their table index at byte 8. Creating over an occupied slot
// replaces what was there.
EmfObject& EmfEnumerator::Slot(const EmfRecord& record) {
    const std::uint32_t index = record.U32(8);
    if (index == 0 || index >= table_.size()) {
        record.Fail("object " + std::to_string(index) + " is outside the metafile's table of " +
                    std::to_string(table_.size()));
    }
    return table_[index];
}

void EmfEnumerator::Track(const EmfRecord& record) {
    using namespace emf;
    switch (record.Type()) {
    case kSetWindowExtEx:
        mapping_.windowX = record.I32(8);
        mapping_.windowY = record.I32(12);
        break;
    case kSetViewportExtEx:
        mapping_.viewportX = record.I32(8);
        mapping_.viewportY = record.I32(12);
        break;
    case kSetViewportOrgEx:
        mapping_.originX = record.I32(8);
        mapping_.originY = record.I32(12);
        break;
    case kCreatePen: {
        EmfObject& slot = Slot(record);
        slot = EmfObject{};
        slot.kind = EmfObject::kPen;
        // The width is stored as a point whose y, at byte 20, is unused, so the colour is read
        // from 24.
        slot.pen = EmfNormalisedPen(record.U32(12), record.I32(16), record.U32(24));
        break;
    }
    case kExtCreatePen: {
        EmfObject& slot = Slot(record);
        // Read for its bounds check alone: offset 12 + 20 + 16 = 48 means the record must hold at
        // least 52 bytes. The slot then keeps just the kind.
        record.U32(12 + 4 * 5 + 16);  // the EXTLOGPEN up to its style-entry count
        slot = EmfObject{};
        slot.kind = EmfObject::kExtPen;
        break;
    }
    case kCreateBrushIndirect: {
        EmfObject& slot = Slot(record);
        std::uint32_t style = record.U32(12);
        std::uint32_t hatch = record.U32(20);
        // GDI makes a hatched brush with an unknown hatch a solid one.
        if (style == kBsHatched && hatch > kLastHatch) {
            style = kBsSolid;
            hatch = 0;
        }
        slot = MakeBrush(style, record.U32(16), hatch);
        break;
    }
    case kCreateMonoBrush:
    case kCreateDIBPatternBrushPt: {
        EmfObject& slot = Slot(record);
        // Read only to make sure the record holds at least 32 bytes. The pattern is not kept, so
        // the brush carries just its style.
        record.U32(28);  // usage, offsets and sizes of the pattern
        slot = MakeBrush(record.Type() == kCreateMonoBrush ? kBsPattern : kBsDibPatternPt, 0, 0);
        break;
    }
    case kExtCreateFontIndirectW: {
        EmfObject& slot = Slot(record);
        const tv::TextFont font = ReadFont(record);
        slot = EmfObject{};
        slot.kind = EmfObject::kFont;
        slot.font = font;
        break;
    }
    case kCreatePalette: {
        EmfObject& slot = Slot(record);
        const std::uint16_t entries = record.U16(14);
        record.Span(16, entries, 4, "the palette's entries");
        slot = EmfObject{};
        slot.kind = EmfObject::kPalette;
        break;
    }
    case kDeleteObject: {
        const std::uint32_t index = record.U32(8);
        // Deleting a stock object does nothing. An emptied slot can be filled again by a later
        // creation record, and selecting it meanwhile yields null.
        if (!(index & kStockFlag)) Slot(record) = EmfObject{};
        break;
    }
    default: break;
    }
}
