/*
 * Plays metafiles built in memory, or drawn by GDI on Windows, through the background player and
 * checks the elements that end up in a MODEL. The fixture's Play feeds the bytes in with a bitmap
 * writer that only records, while the LoadBackground tests use real files in a temporary folder.
 * Elements gather in the one model across several Play calls, which the tests of numbering and of
 * initial state rely on. Table-driven tests rebuild the model where each case needs to count from
 * zero.
 */
#include "modelgen/graphics/background_graphics.h"

#include <algorithm>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "chart/chart.h"
#include "modelgen/graphics/emf_enumerator.h"
#include "modelgen/graphics/tests/emf_builder.h"
#include "modelgen/model/model.h"
#include "modelgen/model/model_exceptions.h"
#include "modelgen/model/qv_background_graphic.h"
#include "platform/os/text_metrics.h"
#include "chart/active_chart.h"
#include "modelgen/graphics/testing/recording_graphics.h"
#include "platform/testing/recording_services.h"
#include "platform/testing/temp_folder.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace {

using Points = std::vector<std::pair<int, int>>;

// Keeps bitmap files in memory as pairs of path and bytes, in the order written. The writer
// captures this object's address, so the object must stay in place for as long as the writer is
// used.
struct Written {
    std::vector<std::pair<std::string, std::string>> files;
    BitmapFileWriter Writer() {
        return [this](const CString& path, const std::string& bytes) { files.emplace_back(path.c_str(), bytes); };
    }
};

// The fields stand in the order of kind and param1 to param6, because StyleOf and the expected
// values fill them by position.
struct Style {
    int kind, penStyle, penWidth, penColour, fill, fillColour, hatch;
};

// The services are installed in SetUp and removed in TearDown through an optional, so the
// recording object they refer to outlives the installation.
class BackgroundTest : public testing::Test {
protected:
    void SetUp() override { installed.emplace(services); }
    void TearDown() override { installed.reset(); }

    // The byte string is local, so it lives just long enough for the call; the model must not
    // depend on it afterwards.
    void Play(const EmfBuilder& builder, LPOINT offset = LPOINT(0, 0)) {
        const std::string bytes = builder.Bytes();
        PlayBackgroundBytes(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), model, offset,
                            "C:\\charts\\Order", written.Writer());
    }
    std::uint32_t Count() const { return model.GetCount(QV_ELEMENT::BACKGROUND_GRAPHIC); }
    QV_BACKGROUND_GRAPHIC& At(std::uint32_t i) const {
        return *static_cast<QV_BACKGROUND_GRAPHIC*>(model.GetList(QV_ELEMENT::BACKGROUND_GRAPHIC).GetAt(i));
    }
    // The cast is unchecked: use it just for an index known to hold a text element.
    QV_BG_TEXT& TextAt(std::uint32_t i) const { return static_cast<QV_BG_TEXT&>(At(i)); }
    static std::vector<std::pair<int, int>> PointsOf(const QV_BACKGROUND_GRAPHIC& element) {
        std::vector<std::pair<int, int>> points;
        for (std::uint32_t i = 0; i < element.pointCount; ++i) points.emplace_back(element.points[i].x, element.points[i].y);
        return points;
    }
    static Style StyleOf(const QV_BACKGROUND_GRAPHIC& e) {
        return {e.kind, e.param1, e.param2, e.param3, e.param4, e.param5, e.param6};
    }

    RecordingServices services;
    ScopedActiveChart active;
    RecordingGraphics graphics;
    MODEL model{"C:\\charts\\Order", kModelFileHeader};
    Written written;
    std::optional<tv::ScopedSeam<AppServices>> installed;
};

void ExpectStyle(const Style& actual, const Style& expected) {
    EXPECT_EQ(actual.kind, expected.kind);
    EXPECT_EQ(actual.penStyle, expected.penStyle);
    EXPECT_EQ(actual.penWidth, expected.penWidth);
    EXPECT_EQ(actual.penColour, expected.penColour);
    EXPECT_EQ(actual.fill, expected.fill);
    EXPECT_EQ(actual.fillColour, expected.fillColour);
    EXPECT_EQ(actual.hatch, expected.hatch);
}

// An empty metafile still has two records, so three progress entries are expected: the declared
// count of 2, then one for each record.
TEST_F(BackgroundTest, HeaderAndEndRecordAddNothing) {
    Play(EmfBuilder());
    EXPECT_EQ(Count(), 0u);
    EXPECT_TRUE(written.files.empty());
    // One run of sub-steps for the declared records, then one step per record.
    ASSERT_EQ(services.progressSteps.size(), 3u);
    EXPECT_EQ(services.progressSteps[0], std::optional<std::int32_t>(2));
}

