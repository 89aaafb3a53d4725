/*
 * Pins down the byte layout of framed records: little-endian values, and before each record's
 * content a four-byte length word that is filled in when the record is closed. Records can be
 * opened on a stack the object keeps or with a start the caller keeps, and both ways must give the
 * same bytes. Reading starts from a finished image and is bounded by the innermost open record.
 * Writers run one after another on purpose, because a buffer left by one is used again by the
 * next.
 */
#include "chart/chart_record_framing.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "chart/chart_file_error.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(ChartRecordFramingTest, LengthWordsCountEverythingUpToTheRecordEndNestedWordsIncluded) {
    ChartRecordFraming file;
    file.Put32(0x11223344);  // outside any record
    // The outer length is 2 for the first value, 4 + 4 for the inner record, 4 for the empty one
    // and 1 for the last byte: 15, or 0x0F. A record's own length word is not counted in it.
    file.BeginRecord();
    file.Put16(0xAAAA);
    file.BeginRecord();
    file.Put32(1);
    file.EndRecord();
    file.BeginRecord();  // an empty record
    file.EndRecord();
    file.Put8(7);
    file.EndRecord();
    const Bytes expected = {0x44, 0x33, 0x22, 0x11,                          // plain value
                            0x0F, 0x00, 0x00, 0x00,                          // outer length 15
                            0xAA, 0xAA,                                      //
                            0x04, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00,  // inner record
                            0x00, 0x00, 0x00, 0x00,                          // empty record
                            0x07};
    EXPECT_EQ(file.GetImage(), expected);
    // Every record opened has been closed again.
    EXPECT_EQ(file.GetDepth(), 0);
}

// A record of n bytes counting 0, 1, 2, ... (mod 251), framed.
void PutCountingRecord(ChartRecordFraming& file, std::size_t n) {
    file.BeginRecord();
    // With 251 the pattern does not line up with blocks of a power of two: byte 256 is 5 and not
    // 0, so a block copied from the wrong place is noticed.
    for (std::size_t i = 0; i < n; ++i) file.Put8(static_cast<std::uint8_t>(i % 251));
    file.EndRecord();
}

// Builds the expected bytes without the class under test, low byte of the length first: 300000 is
// 0x000493E0 and gives E0 93 04 00.
Bytes CountingRecord(std::size_t n) {
    Bytes bytes = {static_cast<std::uint8_t>(n), static_cast<std::uint8_t>(n >> 8), static_cast<std::uint8_t>(n >> 16),
                   static_cast<std::uint8_t>(n >> 24)};
    for (std::size_t i = 0; i < n; ++i) bytes.push_back(static_cast<std::uint8_t>(i % 251));
    return bytes;
}

TEST(ChartRecordFramingTest, WritersGiveOnlyTheirOwnBytesAcrossGrowthAndAfterAnotherWriter) {
    // Sizes about the buffer's first room and its doublings, each after a larger writer left its
    // buffer behind, so stale bytes past the end would show.
    const std::size_t sizes[] = {300000, 65531, 65532, 65533, 1, 0, 200000, 131072};
    for (std::size_t n : sizes) {
        ChartRecordFraming file;
        // Puts the record's length word at offset 2 rather than at the start, so the content
        // begins at 6 and a record of 65531 bytes ends at 65537.
        file.Put16(0xBEEF);
        PutCountingRecord(file, n);
        Bytes expected = {0xEF, 0xBE};
        const Bytes record = CountingRecord(n);
        expected.insert(expected.end(), record.begin(), record.end());
        const Bytes image = file.GetImage();
        // The sizes must agree before the bytes are compared; the memcmp below likewise relies on
        // the assertion just before it.
        ASSERT_EQ(image.size(), expected.size()) << n;
        EXPECT_TRUE(image == expected) << "record of " << n << " bytes";
        // GetWritten gives the same bytes in place, without building a vector, and must agree with
        // the image.
        ASSERT_EQ(file.GetWrittenSize(), expected.size());
        EXPECT_EQ(0, std::memcmp(file.GetWritten(), expected.data(), expected.size())) << n;
    }
}

TEST(ChartRecordFramingTest, WritingGoesOnAfterTheImageIsTaken) {
    ChartRecordFraming file;
    file.Put32(1);
    // Taking the image must leave the writer as it was, so the record that follows is appended to
    // these four bytes.
    EXPECT_EQ(file.GetImage(), (Bytes{1, 0, 0, 0}));
    PutCountingRecord(file, 70000);
    Bytes expected = {1, 0, 0, 0};
    const Bytes record = CountingRecord(70000);
    expected.insert(expected.end(), record.begin(), record.end());
    EXPECT_TRUE(file.GetImage() == expected);
    // The offset counts everything written: 4 + 4 + 70000 = 70008.
    EXPECT_EQ(file.GetOffset(), expected.size());
}

