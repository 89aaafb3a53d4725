/*
 * Checks the bytes that MODEL_FILE gathers in memory and what Commit then puts on disk. Most tests
 * drive a writer and an LeBytes side by side and compare the two at the end, so the expected
 * layout is spelled out by hand and not taken from the writer. The rest cover the reuse of buffers
 * between writers, the 16-bit bounds on counts and lengths, and the errors thrown as xModelWrite.
 * Writers made without a path serve wherever nothing is committed.
 */
#include "modelgen/model/model_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>

#include "foundation/geometry.h"
#include "modelgen/model/mlogic.h"
#include "modelgen/model/model_exceptions.h"
#include "modelgen/model/tests/le_bytes.h"
#include "platform/testing/temp_folder.h"

namespace {

struct PrimitiveCase {
    const char* what;
    // A std::function, so that a case may also capture the locals of the test by reference.
    std::function<void(MODEL_FILE&)> write;
    LeBytes expected;
};

TEST(ModelFilePrimitives, WriteLittleEndianFieldByField) {
    MLOGIC twoLines;
    twoLines << "A" << kLineMarker << "BC";
    PLIST<LPOINT> points;
    points.AddCopy(LPOINT(1, -2));
    // Four different bytes in one value show any swap: 0x01020304 must come out as 04 03 02 01.
    points.AddCopy(LPOINT(0x01020304, 5));
    tv::TextFont font;
    font.height = -16;
    font.weight = 700;
    font.italic = 1;
    font.charSet = 0xEE;
    font.pitchAndFamily = 0x22;
    // Five characters of the face name are set; the expected bytes pad them with 27 zeros, since
    // the field is written at its full 32 bytes without a length.
    std::snprintf(font.faceName, sizeof font.faceName, "Arial");

    // The cases that capture by reference use twoLines, points and font, so these must be filled
    // before the loop below runs the writes. In the first case the low byte 0x65 comes first,
    // which makes 0x41454D65 read "eMEA".
    const std::vector<PrimitiveCase> cases = {
        {"long", [](MODEL_FILE& f) { f.WriteLong(0x41454D65); }, LeBytes().chars("eMEA")},
        {"negative long", [](MODEL_FILE& f) { f.WriteLong(-12); }, LeBytes().u8(0xF4).u8(0xFF).u8(0xFF).u8(0xFF)},
        {"short", [](MODEL_FILE& f) { f.WriteShort(0x1234); }, LeBytes().u8(0x34).u8(0x12)},
        {"byte", [](MODEL_FILE& f) { f.WriteByte(0xAB); }, LeBytes().u8(0xAB)},
        {"double 2.0", [](MODEL_FILE& f) { f.WriteDouble(2.0); }, LeBytes().zeros(6).u8(0x00).u8(0x40)},
        {"float 1.0", [](MODEL_FILE& f) { f.WriteFloat(1.0f); }, LeBytes().u8(0).u8(0).u8(0x80).u8(0x3F)},
        {"byte fill", [](MODEL_FILE& f) { f.WriteByteFill(7, 3); }, LeBytes().u8(7).u8(7).u8(7)},
        {"short fill", [](MODEL_FILE& f) { f.WriteShortFill(3, 2); }, LeBytes().u16(3).u16(3)},
        {"long fill", [](MODEL_FILE& f) { f.WriteLongFill(0, 2); }, LeBytes().zeros(8)},
        {"long fill of a value", [](MODEL_FILE& f) { f.WriteLongFill(9, 2); }, LeBytes().i32(9).i32(9)},
        {"empty fills", [](MODEL_FILE& f) { f.WriteShortFill(1, 0); f.WriteLongFill(1, 0); f.WriteByteFill(1, 0); }, LeBytes()},
        {"three-character string", [](MODEL_FILE& f) { f.WriteString(CString("abc")); }, LeBytes().u8(3).u8(0).chars("abc")},
        {"empty string", [](MODEL_FILE& f) { f.WriteString(CString()); }, LeBytes().u8(0).u8(0)},
        {"null C string", [](MODEL_FILE& f) { f.WriteString(static_cast<const char*>(nullptr)); }, LeBytes().u16(0)},
        {"empty logic", [](MODEL_FILE& f) { f.WriteLogic(MLOGIC()); }, LeBytes().u16(0)},
        {"logic A, BC", [&](MODEL_FILE& f) { f.WriteLogic(twoLines); },
         LeBytes().u8(2).u8(0).u8(1).u8(0).u8(0x41).u8(2).u8(0).u8(0x42).u8(0x43)},
        {"point", [](MODEL_FILE& f) { f.WritePoint(LPOINT(100, 200)); }, LeBytes().i32(100).i32(200)},
        {"point list", [&](MODEL_FILE& f) { f.WritePointList(points); },
         LeBytes().u16(2).i32(1).i32(-2).u8(4).u8(3).u8(2).u8(1).i32(5)},
        {"font", [&](MODEL_FILE& f) { f.WriteLogFont(font); },
         LeBytes().i32(-16).i32(0).i32(0).i32(0).i32(700).u8(1).u8(0).u8(0).u8(0xEE).u8(0).u8(0).u8(0).u8(0x22)
             .chars("Arial").zeros(27)},
        {"standard font", [](MODEL_FILE& f) { f.WriteLogFont(StandardFont()); }, LeBytes().standardFont()},
    };
    for (const auto& c : cases) {
        // A new writer for each case, so that the comparison covers the bytes of one write alone.
        MODEL_FILE file;
        c.write(file);
        EXPECT_EQ(file.Bytes(), c.expected.data) << c.what;
    }
    MODEL_FILE fontOnly;
    fontOnly.WriteLogFont(font);
    // Five longs, eight single bytes and the 32-byte name make 60 bytes, the same total that
    // standardFont() adds up to.
    EXPECT_EQ(fontOnly.Bytes().size(), kLogFontSize);
}

TEST(ModelFilePrimitives, BytesSurviveTheGrowthOfTheBuffer) {
    // Well past the first room and several doublings, fields of every width and a long logic.
    MODEL_FILE file;
    LeBytes expected;
    MLOGIC logic;
    for (int i = 0; i < 300; ++i) logic << CString('x', i % 97) << kLineMarker;
    for (std::uint32_t i = 0; i < 40000; ++i) {
        file.WriteShort(static_cast<std::uint16_t>(i));
        file.WriteLong(static_cast<std::int32_t>(i * 7));
        file.WriteByte(static_cast<std::uint8_t>(i));
        expected.u16(static_cast<std::uint16_t>(i)).i32(static_cast<std::int32_t>(i * 7)).u8(static_cast<std::uint8_t>(i));
        // Holds at 0, 10000, 20000 and 30000, so the logic lands in the buffer at four quite
        // different fill levels.
        if (i % 10000 == 0) {
            file.WriteLogic(logic);
            expected.u16(300);
            for (int j = 0; j < 300; ++j) expected.u16(static_cast<std::uint16_t>(j % 97)).chars(std::string(j % 97, 'x').c_str());
        }
    }
    ASSERT_EQ(file.Bytes().size(), expected.data.size());
    // Compared as a bool, because a mismatch under EXPECT_EQ would print both texts of over 300000
    // bytes.
    EXPECT_TRUE(file.Bytes() == expected.data);
}

// A writer takes the buffer an earlier one left; what it gathers is its own bytes alone, also
// when it moves into that buffer with bytes written, another writer still alive.
TEST(ModelFilePrimitives, AKeptBufferCarriesNoBytesOfTheWriterBefore) {
    const std::string large(300000, 'L');
    {
        // The scope ends this writer before the next one is made, so its buffer, full of 'L', is
        // there to be taken over.
        MODEL_FILE first;
        first.WriteBytes(large.data(), large.size());
        first.WriteShort(0x4142);
    }
    MODEL_FILE second;
    second.WriteString(CString("ab"));
    EXPECT_EQ(second.Bytes(), LeBytes().str("ab").data);

    MODEL_FILE growing;
    LeBytes expected;
    // 80000 bytes are already in this writer when the larger one below comes and goes; they must
    // survive the later move.
    for (std::uint32_t i = 0; i < 20000; ++i) {
        growing.WriteLong(static_cast<std::int32_t>(i));
        expected.i32(i);
    }
    {
        MODEL_FILE larger;
        // Reserves 4 MiB, far more than the 480000 bytes that growing holds in the end.
        larger.Reserve(4 << 20);
        larger.WriteBytes(large.data(), large.size());
    }
    for (std::uint32_t i = 0; i < 100000; ++i) {
        growing.WriteLong(static_cast<std::int32_t>(i));
        expected.i32(i);
    }
    ASSERT_EQ(growing.Bytes().size(), expected.data.size());
    EXPECT_TRUE(growing.Bytes() == expected.data);
    // The short writer stayed alive throughout, so its bytes would show if another writer had been
    // given its buffer.
    EXPECT_EQ(second.Bytes(), LeBytes().str("ab").data);
}

// A text of more characters than a length holds: lines that fit are written whole, and a line
// that does not is refused before anything of the text is written.
TEST(ModelFileLimits, LongLogicTextsAreWrittenAndALineTooLongIsRefused) {
    MODEL_FILE manyLines;
    MLOGIC many;
    // A marker ahead of the first text adds no empty line, so the count is 3. The lines total
    // 120000 characters, more than 16 bits can count, yet each of them fits.
    for (int i = 0; i < 3; ++i) many << kLineMarker << CString(std::string(40000, static_cast<char>('a' + i)));
    manyLines.WriteLogic(many);
    LeBytes expected;
    expected.u16(3);
    for (int i = 0; i < 3; ++i) expected.str(std::string(40000, static_cast<char>('a' + i)));
    EXPECT_TRUE(manyLines.Bytes() == expected.data);

    MODEL_FILE fits;
    MLOGIC longest;
    // 0xFFFF, or 65535, is the longest line whose length fits; the short line after it shows that
    // writing goes on at the right place.
    longest << CString(std::string(0xFFFF, 'x')) << kLineMarker << "y";
    fits.WriteLogic(longest);
    EXPECT_TRUE(fits.Bytes() == LeBytes().u16(2).str(std::string(0xFFFF, 'x')).str("y").data);

    MODEL_FILE tooLong;
    // Bytes written before the refusal must stay as they are. The first line of the logic would
    // fit, so a length check made line by line while writing would leave a count and "first"
    // behind this short.
    tooLong.WriteShort(7);
    MLOGIC overLong;
    overLong << "first" << kLineMarker << CString(std::string(0x10000, 'x'));
    try {
        tooLong.WriteLogic(overLong);
        // ADD_FAILURE lets the test go on to the check of the bytes, where FAIL would return.
        ADD_FAILURE() << "a line of 65536 characters was written";
    } catch (const xModelWrite& e) {
        EXPECT_NE(e.text.Find("65536 characters in one text"), -1) << e.text.c_str();
    }
    EXPECT_EQ(tooLong.Bytes(), LeBytes().u16(7).data);
}

// Every 16-bit count and length: the largest that fits is written, one more is refused.
TEST(ModelFileLimits, CountsThatDoNotFitSixteenBitsAreRefusedNotWrapped) {
    struct LimitCase {
        // Doubles as the word looked for in the error message, so it must match the writer's
        // wording.
        const char* what;
        std::function<void(MODEL_FILE&, std::size_t)> write;
    };
    const std::vector<LimitCase> cases = {
        {"characters", [](MODEL_FILE& f, std::size_t n) { f.WriteString(CString(std::string(n, 'x'))); }},
        {"lines",
         [](MODEL_FILE& f, std::size_t n) {
             MLOGIC logic;
             for (std::size_t i = 0; i < n; ++i) logic << kLineMarker << "x";
             f.WriteLogic(logic);
         }},
        {"points",
         [](MODEL_FILE& f, std::size_t n) {
             PLIST<LPOINT> points;
             for (std::size_t i = 0; i < n; ++i) points.AddCopy(LPOINT());
             f.WritePointList(points);
         }},
    };
    for (const auto& c : cases) {
        MODEL_FILE fits;
        c.write(fits, 0xFFFF);
        // The count leads the bytes, and 65535 fills both of its bytes with FF. Without the cast,
        // a signed char would compare as -1.
        EXPECT_EQ(static_cast<unsigned char>(fits.Bytes()[0]), 0xFF) << c.what;
        EXPECT_EQ(static_cast<unsigned char>(fits.Bytes()[1]), 0xFF) << c.what;

        MODEL_FILE tooMany;
        try {
            // Cut to 16 bits, 65536 would become a count of 0 in front of all the data.
            c.write(tooMany, 0x10000);
            ADD_FAILURE() << c.what << " beyond 65535 were written";
        } catch (const xModelWrite& e) {
            EXPECT_NE(e.text.Find("65536"), -1) << e.text.c_str();
            EXPECT_NE(e.text.Find(c.what), -1) << e.text.c_str();
        }
    }
}

TEST(ModelFileCommit, WritesTheBytesAndReplacesAnOldFile) {
    TempFolder folder;
    // The old content has 30 characters and the new file 5 bytes, so any tail left from the old
    // file would show.
    folder.Write("model_file_commit.MOD", "an older and longer model file");
    MODEL_FILE file(folder.Path("model_file_commit.MOD").c_str());
    file.WriteString(CString("new"));
    file.Commit();
    EXPECT_EQ(folder.Read("model_file_commit.MOD"), LeBytes().str("new").data);
}

TEST(ModelFileCommit, AFailedOpenNamesThePath) {
    TempFolder folder;
    // The folder in this path is not created, so the file cannot be opened. Construction and
    // WriteShort stand outside the try: the error is expected from Commit alone.
    const std::string path = folder.Path("no-such-folder\\model.MOD");
    MODEL_FILE file(path.c_str());
    file.WriteShort(1);
    try {
        file.Commit();
        FAIL() << "a file in a missing folder cannot be written";
    } catch (const xModelWrite& e) {
        EXPECT_NE(e.text.Find(path.c_str()), -1) << e.text.c_str();
        EXPECT_EQ(e.caption, "Model Write Error");
    }
    // Without a path, Commit must throw too, even with nothing written.
    MODEL_FILE noPath;
    EXPECT_THROW(noPath.Commit(), xModelWrite);
}

}  // namespace
