/*
 * Turns an enhanced metafile into background elements of a model. LoadBackground reads the file
 * into memory and hands the bytes to PlayBackgroundBytes, where an EmfEnumerator checks the
 * framing and then feeds a BackgroundPlayer one record at a time. Move and selection records
 * change the player's drawing state, and drawing records read it when they make an element.
 * Finished elements wait in two lists until Commit gives them to the model, so a metafile found
 * damaged halfway adds nothing. The packed-DIB helpers at the end take no part in this path.
 */
#include "modelgen/graphics/background_graphics.h"

#include <cmath>
#include <memory>

#include "chart/active_chart.h"
#include "chart/chart.h"
#include "foundation/byte_order.h"
#include "modelgen/graphics/emf_enumerator.h"
#include "modelgen/graphics/graphics_services.h"
#include "modelgen/model/model.h"
#include "modelgen/model/model_exceptions.h"
#include "modelgen/model/qv_background_graphic.h"
#include "platform/services/app_services.h"
#include "platform/cfile.h"
#include "platform/os/text_conversion.h"
#include "platform/os/text_metrics.h"

namespace {

// Kinds of background element.
constexpr std::uint8_t kKindEllipse = 2, kKindRectangle = 3, kKindRoundRect = 4, kKindPolygon = 5, kKindPolyline = 8;
// Both share a field with a hatched brush's own hatch number, which GDI counts from 0 to 5, so
// neither may fall in that range.
constexpr int kNoFill = -2, kSolidFill = 8;

// The nearest whole number, halves upward. Cutting toward zero instead would move every whole
// negative coordinate by one (-3 + 0.5 cut gives -2) and shrink negative font heights.
std::int32_t Round(double value) {
    const double whole = std::floor(value + 0.5);
    // Casting a double outside the 32-bit range is undefined, so such values are clamped first.
    // The negated test also sends a NaN to INT32_MIN.
    if (!(whole > -2147483648.0)) return INT32_MIN;
    if (whole > 2147483647.0) return INT32_MAX;
    return static_cast<std::int32_t>(whole);
}

// An extent of 0 (not set, or set to nothing) leaves that axis unscaled.
double Scaled(std::int32_t value, std::int32_t viewport, std::int32_t window) {
    if (viewport == 0 || window == 0) return value;
    // Widening before the multiplication keeps the product of two 32-bit numbers from overflowing.
    // A value of 300 with viewport 100 and window 200 gives 150.
    return static_cast<double>(value) * viewport / window;
}

// The drawing state of one metafile, from its initial values, and the elements it makes; they
// reach the model only when the whole metafile has been read.
class BackgroundPlayer : public EmfRecordHandler {
public:
    BackgroundPlayer(MODEL& model, LPOINT offset, const CString& bitmapChartPath, const BitmapFileWriter& writeBitmap)
        : model_(model), offset_(offset), bitmapChartPath_(bitmapChartPath), writeBitmap_(writeBitmap) {
        // Numbering starts at the count of bitmaps already in the model: with three there, the
        // next file gets number 3.
        const auto& list = model.GetList(QV_ELEMENT::BACKGROUND_GRAPHIC);
        for (std::uint32_t i = 0; i < list.GetCount(); ++i) {
            if (static_cast<const QV_BACKGROUND_GRAPHIC*>(list.GetAt(i))->kind == QV_BACKGROUND_GRAPHIC::kBitmap) {
                ++bitmapCounter_;
            }
        }
    }

    void OnRecord(const EmfRecord& record, const EmfEnumerator& metafile) override;

    // Bitmaps go to the front of the background list, the latest first; the rest in order.
    void Commit() {
        // Each insertion goes in front of the last, so pictures A, B, C end up as C, B, A.
        // release() leaves only null pointers in the lists, which is why they are cleared
        // afterwards.
        for (auto& bitmap : bitmaps_) model_.AddFirst(bitmap.release());
        for (auto& element : others_) model_.Add(element.release());
        bitmaps_.clear();
        others_.clear();
    }

private:
    // Scales, adds the viewport origin and the caller's offset, and rounds once at the end. With x
    // 50, window 200, viewport 100, origin 10 and offset 5 the result is 25 + 10 + 5 = 40.
    LPOINT Map(std::int32_t x, std::int32_t y) const {
        return LPOINT(Round(Scaled(x, mapping_.viewportX, mapping_.windowX) + mapping_.originX + offset_.x),
                      Round(Scaled(y, mapping_.viewportY, mapping_.windowY) + mapping_.originY + offset_.y));
    }
    static std::int32_t MapSize(std::int32_t size, std::int32_t viewport, std::int32_t window) {
        return Round(Scaled(size, viewport, window));
    }