// A coordinate is scaled by viewport over window extent, rounded, then moved by the viewport
// origin and the offset. In the first case x is 101 * 500 / 1000 = 50.5, rounded to 51, and y is
// 25 + 130 = 155. On the flipped axis y is -5 + 20 + 130 = 145.
TEST_F(BackgroundTest, PointsMapWithExtentsOriginAndOffsetRoundingHalvesUp) {
    struct Case {
        int wx, wy, vx, vy, ox, oy, offsetX, offsetY, x, y, mappedX, mappedY;
    } cases[] = {
        {1000, 1000, 500, 500, 0, 0, 0, 130, 101, 50, 51, 155},
        {1000, 1000, 500, 500, 0, 0, 0, 130, -101, -50, -50, 105},   // -50.5 rounds to -50
        {1, 1, 1, 1, 0, 0, 0, 0, -3, -7, -3, -7},                     // whole negatives stay put
        {3, 3, 1, 1, 0, 0, 0, 0, -4, 4, -1, 1},                       // -1.33 and 1.33
        {100, 100, 100, -100, 10, 20, 0, 130, 5, 5, 15, 145},         // a flipped axis
        {0, 0, 0, 0, 0, 0, 5, 6, 7, 8, 12, 14},                       // no extents: unscaled, no division
        {0, 1000, 500, 0, 0, 0, 0, 0, 9, 9, 9, 9},                    // one extent of each pair missing
        {1, 1, 2147483647, 2147483647, 0, 0, 0, 0, 2, -2, 2147483647, -2147483647 - 1},  // clamped
    };
    for (const Case& c : cases) {
        // The model is destroyed and built again in the same storage, so every case starts with no
        // elements and the fixture's members keep referring to a live object.
        model.~MODEL();
        new (&model) MODEL("C:\\charts\\Order", kModelFileHeader);
        // Both corners of the box are the same point, so the one element shows the mapped point
        // twice.
        Play(EmfBuilder()
                 .WindowExt(c.wx, c.wy)
                 .ViewportExt(c.vx, c.vy)
                 .ViewportOrg(c.ox, c.oy)
                 .Box(emf::kRectangle, c.x, c.y, c.x, c.y),
             LPOINT(c.offsetX, c.offsetY));
        ASSERT_EQ(Count(), 1u);
        EXPECT_EQ(PointsOf(At(0)), (Points{{c.mappedX, c.mappedY}, {c.mappedX, c.mappedY}}))
            << c.x << "," << c.y << " with " << c.vx << "/" << c.wx;
    }
}

// A selection replaces either the pen or the brush and leaves the other as it was. The styles show
// the encoding: a hatched brush has fill 0 and its own hatch, a null brush has fill 0 and hatch
// -2, and a solid brush has fill 1 and hatch 8. The null pen still gets width 1.
TEST_F(BackgroundTest, ShapesCarryTheSelectedPenAndBrush) {
    Play(EmfBuilder()
             .Pen(1, 2, 0, 0x0000FF)                    // zero width: written as 1
             .Brush(2, emf::kBsHatched, 0x00FF00, 2)
             .Select(1)
             .Select(2)
             .Box(emf::kEllipse, 1, 2, 3, 4)
             .Select(emf::kStockFlag | emf::kNullBrush)  // keeps the hatched brush's colour
             .Box(emf::kRectangle, 1, 2, 3, 4)
             .Select(emf::kStockFlag | emf::kWhiteBrush)
             .Select(emf::kStockFlag | emf::kNullPen)
             .Record(emf::kRoundRect, {1, 2, 3, 4, 5, 5}));
    ASSERT_EQ(Count(), 3u);
    ExpectStyle(StyleOf(At(0)), {2, 2, 1, 0x0000FF, 0, 0x00FF00, 2});
    ExpectStyle(StyleOf(At(1)), {3, 2, 1, 0x0000FF, 0, 0x00FF00, -2});
    ExpectStyle(StyleOf(At(2)), {4, emf::kPsNull, 1, 0, 1, 0xFFFFFF, 8});
    // The last two values of the rounded rectangle, its corner size, do not reach the element's
    // points.
    EXPECT_EQ(PointsOf(At(2)), (Points{{1, 2}, {3, 4}}));
}

