/*
 * Checks the search for a metafile's viewport extent record, the decision whether that extent has
 * to change, and the patch that writes the new one in place. The search walks from record to
 * record by their claimed sizes and must stop before it leaves the buffer. The decision weighs the
 * chart's size, the screen, the platform and the reference device from the header; an empty result
 * means the bits stay as they are. Metafiles are built in memory, so each test controls the exact
 * bytes.
 */
#include "host/metafile_patch.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "host/tests/metafile_bytes.h"

using namespace metafile;
using testing_emf::MetafileBytes;

namespace {

TEST(MetafilePatchTest, FindsTheFirstViewportExtentRecord) {
    MetafileBytes emf;
    emf.Record(12, {0, 0}).ViewportExt(96, 96).ViewportExt(1, 1).End();
    const std::optional<std::size_t> at = FindViewportExtRecord(emf.data(), emf.size());
    ASSERT_TRUE(at);
    // The record before it has an 8-byte frame and two 4-byte fields, 16 bytes in all, so the
    // match begins at 88 + 16 = 104. The second extent record is ignored.
    EXPECT_EQ(*at, MetafileBytes::kHeaderSize + 16);
    EXPECT_EQ(ReadViewportExt(emf.data(), emf.size(), *at), (Extent{96, 96}));
}

// In the first three broken metafiles a good extent record follows the bad one, so finding nothing
// proves that the walk stopped at the bad size. Stepping by a size of 0 would never advance.
TEST(MetafilePatchTest, WalkStaysInsideTheBits) {
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
    };
    MetafileBytes none;
    none.Record(12, {0, 0}).End();
    MetafileBytes zero;
    zero.RawRecord(40, 0).ViewportExt(96, 96).End();  // a size of 0 ends the walk
    MetafileBytes tiny;
    tiny.RawRecord(40, 4).ViewportExt(96, 96).End();
    MetafileBytes past;
    past.RawRecord(40, 0x7FFFFFF0).ViewportExt(96, 96).End();
    MetafileBytes shortRecord;
    // Holds 12 bytes, the frame and one field, while an extent needs two fields and thus 16.
    shortRecord.RawRecord(11, 12);  // a viewport record too short to hold its extent
    MetafileBytes cut;
    cut.ViewportExt(96, 96);
    // The record still claims 16 bytes but 12 remain.
    const std::vector<std::uint8_t> truncated(cut.bytes.begin(), cut.bytes.end() - 4);
    const Case cases[] = {
        {"no record", none.bytes}, {"size 0", zero.bytes},          {"size below a frame", tiny.bytes},
        {"size past the end", past.bytes}, {"record too short", shortRecord.bytes}, {"cut short", truncated},
        {"nothing", {}},           {"half a frame", {1, 0, 0, 0}},
    };
    for (const Case& c : cases) EXPECT_FALSE(FindViewportExtRecord(c.bytes.data(), c.bytes.size())) << c.what;
    EXPECT_FALSE(FindViewportExtRecord(nullptr, 100));
}

TEST(MetafilePatchTest, ReferenceDeviceFromTheHeader) {
    MetafileBytes emf(1024, 768, 320, 240);
    emf.End();
    const std::optional<ReferenceDevice> device = ReadReferenceDevice(emf.data(), emf.size());
    ASSERT_TRUE(device);
    EXPECT_EQ(device->pixelsCx, 1024);
    EXPECT_EQ(device->pixelsCy, 768);
    EXPECT_EQ(device->millimetresCx, 320);
    EXPECT_EQ(device->millimetresCy, 240);
    // The first 80 bytes end just after the pixel sizes, so the millimetre sizes are missing and
    // the header is refused.
    EXPECT_FALSE(ReadReferenceDevice(emf.data(), 80));
    std::vector<std::uint8_t> notHeader = emf.bytes;
    // The first field is the record type, and a header has type 1.
    notHeader[0] = 2;
    EXPECT_FALSE(ReadReferenceDevice(notHeader.data(), notHeader.size()));
}

// A non-metric chart on a 96-dpi screen: model units are 96 per inch.
ViewportInputs Inputs(double widthInches, double heightInches, bool nt) {
    // The defaults describe a record that differs from the screen in both directions, so a test
    // changes just the input it is about. 30 inches become 2880 model units.
    ViewportInputs in;
    in.screen = {1024, 768};
    in.record = {96, 96};
    in.xFactor = 96;
    in.yFactor = 96;
    in.chartRight = widthInches * 96;
    in.chartBottom = heightInches * 96;
    in.windowsNt = nt;
    in.device = ReferenceDevice{1024, 768, 320, 240};
    in.picture = Extent{25400, 12700};  // 10 by 5 inches in hundredths of a millimetre
    return in;
}