    void Select(const EmfRecord& record, const EmfEnumerator& metafile);
    void AddPoly(std::uint8_t kind, const EmfRecord& record, std::uint32_t at, std::uint32_t count, bool small,
                 bool fromCurrent);
    void AddText(const EmfRecord& record);
    void AddBitmap(const EmfRecord& record);
    void AddShape(std::uint8_t kind, const EmfRecord& record) {
        others_.emplace_back(new QV_BG_STANDARD(kind, penStyle_, penWidth_, penColour_, fillFlag_, fillColour_, hatch_,
                                                Map(record.I32(8), record.I32(12)),
                                                Map(record.I32(16), record.I32(20))));
    }

    MODEL& model_;
    LPOINT offset_;
    CString bitmapChartPath_;
    // Held by reference, so the writer must outlive the player.
    const BitmapFileWriter& writeBitmap_;
    EmfMapping mapping_;
    // Already mapped, with the scale and offset in force when it was set, so it must not go
    // through Map again.
    LPOINT current_;
    std::uint8_t penStyle_ = 0;
    std::uint8_t penWidth_ = 1;
    std::int32_t penColour_ = 0;
    int fillFlag_ = 0;
    std::int32_t fillColour_ = 0;
    int hatch_ = kNoFill;
    tv::TextFont font_;
    std::int32_t textColour_ = 0;
    std::uint32_t bitmapCounter_ = 0;
    std::vector<std::unique_ptr<QV_ELEMENT>> bitmaps_;
    std::vector<std::unique_ptr<QV_ELEMENT>> others_;
};

void BackgroundPlayer::OnRecord(const EmfRecord& record, const EmfEnumerator& metafile) {
    using namespace emf;
    tv::Services().ProgressStep();
    // The enumerator has already applied this record, so an extent or origin record shows in the
    // mapping at once.
    mapping_ = metafile.Mapping();
    const std::uint32_t type = record.Type();
    switch (type) {
    case kHeader:
    case kEof: current_ = LPOINT(0, 0); break;
    case kSetTextColor: textColour_ = record.I32(8); break;
    case kMoveToEx: current_ = Map(record.I32(8), record.I32(12)); break;
    case kSelectObject: Select(record, metafile); break;
    case kEllipse: AddShape(kKindEllipse, record); break;
    case kRectangle: AddShape(kKindRectangle, record); break;
    case kRoundRect: AddShape(kKindRoundRect, record); break;
    case kPolyline:
    case kPolyline16:
    case kPolylineTo:
    case kPolylineTo16:
    case kPolygon:
    case kPolygon16: {
        const bool small = type == kPolyline16 || type == kPolylineTo16 || type == kPolygon16;
        const bool polygon = type == kPolygon || type == kPolygon16;
        const bool fromCurrent = type == kPolylineTo || type == kPolylineTo16;
        AddPoly(polygon ? kKindPolygon : kKindPolyline, record, 28, record.U32(24), small, fromCurrent);
        break;
    }
    case kPolyPolyline:
    case kPolyPolyline16:
    case kPolyPolygon:
    case kPolyPolygon16: {
        const bool small = type == kPolyPolyline16 || type == kPolyPolygon16;
        const std::uint32_t polys = record.U32(24);
        const std::uint32_t total = record.U32(28);
        record.Span(32, polys, 4, "the figure counts");
        // With 3 figures the counts take 12 bytes and the points start at 44. The span check just
        // passed bounds this sum by the record size, so the cast to 32 bits loses nothing.
        const std::uint64_t pointsAt = 32 + 4ull * polys;
        record.Span(static_cast<std::uint32_t>(pointsAt), total, small ? 4 : 8, "the points");
        // Summed in 64 bits so that huge counts cannot wrap round to a matching total. Once the
        // sum equals the total, whose points were checked above, the running offset in the loop
        // stays inside the record.
        std::uint64_t sum = 0;
        for (std::uint32_t i = 0; i < polys; ++i) sum += record.U32(32 + 4 * i);
        if (sum != total) record.Fail("the figure counts do not add up to the point count");
        std::uint32_t at = static_cast<std::uint32_t>(pointsAt);
        const std::uint8_t kind = type == kPolyPolygon || type == kPolyPolygon16 ? kKindPolygon : kKindPolyline;
        for (std::uint32_t i = 0; i < polys; ++i) {
            const std::uint32_t count = record.U32(32 + 4 * i);
            AddPoly(kind, record, at, count, small, false);
            at += count * (small ? 4 : 8);
        }
        break;
    }
    case kLineTo: {
        const LPOINT to = Map(record.I32(8), record.I32(12));
        // A line is a two-point polyline from the current position, and its end becomes the start
        // of the next, so a run of LineTo records makes separate, touching elements.
        others_.emplace_back(new QV_BG_POLY(kKindPolyline, penStyle_, penWidth_, penColour_, 0, 0, kNoFill, 2,
                                            new LPOINT[2]{current_, to}));
        current_ = to;
        break;
    }
    case kExtTextOutW: AddText(record); break;
    case kStretchDIBits: AddBitmap(record); break;
    default: break;
    }
}

// Copies the chosen object's values into the drawing state, so deleting the object later changes
// nothing here. An empty slot gives null and leaves the state alone, while an index outside the
// table throws in Object.
void BackgroundPlayer::Select(const EmfRecord& record, const EmfEnumerator& metafile) {
    const EmfObject* object = metafile.Object(record.U32(8), record);
    if (!object) return;
    switch (object->kind) {
    case EmfObject::kPen: {
        const EmfPen& pen = object->pen;
        penColour_ = static_cast<std::int32_t>(pen.colour);
        penStyle_ = static_cast<std::uint8_t>(pen.style);
        std::int32_t width = pen.width == 0 ? 1 : MapSize(pen.width, mapping_.viewportX, mapping_.windowX);
        // The file keeps a byte: a wide pen stays as wide as a byte holds rather than wrapping.
        if (width > 255) width = 255;
        // Extents of opposite sign give a negative width: 3 with viewport -1 and window 1 scales
        // to -3 and is kept as 0.
        if (width < 0) width = 0;
        penWidth_ = static_cast<std::uint8_t>(width);
        break;
    }
    case EmfObject::kBrush: {
        const EmfBrush& brush = object->brush;
        if (brush.style == emf::kBsSolid) {
            hatch_ = kSolidFill;
            fillColour_ = static_cast<std::int32_t>(brush.colour);
            fillFlag_ = 1;
        } else if (brush.style == emf::kBsHatched) {
            hatch_ = static_cast<int>(brush.hatch);
            fillColour_ = static_cast<std::int32_t>(brush.colour);
            fillFlag_ = 0;
        } else {
            // Null and pattern brushes both end here. The old fill colour stays behind, but flag
            // and hatch both say that nothing is filled.
            hatch_ = kNoFill;
            fillFlag_ = 0;
        }
        break;
    }
    case EmfObject::kFont:
        font_ = object->font;
        // Scaling works on the copy, so selecting the same font again starts from its stored size
        // and does not compound. A negative height is GDI's way of giving character height instead
        // of cell height, so it is not made positive.
        if (font_.height != 0) font_.height = MapSize(font_.height, mapping_.viewportY, mapping_.windowY);
        if (font_.width != 0) font_.width = MapSize(font_.width, mapping_.viewportX, mapping_.windowX);
        break;
    default: break;  // extended pens and palettes change no element
    }
}

void BackgroundPlayer::AddPoly(std::uint8_t kind, const EmfRecord& record, std::uint32_t at, std::uint32_t count,
                               bool small, bool fromCurrent) {
    // Passing this bounds the count by the record size, so the extra point below cannot wrap the
    // total.
    record.Span(at, count, small ? 4 : 8, "the points");
    const std::uint32_t total = count + (fromCurrent ? 1 : 0);
    if (total == 0) return;
    std::unique_ptr<LPOINT[]> points(new LPOINT[total]);
    std::uint32_t n = 0;
    if (fromCurrent) points[n++] = current_;
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::uint32_t offset = at + i * (small ? 4 : 8);
        const std::int32_t x = small ? record.I16(offset) : record.I32(offset);
        const std::int32_t y = small ? record.I16(offset + 2) : record.I32(offset + 4);
        // Keeping the last point lets a following LineTo or PolylineTo continue from it.
        current_ = Map(x, y);
        points[n++] = current_;
    }
    if (kind == kKindPolygon) {
        others_.emplace_back(new QV_BG_POLY(kind, penStyle_, penWidth_, penColour_, fillFlag_, fillColour_, hatch_,
                                            total, points.release()));
    } else {
        others_.emplace_back(
            new QV_BG_POLY(kind, penStyle_, penWidth_, penColour_, 0, 0, kNoFill, total, points.release()));
    }
}