TEST_F(BackgroundTest, PenWidthsMapAndStayInAByte) {
    // Widths scale like coordinates, then lose their sign and are held between 1 and 255. So 3 * 1
    // / 2 = 1.5 becomes 2, -6 becomes 6 and 1000 becomes 255.
    struct Case {
        int width, vx, wx, expected;
    } cases[] = {{0, 1, 1, 1}, {4, 1, 2, 2}, {3, 1, 2, 2}, {-6, 1, 1, 6}, {1000, 1, 1, 255}};
    for (const Case& c : cases) {
        model.~MODEL();
        new (&model) MODEL("C:\\charts\\Order", kModelFileHeader);
        Play(EmfBuilder().WindowExt(c.wx, c.wx).ViewportExt(c.vx, c.vx).Pen(1, 0, c.width, 0).Select(1).Record(
            emf::kLineTo, {1, 1}));
        ASSERT_EQ(Count(), 1u);
        EXPECT_EQ(At(0).param2, c.expected) << c.width;
    }
}

// MoveToEx sets the position without adding an element. LineTo draws from it and moves it to (30,
// 40), which is where the PolylineTo16 then starts.
TEST_F(BackgroundTest, LinesAndPolygonsFollowTheCurrentPosition) {
    Play(EmfBuilder()
             .Brush(1, emf::kBsSolid, 0x123456, 0)
             .Select(1)
             .Record(emf::kMoveToEx, {10, 20})
             .Record(emf::kLineTo, {30, 40})
             .Poly(emf::kPolylineTo16, {{-5, -6}})
             .Poly(emf::kPolyline, {{1, 1}, {2, 2}})
             .Poly(emf::kPolygon16, {{0, 0}, {-32768, 32767}, {5, 0}})
             .PolyPoly(emf::kPolyPolygon, {{{1, 1}, {2, 1}, {2, 2}}, {{7, 7}, {8, 8}, {9, 7}}})
             .PolyPoly(emf::kPolyPolyline16, {{{1, 2}, {3, 4}}, {}, {{5, 6}, {7, 8}}}));
    // One line, one continued polyline, one polyline and one polygon make four. The two polygon
    // figures and the two polyline figures that have points make four more; the empty figure
    // between them adds no element.
    ASSERT_EQ(Count(), 8u);
    EXPECT_EQ(PointsOf(At(0)), (Points{{10, 20}, {30, 40}}));
    EXPECT_EQ(PointsOf(At(1)), (Points{{30, 40}, {-5, -6}}));
    EXPECT_EQ(PointsOf(At(2)), (Points{{1, 1}, {2, 2}}));
    EXPECT_EQ(PointsOf(At(3)), (Points{{0, 0}, {-32768, 32767}, {5, 0}}));
    EXPECT_EQ(PointsOf(At(5)), (Points{{7, 7}, {8, 8}, {9, 7}}));
    EXPECT_EQ(PointsOf(At(7)), (Points{{5, 6}, {7, 8}}));
    // Lines carry no fill; polygons carry the brush.
    ExpectStyle(StyleOf(At(1)), {8, 0, 1, 0, 0, 0, -2});
    ExpectStyle(StyleOf(At(3)), {5, 0, 1, 0, 1, 0x123456, 8});
}

