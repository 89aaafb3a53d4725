/*
 * Runs EmfEnumerator over metafiles held in memory and checks the records, mappings, objects and
 * error texts that come out. EmfBuilder supplies the bytes, Recorder takes the callbacks, and
 * Selections and EnumerateError wrap the two into a list of selected objects or an error message
 * to compare. On Windows a further test has GDI record a metafile, asks GDI about each selection
 * during playback and compares the answers with the enumerator's results for the same bytes. The
 * tests share no state, so they can run in any order.
 */
#include "modelgen/graphics/emf_enumerator.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "modelgen/graphics/tests/emf_builder.h"

namespace {

// The two vectors grow together, one entry a callback, so index i in both belongs to the same
// record. They are not cleared between runs: a recorder used twice holds the second run after the
// first.
struct Seen {
    std::vector<std::uint32_t> types;
    std::vector<EmfMapping> mappings;
};

// Notes each record it is given and hands selections on to an optional hook, which runs during the
// enumeration and so sees the object table as it stands at that record.
class Recorder : public EmfRecordHandler {
public:
    explicit Recorder(std::function<void(const EmfRecord&, const EmfEnumerator&)> onSelect = {})
        : onSelect_(std::move(onSelect)) {}
    void OnRecord(const EmfRecord& record, const EmfEnumerator& metafile) override {
        seen.types.push_back(record.Type());
        seen.mappings.push_back(metafile.Mapping());
        // The hook is empty by default, and calling an empty std::function throws, so it is tested
        // first.
        if (record.Type() == emf::kSelectObject && onSelect_) onSelect_(record, metafile);
    }
    Seen seen;

private:
    std::function<void(const EmfRecord&, const EmfEnumerator&)> onSelect_;
};

// Gives one entry for each selection record, in file order, so a test can index the result by
// counting its Select calls. A format error is not caught here and fails the calling test.
std::vector<EmfObject> Selections(const std::string& bytes) {
    std::vector<EmfObject> selected;
    Recorder recorder([&selected](const EmfRecord& record, const EmfEnumerator& metafile) {
        // Offset 8 is the first field after the type and size, which in a selection record is the
        // object index.
        const EmfObject* object = metafile.Object(record.U32(8), record);
        // The object is copied at once, so the result still shows what was selected then even if a
        // later record deletes or replaces the entry. A null lookup adds an empty object instead
        // of being skipped, which keeps later indices in step.
        selected.push_back(object ? *object : EmfObject{});
    });
    EmfEnumerator metafile(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    metafile.Enumerate(recorder);
    return selected;
}

// Returns the message of the format error, or an empty string if the metafile is read to its end.
// Other exception types pass through to the test.
std::string EnumerateError(const std::string& bytes) {
    try {
        // Constructed inside the try block so that an error raised by the constructor is returned
        // in the same way as one raised during the enumeration.
        EmfEnumerator metafile(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
        // The looked-up object is dropped: the call is made so that a selection with a bad index
        // has its lookup attempted and the error, if there is one, reaches the catch.
        Recorder recorder([](const EmfRecord& record, const EmfEnumerator& m) { m.Object(record.U32(8), record); });
        metafile.Enumerate(recorder);
    } catch (const EmfFormatError& error) {
        return error.what();
    }
    return "";
}

TEST(EmfEnumerator, HeaderAndEndRecordOnly) {
    const std::string bytes = EmfBuilder().Bytes();
    EmfEnumerator metafile(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    Recorder recorder;
    metafile.Enumerate(recorder);
    EXPECT_EQ(recorder.seen.types, (std::vector<std::uint32_t>{emf::kHeader, emf::kEof}));
    // Bytes() adds the end record to the count it writes: one header and one end record make 2.
    EXPECT_EQ(metafile.DeclaredRecordCount(), 2u);
}

TEST(EmfEnumerator, TracksExtentsAndViewportOriginFromZero) {
    const std::string bytes = EmfBuilder().WindowExt(1000, 800).ViewportExt(500, -400).ViewportOrg(-7, 9).Bytes();
    EmfEnumerator metafile(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    Recorder recorder;
    metafile.Enumerate(recorder);
    // The mapping is read at the header and at the end record, before and after the three setting
    // records, so the test does not depend on whether a record's own change shows in its callback.
    const EmfMapping& first = recorder.seen.mappings.front();
    EXPECT_EQ(first.windowX, 0);
    EXPECT_EQ(first.viewportX, 0);
    const EmfMapping& last = recorder.seen.mappings.back();
    EXPECT_EQ(last.windowX, 1000);
    EXPECT_EQ(last.windowY, 800);
    EXPECT_EQ(last.viewportX, 500);
    EXPECT_EQ(last.viewportY, -400);
    EXPECT_EQ(last.originX, -7);
    EXPECT_EQ(last.originY, 9);
    // A second run starts from the initial mapping again.
    metafile.Enumerate(recorder);
    // The first run made five entries: the header, three mapping records and the end record. Index
    // 5 is therefore the header of the second run. The references taken above must not be used
    // after that run, since the growing vector may have moved its elements.
    EXPECT_EQ(recorder.seen.mappings[5].windowX, 0);
}

// Each case gives the pen as written to the record and the pen expected back. A width of -4 comes
// back as 4, for example, and style 7 comes back as solid with its width of 2 and its colour kept.
TEST(EmfEnumerator, PensAreKeptAsGdiReportsThem) {
    struct Case {
        std::uint32_t style;
        int width;
        std::uint32_t colour;
        EmfPen expected;
    } cases[] = {
        {emf::kPsSolid, 3, 0x0000FF, {emf::kPsSolid, 3, 0x0000FF}},
        {2, -4, 0x00FF00, {2, 4, 0x00FF00}},                          // dotted, negative width made positive
        {emf::kPsNull, 5, 0x123456, {emf::kPsNull, 1, 0}},             // the stock null pen
        {emf::kPsAlternate, 9, 0x10, {emf::kPsAlternate, 1, 0x10}},
        {7, 2, 0x20, {emf::kPsSolid, 2, 0x20}},                         // user style without its entries
        {0x10000, 2, 0x30, {emf::kPsSolid, 2, 0x30}},
    };
    for (const Case& c : cases) {
        // Every case has its own metafile with the pen in slot 1, so nothing carries over from the
        // case before.
        const auto selected = Selections(EmfBuilder().Pen(1, c.style, c.width, c.colour).Select(1).Bytes());
        // The size is asserted, not just expected, because the lines below index the first
        // element.
        ASSERT_EQ(selected.size(), 1u);
        EXPECT_EQ(selected[0].kind, EmfObject::kPen);
        EXPECT_EQ(selected[0].pen.style, c.expected.style) << c.style;
        EXPECT_EQ(selected[0].pen.width, c.expected.width) << c.style;
        EXPECT_EQ(selected[0].pen.colour, c.expected.colour) << c.style;
    }
}

// A stock object needs no creation record: the index has its top bit set and the remaining bits
// name the object. Indices that name none must give an empty object, not an error, unlike a plain
// index outside the table.
TEST(EmfEnumerator, StockObjectsByTheTopBit) {
    const auto selected = Selections(EmfBuilder()
                                         .Select(emf::kStockFlag | emf::kLtGrayBrush)
                                         .Select(emf::kStockFlag | emf::kNullBrush)
                                         .Select(emf::kStockFlag | emf::kWhitePen)
                                         .Select(emf::kStockFlag | emf::kNullPen)
                                         .Select(emf::kStockFlag | emf::kDefaultGuiFont)
                                         .Select(emf::kStockFlag | 9)  // no stock object of that index
                                         .Select(emf::kStockFlag | 0x7FFF)
                                         .Bytes());
    ASSERT_EQ(selected.size(), 7u);
    EXPECT_EQ(selected[0].kind, EmfObject::kBrush);
    EXPECT_EQ(selected[0].brush.colour, 0xC0C0C0u);
    EXPECT_EQ(selected[1].brush.style, emf::kBsNull);
    EXPECT_EQ(selected[2].pen.colour, 0xFFFFFFu);
    // The stock white pen is expected with width 0, whereas the null pens of the test above come
    // back with width 1.
    EXPECT_EQ(selected[2].pen.width, 0);
    EXPECT_EQ(selected[3].pen.style, emf::kPsNull);
    EXPECT_EQ(selected[4].kind, EmfObject::kFont);
    EXPECT_EQ(selected[5].kind, EmfObject::kNone);
    EXPECT_EQ(selected[6].kind, EmfObject::kNone);
}

// Slots are filled, selected and deleted in one metafile, so the results depend on the order of
// the records. Slot 1 is selected twice, before and after its deletion, giving entries 0 and 3.
TEST(EmfEnumerator, BrushesFontsAndDeletedEntries) {
    const auto selected = Selections(EmfBuilder()
                                         .Brush(1, emf::kBsHatched, 0x0000FF, 2)
                                         .Select(1)
                                         .Brush(2, emf::kBsHatched, 0x00FF00, 6)  // unknown hatch: solid
                                         .Select(2)
                                         .Font(3, -12, 0, 900, u"Arial \u00e9\u0100")
                                         .Select(3)
                                         .Delete(1)
                                         .Select(1)
                                         .Record(emf::kExtCreatePen, {4, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0})
                                         .Select(4)
                                         .Bytes());
    ASSERT_EQ(selected.size(), 5u);
    EXPECT_EQ(selected[0].brush.style, emf::kBsHatched);
    EXPECT_EQ(selected[0].brush.hatch, 2u);
    EXPECT_EQ(selected[0].brush.colour, 0x0000FFu);
    // Hatch 6 is not a known pattern, so the brush falls back to solid, while hatch 2 above is
    // kept.
    EXPECT_EQ(selected[1].brush.style, emf::kBsSolid);
    EXPECT_EQ(selected[2].kind, EmfObject::kFont);
    EXPECT_EQ(selected[2].font.height, -12);
    EXPECT_EQ(selected[2].font.escapement, 900);
    // The face name is held in single bytes: U+00E9 becomes the byte E9, and U+0100, which does
    // not fit in a byte, becomes a question mark.
    EXPECT_STREQ(selected[2].font.faceName, "Arial \xe9?");
    // The entry was deleted just before this selection. The earlier copy in entry 0 is unaffected.
    EXPECT_EQ(selected[3].kind, EmfObject::kNone);
    EXPECT_EQ(selected[4].kind, EmfObject::kExtPen);
}

// Every LOGFONTW field holds a value of its own, so a field read from its neighbour's offset shows.
TEST(EmfEnumerator, FontFieldsAreReadFromTheirOwnOffsets) {
    // The face "Tahoma" two UTF-16 units a word, then zeros to its 32 units.
    const auto selected = Selections(EmfBuilder()
                                         .Record(emf::kExtCreateFontIndirectW,
                                                 {1, -13, 7, 450, 900, 700, 0x14131211, 0x18171615, 0x00610054,
                                                  0x006F0068, 0x0061006D, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0})
                                         .Select(1)
                                         .Bytes());
    ASSERT_EQ(selected.size(), 1u);
    ASSERT_EQ(selected[0].kind, EmfObject::kFont);
    // The record is written field by field because EmfBuilder::Font puts its escapement into the
    // orientation too and writes zeros for the byte-sized fields, so it could not show a mix-up
    // between them.
    const tv::TextFont& font = selected[0].font;
    EXPECT_EQ(font.height, -13);
    EXPECT_EQ(font.width, 7);
    EXPECT_EQ(font.escapement, 450);
    EXPECT_EQ(font.orientation, 900);
    EXPECT_EQ(font.weight, 700);
    // Four byte fields share a word that is stored low byte first: 0x14131211 lies in the file as
    // 11, 12, 13, 14, which are italic, underline, strike-out and character set in that order. The
    // next word gives 15 to 18 likewise.
    EXPECT_EQ(font.italic, 0x11);
    EXPECT_EQ(font.underline, 0x12);
    EXPECT_EQ(font.strikeOut, 0x13);
    EXPECT_EQ(font.charSet, 0x14);
    EXPECT_EQ(font.outPrecision, 0x15);
    EXPECT_EQ(font.clipPrecision, 0x16);
    EXPECT_EQ(font.quality, 0x17);
    EXPECT_EQ(font.pitchAndFamily, 0x18);
    EXPECT_STREQ(font.faceName, "Tahoma");
}

TEST(EmfEnumerator, FontFaceIsCutToWhatGdiKeeps) {
    const auto selected =
        Selections(EmfBuilder().Font(1, 10, 0, 0, u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefgh").Select(1).Bytes());
    ASSERT_EQ(selected.size(), 1u);
    // The name has 34 letters. The builder writes the first 32, up to "f", with no terminator, and
    // 31 are expected back, up to "e", which leaves room for the closing zero in a field of 32.
    EXPECT_STREQ(selected[0].font.faceName, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcde");
}

// Takes the bytes by value, so the caller's metafile stays intact and can be damaged again in
// another way. The four bytes at the offset must lie within the string, as Patch does not check.
std::string WithU32(std::string bytes, std::size_t offset, std::uint32_t value) {
    EmfBuilder::Patch(bytes, offset, value);
    return bytes;
}

TEST(EmfEnumerator, DamagedMetafilesGiveClearErrors) {
    // A valid metafile of 136 bytes: the 88-byte header, a 28-byte pen record and the 20-byte end
    // record. The patches at offsets 4, 40, 48 and 88 change its header size, signature, byte
    // count and the pen's type.
    const std::string good = EmfBuilder().Pen(1, 0, 1, 0).Bytes();
    const std::size_t pen = 88;  // the first record after the header
    // With no end record the header's byte count is still zero. The case using it writes the true
    // size there first, so that the missing end record is what gets reported and not a wrong
    // count.
    const std::string unfinished = EmfBuilder().Pen(1, 0, 1, 0).Unfinished();
    // The expected text is a part of the message, enough to tell which check fired. With a table
    // of 2, slot 1 is usable while 0 and 2 are both refused. The short records have a valid size
    // of their own but end before the fields their type needs.
    struct Case {
        const char* name;
        std::string bytes;
        const char* expected;
    } cases[] = {
        {"empty", "", "fewer than a header"},
        {"truncated header", good.substr(0, 60), "fewer than a header"},
        {"not a metafile", WithU32(good, 40, 0x12345678), "not an enhanced metafile"},
        {"header size", WithU32(good, 4, 4000), "header claims"},
        {"byte count past the file", WithU32(good, 48, 5000), "the file holds"},
        {"record size zero", WithU32(good, pen + 4, 0), "claims 0 bytes"},
        {"record size unaligned", WithU32(good, pen + 4, 30), "claims 30 bytes"},
        {"record past the end", WithU32(good, pen + 4, 4000), "claims 4000 bytes"},
        {"no end record", WithU32(unfinished, 48, static_cast<std::uint32_t>(unfinished.size())), "without its end record"},
        {"cut inside a record", good.substr(0, good.size() - 8), "the header claims"},
        {"second header", WithU32(good, pen, emf::kHeader), "a second header"},
        {"object outside the table", EmfBuilder(2).Pen(2, 0, 1, 0).Bytes(), "outside the metafile's table of 2"},
        {"object zero", EmfBuilder().Pen(0, 0, 1, 0).Bytes(), "object 0 is outside"},
        {"selection outside the table", EmfBuilder(2).Select(5).Bytes(), "object 5 is outside"},
        {"short pen record", EmfBuilder().Record(emf::kCreatePen, {1, 0}).Bytes(), "past the end of the record"},
        {"short font record", EmfBuilder().Record(emf::kExtCreateFontIndirectW, {1, 10}).Bytes(), "shorter than a LOGFONTW"},
        {"palette entries", EmfBuilder().Record(emf::kCreatePalette, {1, 0x00FF0300}).Bytes(), "palette's entries"},
    };
    // A case that raises no error fails too, since the expected text is not found in an empty
    // string.
    for (const Case& c : cases) {
        EXPECT_NE(EnumerateError(c.bytes).find(c.expected), std::string::npos)
            << c.name << ": " << EnumerateError(c.bytes);
    }
    // The undamaged metafile must pass, or the cases built from it would not show that the damage
    // caused the error.
    EXPECT_EQ(EnumerateError(good), "");
}

TEST(EmfEnumerator, ErrorNamesTheRecord) {
    // The index 0x1234 is far outside the default table of 8. The header counts as record 0, so
    // this selection is record 1, and its 12 bytes are the type, the size and one index.
    const std::string message = EnumerateError(EmfBuilder().Select(0x1234).Bytes());
    EXPECT_NE(message.find("record 1 (type 37, 12 bytes at offset 88)"), std::string::npos) << message;
}

}  // namespace

#ifdef _WIN32
#include <windows.h>

namespace {

// What GDI itself reports for each selection while it plays the metafile.
struct GdiSelection {
    DWORD type = 0;
    bool stock = false;
    LOGPEN pen{};
    LOGBRUSH brush{};
    LOGFONTA font{};
};

// Called by GDI for each record, with a pointer to the result vector in the last argument.
// Returning 1 keeps the enumeration going; 0 would stop it.
int CALLBACK CollectSelections(HDC dc, HANDLETABLE* table, const ENHMETARECORD* record, int objects, LPARAM data) {
    // Played before the table is read, because playing a creation record is what puts the new
    // handle into its slot.
    PlayEnhMetaFileRecord(dc, table, record, static_cast<UINT>(objects));
    if (record->iType != EMR_SELECTOBJECT) return 1;
    const DWORD index = reinterpret_cast<const EMRSELECTOBJECT*>(record)->ihObject;
    const bool stock = (index & 0x80000000) != 0;
    // Stock objects have no slot in the handle table, so the index with its top bit removed goes
    // to GetStockObject instead.
    HGDIOBJ object = stock ? GetStockObject(static_cast<int>(index & 0x7FFFFFFF)) : table->objectHandle[index];
    GdiSelection selection;
    selection.stock = stock;
    selection.type = GetObjectType(object);
    // Each description has its own structure, so the one that fits the object's type is filled and
    // the others stay zero. An extended pen fills none and is later compared by kind alone.
    if (selection.type == OBJ_PEN) GetObjectA(object, sizeof selection.pen, &selection.pen);
    if (selection.type == OBJ_BRUSH) GetObjectA(object, sizeof selection.brush, &selection.brush);
    if (selection.type == OBJ_FONT) GetObjectA(object, sizeof selection.font, &selection.font);
    // The description is stored rather than the handle, which belongs to the playback and is not
    // valid after it.
    reinterpret_cast<std::vector<GdiSelection>*>(data)->push_back(selection);
    return 1;
}

TEST(EmfEnumeratorAgainstGdi, SelectionsMatchWhatGdiReports) {
    HDC recorder = CreateEnhMetaFileA(nullptr, nullptr, nullptr, nullptr);
    ASSERT_TRUE(recorder);
    std::vector<HGDIOBJ> created = {
        CreatePen(PS_SOLID, 3, RGB(1, 2, 3)),
        CreatePen(PS_DASH, 0, RGB(200, 0, 0)),
        CreatePen(PS_NULL, 4, RGB(9, 9, 9)),
        CreatePen(PS_INSIDEFRAME, -5, RGB(0, 9, 0)),
        CreatePen(PS_DOT, 2, RGB(0, 0, 77)),
        CreateSolidBrush(RGB(10, 20, 30)),
        CreateHatchBrush(HS_CROSS, RGB(40, 50, 60)),
        CreateHatchBrush(HS_DIAGCROSS, RGB(1, 1, 1)),
        CreateFontA(-12, 0, 900, 900, FW_BOLD, TRUE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                    DEFAULT_QUALITY, FF_SWISS, "Arial"),
        CreateFontA(20, 5, 0, 0, FW_NORMAL, FALSE, TRUE, TRUE, DEFAULT_CHARSET, OUT_TT_PRECIS, CLIP_STROKE_PRECIS,
                    PROOF_QUALITY, FF_ROMAN | VARIABLE_PITCH, "Times New Roman"),
    };
    // A null brush ignores its colour, so the comparison below leaves the colour out for this
    // style.
    LOGBRUSH nullBrush{BS_NULL, RGB(5, 5, 5), 0};
    created.push_back(CreateBrushIndirect(&nullBrush));
    const int stock[] = {WHITE_BRUSH, LTGRAY_BRUSH, GRAY_BRUSH, DKGRAY_BRUSH, BLACK_BRUSH, NULL_BRUSH,
                         WHITE_PEN,   BLACK_PEN,    NULL_PEN,   DEFAULT_GUI_FONT, SYSTEM_FONT};
    for (HGDIOBJ object : created) {
        ASSERT_TRUE(object);
        // After each selection the rectangle uses the pen and brush and the text uses the font, so
        // a drawing call uses the object whatever its kind.
        SelectObject(recorder, object);
        Rectangle(recorder, 0, 0, 10, 10);
        TextOutA(recorder, 1, 1, "x", 1);
    }
    for (int index : stock) {
        SelectObject(recorder, GetStockObject(index));
        Rectangle(recorder, 0, 0, 10, 10);
    }
    HENHMETAFILE metafile = CloseEnhMetaFile(recorder);
    ASSERT_TRUE(metafile);
    // Deleted only after the recording is closed, since a GDI object must not be deleted while it
    // is selected into a device context. The metafile has its own creation records and does not
    // need these handles.
    for (HGDIOBJ object : created) DeleteObject(object);

    // The first call, with no buffer, returns the size needed; the second copies the bytes.
    std::vector<std::uint8_t> bits(GetEnhMetaFileBits(metafile, 0, nullptr));
    GetEnhMetaFileBits(metafile, static_cast<UINT>(bits.size()), bits.data());
    std::vector<GdiSelection> gdi;
    HDC dc = CreateCompatibleDC(nullptr);
    RECT area{0, 0, 100, 100};
    EnumEnhMetaFile(dc, metafile, CollectSelections, &gdi, &area);
    DeleteDC(dc);
    DeleteEnhMetaFile(metafile);

    std::vector<EmfObject> ours;
    std::string bytes(bits.begin(), bits.end());
    ours = Selections(bytes);
    // The two lists are compared by position, so they must be equally long before either is
    // indexed.
    ASSERT_EQ(ours.size(), gdi.size());
    // Guards against a comparison that passes because little or nothing was recorded. Stock
    // selections may make the list longer than the created objects.
    ASSERT_GE(gdi.size(), created.size());
    for (std::size_t i = 0; i < gdi.size(); ++i) {
        const GdiSelection& g = gdi[i];
        const EmfObject& o = ours[i];
        SCOPED_TRACE("selection " + std::to_string(i));
        switch (g.type) {
        case OBJ_PEN:
            ASSERT_EQ(o.kind, EmfObject::kPen);
            EXPECT_EQ(o.pen.style, g.pen.lopnStyle);
            // LOGPEN keeps its width in a POINT, of which x alone is used.
            EXPECT_EQ(o.pen.width, g.pen.lopnWidth.x);
            EXPECT_EQ(o.pen.colour, g.pen.lopnColor);
            break;
        case OBJ_EXTPEN: EXPECT_EQ(o.kind, EmfObject::kExtPen); break;
        case OBJ_BRUSH:
            ASSERT_EQ(o.kind, EmfObject::kBrush);
            EXPECT_EQ(o.brush.style, g.brush.lbStyle);
            if (g.brush.lbStyle != BS_NULL) {
                EXPECT_EQ(o.brush.colour, g.brush.lbColor);
            }
            // The hatch value has a meaning only for hatched brushes. GDI's field is
            // pointer-sized, hence the cast to 32 bits.
            if (g.brush.lbStyle == BS_HATCHED) {
                EXPECT_EQ(o.brush.hatch, static_cast<std::uint32_t>(g.brush.lbHatch));
            }
            break;
        case OBJ_FONT:
            ASSERT_EQ(o.kind, EmfObject::kFont);
            if (g.stock) break;  // the system's own fonts differ from machine to machine
            EXPECT_EQ(o.font.height, g.font.lfHeight);
            EXPECT_EQ(o.font.width, g.font.lfWidth);
            EXPECT_EQ(o.font.escapement, g.font.lfEscapement);
            EXPECT_EQ(o.font.orientation, g.font.lfOrientation);
            EXPECT_EQ(o.font.weight, g.font.lfWeight);
            EXPECT_EQ(o.font.italic, g.font.lfItalic);
            EXPECT_EQ(o.font.underline, g.font.lfUnderline);
            EXPECT_EQ(o.font.strikeOut, g.font.lfStrikeOut);
            EXPECT_EQ(o.font.charSet, g.font.lfCharSet);
            EXPECT_EQ(o.font.outPrecision, g.font.lfOutPrecision);
            EXPECT_EQ(o.font.clipPrecision, g.font.lfClipPrecision);
            EXPECT_EQ(o.font.quality, g.font.lfQuality);
            EXPECT_EQ(o.font.pitchAndFamily, g.font.lfPitchAndFamily);
            EXPECT_STREQ(o.font.faceName, g.font.lfFaceName);
            break;
        // Also reached with type 0, which GetObjectType returns for a handle it does not accept.
        default: ADD_FAILURE() << "GDI reports object type " << g.type;
        }
    }
}

}  // namespace
#endif