void BackgroundPlayer::AddText(const EmfRecord& record) {
    using namespace emf;
    if (record.Size() < text::kMinSize) record.Fail("the text record is shorter than its fixed part");
    // Glyph indices are not characters; such a text cannot be carried as text.
    if (record.U32(text::kOptions) & kEtoGlyphIndex) return;
    const std::uint32_t count = record.U32(text::kCharCount);
    const std::uint8_t* units = record.Span(record.U32(text::kStringOffset), count, 2, "the text");
    std::u16string wide(count, u'\0');
    for (std::uint32_t i = 0; i < count; ++i) wide[i] = static_cast<char16_t>(tv::GetLe16(units + 2 * i));
    const std::string text =
        tv::WideToCodePage(wide, tv::Unconvertible::kReplace).value_or(std::string(wide.size(), '?'));

    // Measured before the angles are changed below. cx runs along the line of writing and cy
    // across it, so the quarter-turn cases use cx for the height and cy for the width.
    const tv::TextExtent size = tv::MeasureText(font_, text);
    const std::int32_t cx = size.cx, cy = size.cy;
    const LPOINT at = Map(record.I32(text::kReference), record.I32(text::kReference + 4));
    const std::int32_t X = at.x, Y = at.y;
    const std::int32_t e = font_.escapement;
    std::int32_t left, top, right, bottom;
    int code;
    // Escapement is in tenths of a degree and is snapped to a quarter turn. Upper bounds are
    // inclusive: 1350 still belongs here, 1351 to the next case. The snapped angle stays in font_
    // until another font is selected; each one lies inside its own range, so a second text takes
    // the same branch.
    if (e >= 450 && e <= 1350) {
        code = 3;
        font_.escapement = 900;
        font_.orientation = 2700;
        // Text running upward grows from the bottom edge: with X 100, Y 200, cx 60 and cy 16 the
        // box is left 95, top 136, right 119, bottom 208.
        left = X - 5;
        bottom = Y + 8;
        top = bottom - cx - 12;
        right = left + cy + 8;
    } else if (e > 1350 && e <= 2250) {
        code = 2;
        font_.escapement = 1800;
        font_.orientation = 1800;
        right = X + 8;
        bottom = Y + 5;
        left = right - cx - 12;
        top = bottom - cy - 8;
    } else if (e > 2250 && e <= 3150) {
        code = 1;
        font_.escapement = 2700;
        font_.orientation = 900;
        right = X + 5;
        top = Y - 8;
        left = right - cy - 8;
        bottom = top + cx + 12;
    } else {
        code = 0;
        font_.escapement = 0;
        font_.orientation = 0;
        // For level text the same numbers give left 92, top 195, right 164, bottom 219. As in the
        // turned cases, the box is 12 longer than the text along it and 8 more across it.
        left = X - 8;
        top = Y - 5;
        right = left + cx + 12;
        bottom = top + cy + 8;
    }
    others_.emplace_back(new QV_BG_TEXT(font_, text.c_str(), LRECT(left, top, right, bottom), textColour_, code));
}