// The angle, in tenths of a degree, is taken to the nearest quarter turn: 450 goes up to 900, and
// 3200 goes on to a full turn, which is 0. The orientation afterwards is the full turn less the
// escapement, so 900 gives 2700, and 0 stays 0.
TEST_F(BackgroundTest, TextsAreSetByTheirEscapement) {
    struct Case {
        int escapement, code, escapementAfter, orientationAfter;
    } cases[] = {{0, 0, 0, 0}, {900, 3, 900, 2700}, {1800, 2, 1800, 1800}, {2700, 1, 2700, 900},
                 {450, 3, 900, 2700}, {3200, 0, 0, 0}};
    for (const Case& c : cases) {
        model.~MODEL();
        new (&model) MODEL("C:\\charts\\Order", kModelFileHeader);
        Play(EmfBuilder()
                 .Font(1, -10, 4, c.escapement, u"Arial")
                 .Select(1)
                 .Record(emf::kSetTextColor, {0x00AABBCC})
                 .Text(100, 200, u"abcdefghij"));
        ASSERT_EQ(Count(), 1u);
        const QV_BG_TEXT& text = TextAt(0);
        // The expected size comes from the same measuring function, with the escapement as the
        // metafile gave it, so the test holds whatever metrics the platform supplies.
        tv::TextFont font;
        font.height = -10;
        font.width = 4;
        std::strcpy(font.faceName, "Arial");
        font.weight = 400;
        font.escapement = font.orientation = c.escapement;
        const tv::TextExtent size = tv::MeasureText(font, "abcdefghij");
        const int cx = size.cx, cy = size.cy;
        LRECT expected;
        // One padded box is turned about the text's reference point (100, 200). Unturned, it
        // starts 8 left and 5 above the point and is 12 longer and 8 higher than the text. At code
        // 3 the text runs upwards, so the 8 lies below the point, the 5 to its left, and the
        // length is taken from y.
        switch (c.code) {
        case 0: expected = LRECT(92, 195, 92 + cx + 12, 195 + cy + 8); break;
        case 3: expected = LRECT(95, 208 - cx - 12, 95 + cy + 8, 208); break;
        case 2: expected = LRECT(108 - cx - 12, 205 - cy - 8, 108, 205); break;
        default: expected = LRECT(105 - cy - 8, 192, 105, 192 + cx + 12); break;
        }
        EXPECT_EQ(text.setting, c.code) << c.escapement;
        EXPECT_EQ(PointsOf(At(0)).size(), 0u);
        EXPECT_EQ(std::vector<int>({text.rect.first.x, text.rect.first.y, text.rect.second.x, text.rect.second.y}),
                  std::vector<int>({expected.first.x, expected.first.y, expected.second.x, expected.second.y}))
            << c.escapement;
        EXPECT_EQ(text.font.escapement, c.escapementAfter);
        EXPECT_EQ(text.font.orientation, c.orientationAfter);
        EXPECT_EQ(text.colour, 0x00AABBCC);
        EXPECT_EQ(text.text, CString("abcdefghij"));
    }
}

#ifndef _WIN32
// Fixed numbers check the padding without calling the measuring function. Flat, the right edge is
// 92 + 40 + 12 = 144 and the bottom 195 + 10 + 8 = 213. Upright, the top is 208 - 40 - 12 = 156
// and the right edge 95 + 10 + 8 = 113.
TEST_F(BackgroundTest, TextRectanglesWithTheStandInMetrics) {
    // Cells of 4 x 10: "abcdefghij" measures 40 x 10.
    Play(EmfBuilder().Font(1, -10, 4, 0, u"").Select(1).Text(100, 200, u"abcdefghij"));
    Play(EmfBuilder().Font(1, -10, 4, 900, u"").Select(1).Text(100, 200, u"abcdefghij"));
    ASSERT_EQ(Count(), 2u);
    const LRECT& flat = TextAt(0).rect;
    const LRECT& upright = TextAt(1).rect;
    EXPECT_EQ(std::vector<int>({flat.first.x, flat.first.y, flat.second.x, flat.second.y}),
              std::vector<int>({92, 195, 144, 213}));
    EXPECT_EQ(std::vector<int>({upright.first.x, upright.first.y, upright.second.x, upright.second.y}),
              std::vector<int>({95, 156, 113, 208}));
}
#endif

// Three texts give two elements, because a text made of glyph indices holds no characters to
// convert.
TEST_F(BackgroundTest, TextIsConvertedToTheAnsiCodePageAndGlyphIndicesSkipped) {
    Play(EmfBuilder()
             .Text(0, 0, u"Caf\u00e9 \u0141\u00f3d\u017a \u20ac")
             .Text(0, 0, u"\u0012\u0034", emf::kEtoGlyphIndex)
             .Font(1, -12, 0, 0, u"Arial")
             .Select(1)
             .Text(0, 0, u"x"));
    ASSERT_EQ(Count(), 2u);
    // Characters the code page lacks become question marks, while the euro sign becomes the byte
    // 0x80. The literal is split after \xf3 because the following d would otherwise be read as a
    // further hex digit.
    EXPECT_EQ(TextAt(0).text, CString("Caf\xe9 ?\xf3" "d? \x80"));
    EXPECT_EQ(TextAt(1).font.height, -12);  // a negative height keeps its size
}