// Texts of every length about the short copies' pieces (none, bytes, 4, 8, 16, longer), each
// followed by a marker, so a piece copied past the text or short of it shows. Each text differs
// from the one before, whose bytes the kept buffer still holds.
TEST(ChartRecordFramingTest, CountedTextsOfEveryLengthAreCopiedWhole) {
    for (std::uint32_t n = 0; n <= 70; ++n) {
        std::string text;
        // The first letter moves on with n: 3 gives DEF and 4 gives EFGH. Each place therefore
        // differs from the text before.
        for (std::uint32_t i = 0; i < n; ++i) text.push_back(static_cast<char>('A' + (i + n) % 50));
        ChartRecordFraming file;
        // One byte in front makes the text start at the odd offset 5, after its four-byte count.
        file.Put8(0xC3);
        file.PutCounted(text.data(), n);
        file.Put16(0xBEEF);
        // No length here exceeds 70, so the count fits its lowest byte and the other three are
        // zero.
        Bytes expected = {0xC3, static_cast<std::uint8_t>(n), 0, 0, 0};
        expected.insert(expected.end(), text.begin(), text.begin() + n);
        expected.insert(expected.end(), {0xEF, 0xBE});
        EXPECT_EQ(file.GetImage(), expected) << "a text of " << n;
    }
}

TEST(ChartRecordFramingTest, RecordsWhoseStartTheCallerKeepsAreFramedAsTheOthers) {
    ChartRecordFraming kept, stacked;
    // The returned start has to be given back to CloseWrittenRecord, which fills in the length
    // word found there. Inner records are closed before the outer one, as the stack would do it.
    const std::size_t outer = kept.OpenWrittenRecord();
    stacked.BeginRecord();
    kept.Put16(0xAAAA);
    stacked.Put16(0xAAAA);
    const std::size_t inner = kept.OpenWrittenRecord();
    stacked.BeginRecord();
    // The room lies in the writer's own buffer and must be filled before the next write to it,
    // which may move the buffer. The other writer copies from it while it is still valid.
    std::uint8_t* room = kept.PutRoom(3);
    room[0] = 1, room[1] = 2, room[2] = 3;
    stacked.PutBytes(room, 3);
    kept.CloseWrittenRecord(inner);
    stacked.EndRecord();
    const std::size_t empty = kept.OpenWrittenRecord();
    stacked.BeginRecord();
    kept.CloseWrittenRecord(empty);
    stacked.EndRecord();
    kept.CloseWrittenRecord(outer);
    stacked.EndRecord();
    // The outer length is 2 + 4 + 3 + 4 = 13, or 0x0D.
    const Bytes expected = {0x0D, 0x00, 0x00, 0x00, 0xAA, 0xAA, 0x03, 0x00, 0x00, 0x00,
                            0x01, 0x02, 0x03, 0x00, 0x00, 0x00, 0x00};
    EXPECT_EQ(stacked.GetImage(), expected);
    EXPECT_EQ(kept.GetImage(), expected);
}

// A version word and a length word reserved in one step, and an empty record put at once, give
// the bytes of the step-by-step calls, also where the reservation makes the buffer grow (the
// length word's place is then in the new buffer).
TEST(ChartRecordFramingTest, VersionedRecordsReservedAtOnceAreFramedAsTheOthers) {
    const std::size_t fillers[] = {0, 65526, 65527, 65528, 65529, 65530, 65531, 65532, 131062};
    for (std::size_t n : fillers) {
        SCOPED_TRACE(n);
        // The filler moves the six reserved bytes across a boundary: after 65530 bytes they end
        // exactly at 65536, and after 65531 one byte beyond.
        const Bytes filler(n, 0x5A);
        ChartRecordFraming atOnce, stepwise;
        atOnce.PutBytes(filler.data(), n);
        stepwise.PutBytes(filler.data(), n);
        // Writes the version word, then the length word. The result stands for the same kind of
        // start as in the call without a version and is closed the same way.
        const std::size_t outer = atOnce.OpenWrittenRecord(0x0107);
        stepwise.Put16(0x0107);
        stepwise.BeginRecord();
        atOnce.Put32(0xA1A2A3A4);
        stepwise.Put32(0xA1A2A3A4);
        // Six bytes at once, the version and a length of zero. There is nothing to close
        // afterwards.
        atOnce.PutEmptyRecord(0x0209);
        stepwise.Put16(0x0209);
        stepwise.BeginRecord();
        stepwise.EndRecord();
        atOnce.CloseWrittenRecord(outer);
        stepwise.EndRecord();
        Bytes expected = filler;
        // The length 0x0A is the 4-byte value plus the 6 bytes of the empty record.
        expected.insert(expected.end(), {0x07, 0x01, 0x0A, 0x00, 0x00, 0x00, 0xA4, 0xA3, 0xA2, 0xA1,
                                         0x09, 0x02, 0x00, 0x00, 0x00, 0x00});
        EXPECT_TRUE(stepwise.GetImage() == expected);
        EXPECT_TRUE(atOnce.GetImage() == expected);
        EXPECT_EQ(atOnce.GetOffset(), expected.size());
    }
}