void BackgroundPlayer::AddBitmap(const EmfRecord& record) {
    using namespace emf;
    const std::uint32_t infoAt = record.U32(stretch::kBmiOffset);
    const std::uint32_t infoSize = record.U32(stretch::kBmiSize);
    const std::uint32_t bitsAt = record.U32(stretch::kBitsOffset);
    const std::uint32_t bitsSize = record.U32(stretch::kBitsSize);
    // A stretch with no picture (a raster operation alone) leaves nothing to write.
    if (infoSize == 0) return;
    const std::uint8_t* info = record.Span(infoAt, infoSize, 1, "the bitmap information");
    const std::uint8_t* bits = record.Span(bitsAt, bitsSize, 1, "the bitmap bits");

    const std::int32_t left = record.I32(stretch::kBounds), top = record.I32(stretch::kBounds + 4);
    const std::int32_t right = record.I32(stretch::kBounds + 8), bottom = record.I32(stretch::kBounds + 12);
    LRECT rectangle(left, top, right, bottom);
    rectangle.Offset(offset_);

    const CString& chartPath = bitmapChartPath_;
    // ReverseFind gives -1 when there is no backslash; slash + 1 is then 0, so the whole path is
    // the base name and the folder is empty.
    const int slash = chartPath.ReverseFind('\\');
    const CString baseName = chartPath.Mid(slash + 1);
    // Pads to four digits: 7 gives "0007", 42 gives "0042", and numbers from 1000 up stand as they
    // are.
    const char* padding = bitmapCounter_ < 10 ? "000" : bitmapCounter_ < 100 ? "00" : bitmapCounter_ < 1000 ? "0" : "";
    CString name;
    name.Format("%s%s%u.bmp", baseName.c_str(), padding, bitmapCounter_);

    // The 14-byte bitmap file header: signature, file size, four reserved zero bytes and the
    // offset of the bits. With 40 bytes of information and 100 of bits the size is 154 and the
    // offset 54.
    std::string file("BM");
    tv::AppendLe32(file, infoSize + bitsSize + 14);
    tv::AppendLe32(file, 0);
    tv::AppendLe32(file, infoSize + 14);
    file.append(reinterpret_cast<const char*>(info), infoSize);
    file.append(reinterpret_cast<const char*>(bits), bitsSize);
    try {
        // Writing comes before the element is made, so no element names a file whose writing
        // failed.
        writeBitmap_(chartPath.Left(slash + 1) + name, file);
    } catch (...) {
        // The exception skips the Commit in PlayBackgroundBytes, so it is done here. Catching
        // everything covers CFileException pointers as well as whatever another writer throws.
        Commit();
        throw;
    }
    bitmaps_.emplace_back(new QV_BACKGROUND_GRAPHIC(QV_BACKGROUND_GRAPHIC::kBitmap, name.c_str(), rectangle));
    current_ = Map(left, top);
    ++bitmapCounter_;
}