// Both metafiles go into one model, yet the second must not inherit the mapping or the selected
// objects. The first doubles everything, so width 3 becomes 6 and (1, 1) becomes (2, 2). The
// second falls back to a solid black pen of width 1 and no fill.
TEST_F(BackgroundTest, EachMetafileStartsFromTheInitialState) {
    Play(EmfBuilder()
             .WindowExt(10, 10)
             .ViewportExt(20, 20)
             .Pen(1, 1, 3, 0xFF)
             .Brush(2, emf::kBsSolid, 0xFF00, 0)
             .Select(1)
             .Select(2)
             .Box(emf::kRectangle, 1, 1, 2, 2));
    Play(EmfBuilder().Box(emf::kRectangle, 1, 1, 2, 2));
    ASSERT_EQ(Count(), 2u);
    ExpectStyle(StyleOf(At(0)), {3, 1, 6, 0xFF, 1, 0xFF00, 8});
    EXPECT_EQ(PointsOf(At(0)), (Points{{2, 2}, {4, 4}}));
    ExpectStyle(StyleOf(At(1)), {3, 0, 1, 0, 0, 0, -2});
    EXPECT_EQ(PointsOf(At(1)), (Points{{1, 1}, {2, 2}}));
}

// Writes the lowest byte first by shifting, so the result does not depend on the byte order of the
// machine running the test.
std::string Le32(std::uint32_t v) {
    std::string out;
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    return out;
}

// Each bitmap is put in front of what the model already holds, so the later one is at 0, the
// earlier one at 1, and the ellipse drawn before both is last. The file number carries on from one
// metafile to the next.
TEST_F(BackgroundTest, BitmapsAreWrittenAndComeFirstNumberedThroughTheGeneration) {
    const std::string info = Le32(40) + std::string(36, '\x01');
    const std::string bits = "pixelbits!";
    Play(EmfBuilder().Box(emf::kEllipse, 0, 0, 1, 1).Bitmap(10, 20, 50, 60, info, bits), LPOINT(0, 130));
    // A subchart's metafile in the same generation: its own numbers and its own offset.
    Play(EmfBuilder().Bitmap(1, 2, 3, 4, info, ""), LPOINT(500, 700));
    ASSERT_EQ(Count(), 3u);
    EXPECT_EQ(At(0).fileName, CString("Order0001.bmp"));
    EXPECT_EQ(PointsOf(At(0)), (Points{{501, 702}, {503, 704}}));
    EXPECT_EQ(At(1).fileName, CString("Order0000.bmp"));
    EXPECT_EQ(PointsOf(At(1)), (Points{{10, 150}, {50, 190}}));
    EXPECT_EQ(At(1).width, 40);
    EXPECT_EQ(At(1).height, 40);
    EXPECT_EQ(At(2).kind, 2);

    ASSERT_EQ(written.files.size(), 2u);
    EXPECT_EQ(written.files[0].first, "C:\\charts\\Order0000.bmp");
    // The file is a 14-byte header, then the bitmap information and the bits. With 40 bytes of
    // information and 10 of bits, the header gives a total size of 64 and places the bits at 54.
    EXPECT_EQ(written.files[0].second,
              "BM" + Le32(static_cast<std::uint32_t>(info.size() + bits.size() + 14)) + Le32(0) +
                  Le32(static_cast<std::uint32_t>(info.size() + 14)) + info + bits);
    EXPECT_EQ(written.files[1].first, "C:\\charts\\Order0001.bmp");
}

// Numbers start at 0000 and are decimal with four digits. The eleventh bitmap, being the latest,
// is also the first element.
TEST_F(BackgroundTest, TheEleventhBitmapIsNumberedTen) {
    EmfBuilder builder;
    for (int i = 0; i < 11; ++i) builder.Bitmap(0, 0, 1, 1, Le32(12) + std::string(8, '\0'), "b");
    Play(builder);
    ASSERT_EQ(written.files.size(), 11u);
    EXPECT_EQ(written.files[10].first, "C:\\charts\\Order0010.bmp");
    EXPECT_EQ(At(0).fileName, CString("Order0010.bmp"));
}