TEST(ChartRecordFramingTest, ReaderPassesOverTrailingBytesOfALaterVersion) {
    // An outer record of 12 bytes holding a 6-byte inner record of which the reader knows 2.
    const Bytes image = {0x0C, 0x00, 0x00, 0x00, 0x06, 0x00, 0x00, 0x00, 0x05, 0x00,
                         0xEE, 0xEE, 0xEE, 0xEE, 0x09, 0x00, 0x2A, 0x00, 0x00, 0x00};
    ChartRecordFraming file(image);
    file.BeginRecord();
    file.BeginRecord();
    EXPECT_EQ(file.Get16(), 5);
    // Counted to the end of the inner record, 6 - 2, and not to the end of the outer one or of the
    // file.
    EXPECT_EQ(file.GetRemaining(), 4u);
    // Closing a record while reading moves to its end whatever was left unread, here past the four
    // EE bytes, so the next value read is 9.
    file.EndRecord();
    EXPECT_EQ(file.Get16(), 9);
    file.EndRecord();
    EXPECT_EQ(file.Get32(), 42u);
    // With no record open, the end of the file is the bound.
    EXPECT_EQ(file.GetRemaining(), 0u);
}

TEST(ChartRecordFramingTest, DamageIsRefusedBeforeAnythingIsRead) {
    struct Case {
        const char* name;
        Bytes image;
        // A plain function pointer, so the lambdas below cannot capture and work only on the
        // reader they are given.
        void (*read)(ChartRecordFraming&);
    } cases[] = {
        {"value past the end of the file", {0x01, 0x02, 0x03}, [](ChartRecordFraming& f) { f.Get32(); }},
        {"value past the end of its record",
         {0x02, 0x00, 0x00, 0x00, 0x01, 0x02, 0x03, 0x04},
         [](ChartRecordFraming& f) {
             f.BeginRecord();
             // The file still has four bytes, but the record only two, and the record is what
             // counts.
             f.Get32();
         }},
        {"length past the end of the file", {0xFF, 0xFF, 0xFF, 0x7F, 0x00}, [](ChartRecordFraming& f) { f.BeginRecord(); }},
        {"length past the enclosing record",
         {0x05, 0x00, 0x00, 0x00, 0x09, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},
         [](ChartRecordFraming& f) {
             f.BeginRecord();
             // The outer record has 5 - 4 = 1 byte left after the inner length word, which claims
             // 9.
             f.BeginRecord();
         }},
        {"huge count", {0x00, 0x00, 0x00, 0x00},
         [](ChartRecordFraming& f) { f.RequireElements(0xFFFFFFFFu, 8, "points"); }},
        {"count one more than fits", {0, 0, 0, 0, 0, 0, 0, 0},
         [](ChartRecordFraming& f) { f.RequireElements(3, 4, "ids"); }},
        {"bytes past the end", {0x00, 0x00}, [](ChartRecordFraming& f) { f.GetBytes(3, "a string"); }},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a new reader, so a failure cannot affect the next one.
        ChartRecordFraming file(c.image);
        EXPECT_THROW(c.read(file), IOEXCEPTION);
    }
}

TEST(ChartRecordFramingTest, CountsThatFitAreAccepted) {
    ChartRecordFraming file(Bytes(8, 0));
    // Two elements of 4 bytes need exactly the 8 there are; the limit itself is allowed.
    EXPECT_NO_THROW(file.RequireElements(2, 4, "ids"));
    EXPECT_NO_THROW(file.RequireElements(0, 4, "ids"));
    // Taking all 8 bytes also shows that the two checks before it did not move the reading
    // position.
    EXPECT_NO_THROW(file.GetBytes(8, "a string"));
}

TEST(ChartRecordFramingTest, ErrorMessageNamesFileProblemAndOffset) {
    ChartRecordFraming file(Bytes{0x01, 0x02});
    // Leaves one byte and moves the offset to 1, the two numbers looked for below.
    file.Get8();
    try {
        file.Get32();
        FAIL();
    } catch (IOEXCEPTION& error) {
        // The reader was given only bytes and knows no file name. Whoever catches the error adds
        // it, and the message must include a name set that late.
        error.SetFileName("C:\\Charts\\plant.qvd");
        // The offset is where the refused value starts, not where the data runs out, which would
        // be 2.
        EXPECT_EQ(error.GetOffset(), 1u);
        const std::string message = error.GetMessage().str();
        EXPECT_NE(message.find("C:\\Charts\\plant.qvd"), std::string::npos) << message;
        EXPECT_NE(message.find("a 4-byte value needs 4 bytes but only 1 are left"), std::string::npos) << message;
    }
}

}  // namespace