TEST(MetafilePatchTest, ViewportExtentDecision) {
    struct Case {
        const char* what;
        ViewportInputs in;
        std::optional<Extent> expected;
    };
    // The size from the picture is its millimetres times the device's pixels per millimetre,
    // truncated: 254 * 1024 / 320 = 812.8 gives 812, and 127 * 768 / 240 = 406.4 gives 406.
    Case cases[] = {
        {"fits, differs from the screen: unchanged", Inputs(10, 5, false), std::nullopt},
        {"too wide outside NT: from the chart", Inputs(30, 5, false), Extent{2884, 480}},
        {"too wide on NT: from the picture", Inputs(30, 5, true), Extent{812, 406}},
        {"too high outside NT", Inputs(5, 30, false), Extent{480, 2884}},
    };
    for (Case& c : cases) EXPECT_EQ(DecideViewportExt(c.in), c.expected) << c.what;

    ViewportInputs screenSized = Inputs(10, 5, true);
    // One matching direction is enough: the chart fits, yet the extent is taken from the picture,
    // on NT and elsewhere.
    screenSized.record = {1024, 500};  // equal to the screen in one direction
    EXPECT_EQ(DecideViewportExt(screenSized), (Extent{812, 406}));
    screenSized.windowsNt = false;
    EXPECT_EQ(DecideViewportExt(screenSized), (Extent{812, 406}));

    // The too-large chart takes its size from the chart whatever the screen.
    ViewportInputs anyScreen = Inputs(30, 5, false);
    // Makes the record equal to the screen, which by itself would select the picture; the chart's
    // excess size takes precedence outside NT.
    anyScreen.screen = anyScreen.record;
    EXPECT_EQ(DecideViewportExt(anyScreen), (Extent{2884, 480}));

    // Metric: a larger limit and no inch factor.
    ViewportInputs metric = Inputs(30, 5, false);
    // The same 2880 units still count as 30 but now lie under the limit; 70 exceeds it.
    metric.metric = true;
    EXPECT_EQ(DecideViewportExt(metric), std::nullopt);
    metric.chartRight = 70 * 96;
    EXPECT_EQ(DecideViewportExt(metric), (Extent{2649, 189}));
}

TEST(MetafilePatchTest, MissingInputsLeaveTheMetafileAsItIs) {
    ViewportInputs noFactor = Inputs(30, 5, false);
    noFactor.xFactor = 0;
    // The chart's size is unknown, so it is taken to fit: differing from the screen, unchanged.
    EXPECT_EQ(DecideViewportExt(noFactor), std::nullopt);
    // With the chart taken to fit, a record equal to the screen again selects the picture.
    noFactor.record = noFactor.screen;
    EXPECT_EQ(DecideViewportExt(noFactor), (Extent{812, 406}));

    ViewportInputs noMillimetres = Inputs(30, 5, true);
    // The millimetre size is a divisor, so 0 has to end in no decision.
    noMillimetres.device->millimetresCx = 0;
    EXPECT_EQ(DecideViewportExt(noMillimetres), std::nullopt);
    ViewportInputs noPicture = Inputs(30, 5, true);
    noPicture.picture.reset();
    EXPECT_EQ(DecideViewportExt(noPicture), std::nullopt);
    ViewportInputs noDevice = Inputs(30, 5, true);
    noDevice.device.reset();
    EXPECT_EQ(DecideViewportExt(noDevice), std::nullopt);

    // A product past 32 bits is kept within the limit instead of wrapping.
    ViewportInputs huge = Inputs(30, 5, true);
    // The product of the two maxima, even after dividing by 100, is far above 32 bits, so both
    // directions end at INT32_MAX.
    huge.picture = Extent{INT32_MAX, INT32_MAX};
    huge.device = ReferenceDevice{INT32_MAX, INT32_MAX, 1, 1};
    EXPECT_EQ(DecideViewportExt(huge), (Extent{INT32_MAX, INT32_MAX}));
}

TEST(MetafilePatchTest, PatchWritesTheExtentAndNothingElse) {
    MetafileBytes emf(1024, 768, 320, 240);
    emf.Record(12, {0, 0}).ViewportExt(96, 96).Record(9, {100, 100}).End();
    // A copy, because the patch writes into the buffer it is given.
    std::vector<std::uint8_t> before = emf.bytes;
    ASSERT_TRUE(PatchViewportExt(emf.data(), emf.size(), Inputs(30, 5, false)));
    const std::size_t at = *FindViewportExtRecord(emf.data(), emf.size());
    EXPECT_EQ(ReadViewportExt(emf.data(), emf.size(), at), (Extent{2884, 480}));
    for (std::size_t i = 0; i < before.size(); ++i) {
        // Skips the 8 bytes of the extent itself, which follow the record's 8-byte frame; type,
        // size and all other records must match.
        if (i >= at + 8 && i < at + 16) continue;
        EXPECT_EQ(emf.bytes[i], before[i]) << i;
    }
}

// A false result has to mean that no byte was written. The first metafile has a chart that is too
// wide but no record to patch; the second has the record, but its chart fits.
TEST(MetafilePatchTest, MetafileWithoutTheRecordIsNotChanged) {
    MetafileBytes emf(1024, 768, 320, 240);
    emf.Record(12, {0, 0}).End();
    const std::vector<std::uint8_t> before = emf.bytes;
    EXPECT_FALSE(PatchViewportExt(emf.data(), emf.size(), Inputs(30, 5, false)));
    EXPECT_EQ(emf.bytes, before);
    // Nor one whose decision keeps it.
    MetafileBytes kept(1024, 768, 320, 240);
    kept.ViewportExt(96, 96).End();
    const std::vector<std::uint8_t> keptBefore = kept.bytes;
    EXPECT_FALSE(PatchViewportExt(kept.data(), kept.size(), Inputs(10, 5, false)));
    EXPECT_EQ(kept.bytes, keptBefore);
}

}  // namespace