TEST_F(BackgroundTest, ADamagedMetafileAddsNothing) {
    std::string bytes = EmfBuilder().Box(emf::kRectangle, 1, 1, 2, 2).Text(0, 0, u"abc").Bytes();
    // The header takes 88 bytes and the box record 24; the string offset is 48 bytes into the text
    // record. The rectangle before it is sound, so the count of 0 below shows that elements
    // already read are dropped as well.
    EmfBuilder::Patch(bytes, 88 + 24 + 48, 4000);  // the text's string offset
    EXPECT_THROW(PlayBackgroundBytes(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), model,
                                     LPOINT(0, 0), "C:\\charts\\Order", written.Writer()),
                 EmfFormatError);
    EXPECT_EQ(Count(), 0u);

    // Each record is framed correctly but claims more than it holds, or contradicts itself. The
    // polyline claims 1000 points with room for one; the polyline figure has 1 point against a
    // total of 2. The bitmap record is 80 bytes long, so 40 bytes of information starting at 80
    // lie beyond its end.
    struct Case {
        const char* name;
        EmfBuilder builder;
    } cases[] = {
        {"point count past the record", EmfBuilder().Record(emf::kPolyline, {0, 0, 0, 0, 1000, 1, 1})},
        {"figure counts past the record", EmfBuilder().Record(emf::kPolyPolygon, {0, 0, 0, 0, 900, 1, 1})},
        {"figure counts disagree", EmfBuilder().Record(emf::kPolyPolyline, {0, 0, 0, 0, 1, 2, 1, 5, 5, 6, 6})},
        {"bitmap information past the record",
         EmfBuilder().Record(emf::kStretchDIBits, {0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 80, 40, 120, 0, 0, 0, 1, 1})},
        {"short text record", EmfBuilder().Record(emf::kExtTextOutW, {0, 0, 0, 0, 1})},
    };
    for (Case& c : cases) {
        const std::string damaged = c.builder.Bytes();
        EXPECT_THROW(PlayBackgroundBytes(reinterpret_cast<const std::uint8_t*>(damaged.data()), damaged.size(), model,
                                         LPOINT(0, 0), "C:\\charts\\Order", written.Writer()),
                     EmfFormatError)
            << c.name;
    }
    EXPECT_EQ(Count(), 0u);
}

// The metafile is found from the chart's own path with the extension changed to emf. The bitmap's
// name and folder come from the active chart, which is why active.chart is set before loading.
TEST_F(BackgroundTest, LoadBackgroundReadsTheChartsMetafile) {
    TempFolder folder;
    folder.Write("Order.emf", EmfBuilder().Box(emf::kRectangle, 1, 2, 3, 4).Bitmap(0, 0, 2, 2, Le32(12) + std::string(8, '\0'), "x").Bytes());
    CHART chart(folder.Path("Order.abc").c_str());
    active.chart = &chart;
    LoadBackground(&chart, &model, LPOINT(0, 130));
    ASSERT_EQ(Count(), 2u);
    EXPECT_EQ(PointsOf(At(1)), (Points{{1, 132}, {3, 134}}));
    EXPECT_TRUE(folder.Exists("Order0000.bmp"));
    EXPECT_EQ(folder.Read("Order0000.bmp").substr(0, 2), "BM");

    // A subchart's pictures go beside the active chart, numbered on, at the subchart's offset.
    folder.MakeFolder("sub");
    folder.Write("sub\\Sub.emf", EmfBuilder().Bitmap(5, 5, 9, 9, Le32(12) + std::string(8, '\0'), "y").Bytes());
    CHART subchart(folder.Path("sub\\Sub.abc").c_str());
    LoadBackground(&subchart, &model, LPOINT(1000, 2000));
    ASSERT_EQ(Count(), 3u);
    EXPECT_EQ(At(0).fileName, CString("Order0001.bmp"));
    EXPECT_EQ(PointsOf(At(0)), (Points{{1005, 2005}, {1009, 2009}}));
    EXPECT_EQ(folder.Read("Order0001.bmp").substr(0, 2), "BM");
    // Past the 14-byte header, the first file still ends in x, so loading the subchart did not
    // overwrite it.
    EXPECT_EQ(folder.Read("Order0000.bmp").substr(14), Le32(12) + std::string(8, '\0') + "x");
}

// This chart is not made the active one, so its missing metafile leads straight to the message box
// and the exception.
TEST_F(BackgroundTest, MissingAndDamagedMetafilesAreReported) {
    TempFolder folder;
    CHART chart(folder.Path("Sub.abc").c_str());
    try {
        LoadBackground(&chart, &model, LPOINT(0, 0));
        FAIL() << "no failure";
    } catch (const xMODEL& error) {
        EXPECT_EQ(error.text, CString("Error: No metafile for chart"));
    }
    ASSERT_EQ(services.boxes.size(), 1u);
    EXPECT_TRUE(services.boxes[0].host);
    EXPECT_EQ(services.boxes[0].text, "Can't find graphics file " + folder.Path("Sub.emf") +
                                          ".  Please load the corresponding chart file and re-save to create a graphics file");
    EXPECT_EQ(services.boxes[0].caption, "Micrografx ABC FlowCharter");

    // Cut to 50 bytes, the file is shorter than a header. The reader's error must reach the caller
    // as an xMODEL that holds both the file's path and the reason.
    folder.Write("Sub.emf", EmfBuilder().Bytes().substr(0, 50));
    try {
        LoadBackground(&chart, &model, LPOINT(0, 0));
        FAIL() << "no failure";
    } catch (const xMODEL& error) {
        EXPECT_NE(std::string(error.text).find(folder.Path("Sub.emf")), std::string::npos) << error.text.c_str();
        EXPECT_NE(std::string(error.text).find("fewer than a header"), std::string::npos) << error.text.c_str();
    }
    EXPECT_EQ(Count(), 0u);
}

