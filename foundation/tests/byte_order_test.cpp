#include "foundation/byte_order.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Each width, read and written at an odd offset, with the top bit set so that sign extension
// or a shift through int would show.
TEST(ByteOrder, ValuesAreLeastSignificantByteFirstAtAnyOffset) {
    std::uint8_t buffer[1 + 8] = {};
    tv::PutLe16(buffer + 1, 0x8102);
    EXPECT_EQ(Bytes(buffer + 1, buffer + 3), (Bytes{0x02, 0x81}));
    EXPECT_EQ(tv::GetLe16(buffer + 1), 0x8102);

    tv::PutLe32(buffer + 1, 0xF1020304u);
    EXPECT_EQ(Bytes(buffer + 1, buffer + 5), (Bytes{0x04, 0x03, 0x02, 0xF1}));
    EXPECT_EQ(tv::GetLe32(buffer + 1), 0xF1020304u);

    tv::PutLe64(buffer + 1, 0xF102030405060708ull);
    EXPECT_EQ(Bytes(buffer + 1, buffer + 9), (Bytes{0x08, 0x07, 0x06, 0x05, 0x04, 0x03, 0x02, 0xF1}));
    EXPECT_EQ(tv::GetLe64(buffer + 1), 0xF102030405060708ull);
    EXPECT_EQ(buffer[0], 0) << "nothing is written before the value";
}

TEST(ByteOrder, ValuesAppendToByteVectorsAndStrings) {
    Bytes bytes{0xAA};
    tv::AppendLe16(bytes, 0xFFFE);
    tv::AppendLe32(bytes, 0x80000001u);
    EXPECT_EQ(bytes, (Bytes{0xAA, 0xFE, 0xFF, 0x01, 0x00, 0x00, 0x80}));

    std::string text("BM");
    tv::AppendLe32(text, 70);
    EXPECT_EQ(text, std::string("BM\x46\0\0\0", 6));
    EXPECT_EQ(tv::GetLe32(text.data() + 2), 70u);
}

}  // namespace
