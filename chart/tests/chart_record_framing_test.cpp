#include "chart/chart_record_framing.h"

#include <gtest/gtest.h>

#include "chart/chart_file_error.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(ChartRecordFramingTest, LengthWordsCountEverythingUpToTheRecordEndNestedWordsIncluded) {
    ChartRecordFraming file;
    file.Put32(0x11223344);  // outside any record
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
    EXPECT_EQ(file.GetDepth(), 0);
}

TEST(ChartRecordFramingTest, ReaderPassesOverTrailingBytesOfALaterVersion) {
    // An outer record of 12 bytes holding a 6-byte inner record of which the reader knows 2.
    const Bytes image = {0x0C, 0x00, 0x00, 0x00, 0x06, 0x00, 0x00, 0x00, 0x05, 0x00,
                         0xEE, 0xEE, 0xEE, 0xEE, 0x09, 0x00, 0x2A, 0x00, 0x00, 0x00};
    ChartRecordFraming file(image);
    file.BeginRecord();
    file.BeginRecord();
    EXPECT_EQ(file.Get16(), 5);
    EXPECT_EQ(file.GetRemaining(), 4u);
    file.EndRecord();
    EXPECT_EQ(file.Get16(), 9);
    file.EndRecord();
    EXPECT_EQ(file.Get32(), 42u);
    EXPECT_EQ(file.GetRemaining(), 0u);
}

TEST(ChartRecordFramingTest, DamageIsRefusedBeforeAnythingIsRead) {
    struct Case {
        const char* name;
        Bytes image;
        void (*read)(ChartRecordFraming&);
    } cases[] = {
        {"value past the end of the file", {0x01, 0x02, 0x03}, [](ChartRecordFraming& f) { f.Get32(); }},
        {"value past the end of its record",
         {0x02, 0x00, 0x00, 0x00, 0x01, 0x02, 0x03, 0x04},
         [](ChartRecordFraming& f) {
             f.BeginRecord();
             f.Get32();
         }},
        {"length past the end of the file", {0xFF, 0xFF, 0xFF, 0x7F, 0x00}, [](ChartRecordFraming& f) { f.BeginRecord(); }},
        {"length past the enclosing record",
         {0x05, 0x00, 0x00, 0x00, 0x09, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},
         [](ChartRecordFraming& f) {
             f.BeginRecord();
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
        ChartRecordFraming file(c.image);
        EXPECT_THROW(c.read(file), IOEXCEPTION);
    }
}

TEST(ChartRecordFramingTest, CountsThatFitAreAccepted) {
    ChartRecordFraming file(Bytes(8, 0));
    EXPECT_NO_THROW(file.RequireElements(2, 4, "ids"));
    EXPECT_NO_THROW(file.RequireElements(0, 4, "ids"));
    EXPECT_NO_THROW(file.GetBytes(8, "a string"));
}

TEST(ChartRecordFramingTest, ErrorMessageNamesFileProblemAndOffset) {
    ChartRecordFraming file(Bytes{0x01, 0x02});
    file.Get8();
    try {
        file.Get32();
        FAIL();
    } catch (IOEXCEPTION& error) {
        error.SetFileName("C:\\Charts\\plant.qvd");
        EXPECT_EQ(error.GetOffset(), 1u);
        const std::string message = error.GetMessage().str();
        EXPECT_NE(message.find("C:\\Charts\\plant.qvd"), std::string::npos) << message;
        EXPECT_NE(message.find("a 4-byte value needs 4 bytes but only 1 are left"), std::string::npos) << message;
    }
}

}  // namespace