// The hook stands in for the host and writes the file when asked, so the load goes on as if the
// metafile had been there, with no message shown.
TEST_F(BackgroundTest, TheActiveChartsMissingMetafileIsRegeneratedOnce) {
    TempFolder folder;
    CHART chart(folder.Path("Order.abc").c_str());
    active.chart = &chart;
    graphics.onRegenerateActiveChartMetafile = [&] {
        folder.Write("Order.emf", EmfBuilder().Box(emf::kRectangle, 1, 2, 3, 4).Bytes());
    };
    LoadBackground(&chart, &model, LPOINT(0, 0));
    EXPECT_EQ(Count(), 1u);
    EXPECT_TRUE(services.boxes.empty());

    // When the host could not write it either, the user is told, and asked only once.
    TempFolder other;
    CHART unsaved(other.Path("New.abc").c_str());
    active.chart = &unsaved;
    // Cleared so that the count below covers the second load alone; with the hook removed, the
    // request is still recorded but no file appears.
    graphics.calls.clear();
    graphics.onRegenerateActiveChartMetafile = nullptr;
    EXPECT_THROW(LoadBackground(&unsaved, &model, LPOINT(0, 0)), xMODEL);
    EXPECT_EQ(std::count(graphics.calls.begin(), graphics.calls.end(), "RegenerateActiveChartMetafile"), 1);
    EXPECT_EQ(services.boxes.size(), 1u);
}

#ifdef _WIN32
// A metafile drawn by GDI itself, as the host draws a chart, read back into elements.
TEST_F(BackgroundTest, AMetafileDrawnByGdiBecomesTheSameShapes) {
    HDC recorder = CreateEnhMetaFileA(nullptr, nullptr, nullptr, nullptr);
    ASSERT_TRUE(recorder);
    HPEN pen = CreatePen(PS_DASH, 0, RGB(1, 2, 3));
    HBRUSH brush = CreateHatchBrush(HS_BDIAGONAL, RGB(4, 5, 6));
    HFONT font = CreateFontA(-16, 0, 900, 900, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                             CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FF_SWISS, "Arial");
    SelectObject(recorder, pen);
    SelectObject(recorder, brush);
    Rectangle(recorder, 10, 20, 30, 40);
    SelectObject(recorder, GetStockObject(WHITE_BRUSH));
    Ellipse(recorder, -5, -6, 7, 8);
    const POINT triangle[3] = {{0, 0}, {10, 0}, {5, -9}};
    Polygon(recorder, triangle, 3);
    MoveToEx(recorder, 1, 1, nullptr);
    LineTo(recorder, 100, 1);
    SelectObject(recorder, font);
    SetTextColor(recorder, RGB(7, 8, 9));
    // The text goes in as four ANSI characters, and the check below expects the same bytes back
    // after the trip through the metafile.
    TextOutA(recorder, 50, 60, "Caf\xe9", 4);
    HENHMETAFILE metafile = CloseEnhMetaFile(recorder);
    // The objects are deleted once recording has ended, because until then they may still be
    // selected into the recording context.
    DeleteObject(pen);
    DeleteObject(brush);
    DeleteObject(font);
    ASSERT_TRUE(metafile);
    // The first call, given no buffer, returns the size needed; the second fills the string.
    std::string bytes(GetEnhMetaFileBits(metafile, 0, nullptr), '\0');
    GetEnhMetaFileBits(metafile, static_cast<UINT>(bytes.size()), reinterpret_cast<BYTE*>(bytes.data()));
    DeleteEnhMetaFile(metafile);

    PlayBackgroundBytes(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), model, LPOINT(0, 130),
                        "C:\\charts\\Order", written.Writer());
    // Rectangle, ellipse, polygon, line and text each give one element; MoveToEx and the
    // selections give none.
    ASSERT_EQ(Count(), 5u);
    // RGB keeps red in the lowest byte, so RGB(1, 2, 3) reads as 0x030201. The pen's width of 0
    // comes out as 1.
    ExpectStyle(StyleOf(At(0)), {3, PS_DASH, 1, 0x030201, 0, 0x060504, HS_BDIAGONAL});
    // The recorder stores a box with its right and bottom edges inside (one less).
    EXPECT_EQ(PointsOf(At(0)), (Points{{10, 150}, {29, 169}}));
    ExpectStyle(StyleOf(At(1)), {2, PS_DASH, 1, 0x030201, 1, 0xFFFFFF, 8});
    EXPECT_EQ(PointsOf(At(1)), (Points{{-5, 124}, {6, 137}}));
    EXPECT_EQ(At(2).kind, 5);
    EXPECT_EQ(PointsOf(At(2)), (Points{{0, 130}, {10, 130}, {5, 121}}));
    EXPECT_EQ(At(3).kind, 8);
    EXPECT_EQ(PointsOf(At(3)), (Points{{1, 131}, {100, 131}}));
    const QV_BG_TEXT& text = TextAt(4);
    EXPECT_EQ(text.text, CString("Caf\xe9"));
    EXPECT_EQ(text.setting, 3);
    EXPECT_EQ(text.colour, 0x090807);
    EXPECT_EQ(text.font.height, -16);
    EXPECT_STREQ(text.font.faceName, "Arial");
    EXPECT_EQ(text.rect.first.x, 50 - 5);
    // The text's y of 60 plus the offset of 130 is 190; upright text has its 8 units of padding
    // below that point.
    EXPECT_EQ(text.rect.second.y, 190 + 8);
}
#endif