// Only depths of 1, 4 and 8 bits imply a colour table; others, such as 24, give 0.
std::uint32_t ColoursForBits(std::uint32_t bitCount) {
    return bitCount == 1 ? 2 : bitCount == 4 ? 16 : bitCount == 8 ? 256 : 0;
}

}  // namespace

void WriteBitmapFile(const CString& path, const std::string& bytes) {
    CFile file(path, CFile::modeCreate | CFile::modeWrite | CFile::shareDenyNone);
    file.Write(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
    file.Flush();
    file.Close();
}

void PlayBackgroundBytes(const std::uint8_t* data, std::size_t size, MODEL& model, LPOINT offset,
                         const CString& bitmapChartPath, const BitmapFileWriter& writeBitmap) {
    // The constructor throws for broken framing before a player exists. A damaged record met later
    // destroys the player together with its uncommitted elements.
    EmfEnumerator metafile(data, size);
    tv::Services().ProgressStep(static_cast<std::int32_t>(metafile.DeclaredRecordCount()));
    BackgroundPlayer player(model, offset, bitmapChartPath, writeBitmap);
    metafile.Enumerate(player);
    player.Commit();
}

void LoadBackground(CHART* chart, MODEL* model, LPOINT offset) {
    AppServices& services = tv::Services();
    services.ProgressStep();
    const CString fileName = chart->GetPath() + ".emf";

    std::string bytes;
    CFile file;
    bool opened = file.Open(fileName, CFile::modeRead | CFile::shareDenyNone);
    if (!opened && chart == tv::ActiveChart()) {
        // The host can draw the active chart's metafile again; a subchart's only its own save makes.
        tv::Graphics().RegenerateActiveChartMetafile();
        opened = file.Open(fileName, CFile::modeRead | CFile::shareDenyNone);
    }
    if (!opened) {
        // Without its metafile a chart's drawing cannot reach the model.
        services.HostMessageBox(("Can't find graphics file " + fileName +
                                 ".  Please load the corresponding chart file and re-save to create a graphics file")
                                    .c_str(),
                                tv::mb::kOk, "Micrografx ABC FlowCharter");
        throw xMODEL("Error: No metafile for chart", "Tallyvorence");
    }
    const std::int64_t length = file.GetLength();
    if (length < 0 || length > 0x7FFFFFFF) throw xMODEL(("Error: the metafile " + fileName + " is too large").c_str(), "Tallyvorence");
    bytes.resize(static_cast<std::size_t>(length));
    // A short read counts as a failure. An empty file skips the read and is then refused by the
    // enumerator as shorter than a header.
    if (length > 0 && file.Read(bytes.data(), static_cast<std::uint32_t>(length)) != static_cast<std::uint32_t>(length)) {
        throw xMODEL(("Error: the metafile " + fileName + " could not be read").c_str(), "Tallyvorence");
    }
    file.Close();
    services.ProgressStep();

    CHART* active = tv::ActiveChart();
    const CString bitmapChartPath = active ? active->GetPath() : chart->GetPath();
    try {
        PlayBackgroundBytes(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), *model, offset,
                            bitmapChartPath);
    } catch (const EmfFormatError& error) {
        // Only format errors are translated; a failure from the bitmap writer passes through
        // unchanged.
        throw xMODEL(("Error: the metafile " + fileName + " is damaged: " + error.what()).c_str(), "Tallyvorence");
    }
}

