/*
 * Checks how a FrameWalk steps through records that each begin with a 32-bit type and a 32-bit
 * size. Records builds the buffers; the table runs each walk to its end and compares the offsets
 * handed out, the overrun and the stopping place. The last checks look at the refused frame itself
 * and at a null buffer.
 */
#include "foundation/emf_format.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "foundation/byte_order.h"

namespace {

// Records of the given type and claimed size, each padded to its size (or to a frame when less).
std::vector<std::uint8_t> Records(std::initializer_list<std::pair<std::uint32_t, std::uint32_t>> records) {
    std::vector<std::uint8_t> bytes;
    for (const auto& [type, size] : records) {
        const std::size_t at = bytes.size();
        // A claimed size of 4 still gets a whole frame of zeroed bytes, so both header fields fit
        // and only the claim is too small.
        bytes.resize(at + (size < emf::kFrameSize ? emf::kFrameSize : size));
        tv::PutLe32(bytes.data() + at, type);
        tv::PutLe32(bytes.data() + at + 4, size);
    }
    return bytes;
}

TEST(EmfFrameWalk, HandsOnEachWholeFrameAndStopsAtTheFirstThatDoesNotFit) {
    const struct {
        const char* what;
        std::vector<std::uint8_t> bytes;
        std::size_t trim;  // bytes cut from the end
        std::vector<std::size_t> offsets;
        // Five bytes left at offset 12 (12 + 8 - 3 = 17) are too few for a header and end the walk
        // without an overrun. A header that can be read but claims 16 bytes where 12 are left (28
        // - 4 = 24) does set it.
        bool overrun;
        std::size_t stoppedAt;
    } cases[] = {
        {"whole records", Records({{1, 88}, {11, 16}, {14, 20}}), 0, {0, 88, 104}, false, 124},
        {"a tail shorter than a frame", Records({{1, 12}, {14, 8}}), 3, {0}, false, 12},
        {"a size below a frame", Records({{1, 12}, {11, 4}, {14, 8}}), 0, {0}, true, 12},
        {"a size past the end", Records({{1, 12}, {11, 16}}), 4, {0}, true, 12},
        {"no bytes", {}, 0, {}, false, 0},
    };
    for (const auto& c : cases) {
        emf::FrameWalk walk(c.bytes.data(), c.bytes.size() - c.trim);
        std::vector<std::size_t> offsets;
        while (const std::optional<emf::Frame> frame = walk.Next()) offsets.push_back(frame->offset);
        EXPECT_EQ(offsets, c.offsets) << c.what;
        EXPECT_EQ(walk.Overrun().has_value(), c.overrun) << c.what;
        EXPECT_EQ(walk.Offset(), c.stoppedAt) << c.what;
        EXPECT_FALSE(walk.Next()) << c.what << ": a stopped walk stays stopped";
    }
    const std::vector<std::uint8_t> bad = Records({{11, 4}});
    emf::FrameWalk walk(bad.data(), bad.size());
    EXPECT_FALSE(walk.Next());
    ASSERT_TRUE(walk.Overrun());
    EXPECT_EQ(walk.Overrun()->type, 11u);
    EXPECT_EQ(walk.Overrun()->size, 4u);
    EXPECT_FALSE(emf::FrameWalk(nullptr, 64).Next());
}

}  // namespace