// Covers both header forms. The 12-byte one has its bit count at byte 10 and 3-byte colours: 4
// bits give 16 colours, so the bits start at 12 + 48 = 60. The 40-byte one has its bit count at
// byte 14 and 4-byte colours.
TEST(DibHelpers, ColourCountsBitsAndPalette) {
    std::string core = Le32(12) + std::string(8, '\0');
    core[10] = 4;  // 4 bits per pixel
    core += std::string(16 * 3, '\x10');
    EXPECT_EQ(DibColorCount(reinterpret_cast<const std::uint8_t*>(core.data()), core.size()), 16u);
    EXPECT_EQ(LocateDibBits(reinterpret_cast<const std::uint8_t*>(core.data()), core.size()), 12u + 48u);

    std::string info = Le32(40) + std::string(36, '\0');
    info[14] = 8;
    EXPECT_EQ(DibColorCount(reinterpret_cast<const std::uint8_t*>(info.data()), info.size()), 256u);
    // A count of colours used overrides the 256 that 8 bits would give, so the bits start at 40 +
    // 2 * 4 = 48.
    info.replace(32, 4, Le32(2));  // colours used
    info += std::string("\x01\x02\x03\x00\x04\x05\x06\x00", 8);
    EXPECT_EQ(LocateDibBits(reinterpret_cast<const std::uint8_t*>(info.data()), info.size()), 48u);
    const auto palette = MakeDibPalette(reinterpret_cast<const std::uint8_t*>(info.data()), info.size());
    ASSERT_EQ(palette.size(), 2u);
    // Table entries are stored blue, green, red, so the bytes 1, 2, 3 give red 3 and blue 1.
    EXPECT_EQ(palette[0].red, 3);
    EXPECT_EQ(palette[0].blue, 1);
    EXPECT_EQ(palette[1].green, 5);

    // With 24 bits per pixel and no colours declared, the pixels hold their own colours and there
    // is no table.
    info[14] = 24;
    info.replace(32, 4, Le32(0));
    EXPECT_EQ(DibColorCount(reinterpret_cast<const std::uint8_t*>(info.data()), info.size()), 0u);
    EXPECT_TRUE(MakeDibPalette(reinterpret_cast<const std::uint8_t*>(info.data()), info.size()).empty());
    // A table longer than the bytes gives no palette.
    info.replace(32, 4, Le32(1000));
    // A table of 1000 entries would need 4000 bytes, while 8 follow the header.
    EXPECT_TRUE(MakeDibPalette(reinterpret_cast<const std::uint8_t*>(info.data()), info.size()).empty());
    EXPECT_EQ(DibColorCount(nullptr, 0), 0u);
}

}  // namespace