// A 12-byte core header has its bit count at byte 10 and no colours-used field. Longer headers
// have the bit count at 14 and the colours used at 32, where a nonzero number wins: 8 bits with 16
// used gives 16, with 0 used 256.
std::uint32_t DibColorCount(const std::uint8_t* dib, std::size_t size) {
    if (!dib || size < 12) return 0;
    const std::uint32_t headerSize = tv::GetLe32(dib);
    if (headerSize == 12) return ColoursForBits(tv::GetLe16(dib + 10));
    if (headerSize < 40 || size < 40) return 0;
    const std::uint32_t used = tv::GetLe32(dib + 32);
    return used != 0 ? used : ColoursForBits(tv::GetLe16(dib + 14));
}

// The bits follow the header and colour table directly: 40 + 4 * 256 = 1064 for an 8-bit picture
// with a full table, 12 + 3 * 16 = 60 for a 4-bit one with a core header.
std::size_t LocateDibBits(const std::uint8_t* dib, std::size_t size) {
    if (!dib || size < 4) return 0;
    const std::uint32_t headerSize = tv::GetLe32(dib);
    const std::uint64_t entry = headerSize == 12 ? 3 : 4;
    return static_cast<std::size_t>(headerSize + entry * DibColorCount(dib, size));
}

std::vector<DibPaletteEntry> MakeDibPalette(const std::uint8_t* dib, std::size_t size) {
    std::vector<DibPaletteEntry> palette;
    const std::uint32_t colours = DibColorCount(dib, size);
    if (colours == 0) return palette;
    const std::uint32_t headerSize = tv::GetLe32(dib);
    const std::uint64_t entry = headerSize == 12 ? 3 : 4;
    // Computed in 64 bits, so a large used count cannot wrap past the check. It comes before
    // reserve, which keeps the allocation in proportion to the bytes present.
    if (headerSize + entry * colours > size) return palette;
    palette.reserve(colours);
    for (std::uint32_t i = 0; i < colours; ++i) {
        const std::uint8_t* p = dib + headerSize + entry * i;
        palette.push_back({p[2], p[1], p[0], 0});
    }
    return palette;
}
