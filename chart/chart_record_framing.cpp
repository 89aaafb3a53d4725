/*
 * Implements the checked reads, the nesting of records and the growth of the write buffer. Reads
 * go through GetBytes, which tests the request against limit before moving offset; opening a
 * record narrows limit and closing it restores the outer one, so begins and ends must pair up.
 * Writers share one spare buffer per thread, left by a destructor and taken up by Grow.
 */
#include "chart/chart_record_framing.h"

#include <cstring>

#include "chart/chart_file_error.h"
#include "foundation/byte_order.h"
#include "platform/cstring.h"

// bytes is declared before limit and so initialized first, which lets limit take the size of the
// moved-in image.
ChartRecordFraming::ChartRecordFraming(std::vector<std::uint8_t> image)
    : bytes(std::move(image)), offset(0), limit(bytes.size()), writing(false) {}

namespace {

// The buffer the last writer left, up to a size worth keeping.
constexpr std::size_t kKeptBufferLimit = std::size_t{16} << 20;

struct KeptBuffer {
    std::unique_ptr<std::uint8_t[]> bytes;
    std::size_t capacity = 0;
};

KeptBuffer& Kept() {
    thread_local KeptBuffer kept;
    return kept;
}

}  // namespace

ChartRecordFraming::~ChartRecordFraming() {
    KeptBuffer& kept = Kept();
    // A reader has no written buffer and leaves nothing. A smaller buffer never displaces a larger
    // spare.
    if (written && capacity <= kKeptBufferLimit && capacity > kept.capacity) {
        kept.bytes = std::move(written);
        kept.capacity = capacity;
    }
}

void ChartRecordFraming::Grow(std::size_t count) {
    const std::size_t used = WrittenSize();
    std::size_t size = capacity < 65536 ? 65536 : capacity * 2;
    // Doubling may not be enough: with 65000 bytes used of 65536 and 200000 wanted, 131072 leaves
    // too little, so the size becomes 265000.
    if (size - used < count) size = used + count;
    KeptBuffer& kept = Kept();
    std::unique_ptr<std::uint8_t[]> larger;
    if (kept.bytes && kept.capacity >= size) {
        size = kept.capacity;
        larger = std::move(kept.bytes);
        kept.capacity = 0;
    } else {
        larger.reset(new std::uint8_t[size]);
    }
    if (used != 0) std::memcpy(larger.get(), written.get(), used);
    written = std::move(larger);
    capacity = size;
    // Both pointers still refer to the old buffer, which the move has released, so they are
    // rebuilt from the saved count.
    cursor = written.get() + used;
    end = written.get() + size;
}

ChartRecordFraming::Room ChartRecordFraming::GrowRoom(std::uint8_t* at, std::size_t count) {
    // The caller's position must be stored first, because Grow copies only the bytes before
    // cursor.
    cursor = at;
    if (count > static_cast<std::size_t>(end - cursor)) Grow(count);
    return {cursor, end};
}

const std::vector<std::uint8_t>& ChartRecordFraming::GetImage() const {
    if (writing) bytes.assign(written.get(), cursor);
    return bytes;
}

void ChartRecordFraming::Fail(const char* problem) const { throw IOEXCEPTION(problem, GetOffset()); }

void ChartRecordFraming::Require(std::size_t count, const char* what) const {
    // offset never passes limit while reading, so the subtraction cannot wrap, as offset + count
    // could.
    if (count > limit - offset) {
        CString problem;
        problem.Format("%s needs %lu bytes but only %lu are left in its %s", what, static_cast<unsigned long>(count),
                       static_cast<unsigned long>(limit - offset), frames.empty() ? "file" : "record");
        Fail(problem);
    }
}

void ChartRecordFraming::RequireElements(std::uint32_t count, std::size_t elementBytes, const char* what) const {
    // Dividing avoids overflow in count * elementBytes: with 10 bytes left and 4-byte elements, 2
    // pass and 3 fail.
    if (count != 0 && count > (limit - offset) / elementBytes) {
        CString problem;
        problem.Format("a count of %lu %s is more than the %lu bytes left can hold", static_cast<unsigned long>(count),
                       what, static_cast<unsigned long>(limit - offset));
        Fail(problem);
    }
}

const std::uint8_t* ChartRecordFraming::GetBytes(std::size_t count, const char* what) {
    Require(count, what);
    const std::uint8_t* at = bytes.data() + offset;
    offset += count;
    return at;
}

std::uint8_t ChartRecordFraming::Get8() { return *GetBytes(1, "a byte"); }

std::uint16_t ChartRecordFraming::Get16() { return tv::GetLe16(GetBytes(2, "a 2-byte value")); }

std::uint32_t ChartRecordFraming::Get32() { return tv::GetLe32(GetBytes(4, "a 4-byte value")); }

void ChartRecordFraming::BeginReadRecord() {
    const std::uint32_t length = Get32();
    if (length > limit - offset) {
        CString problem;
        problem.Format("a record length of %lu runs past the %lu bytes left", static_cast<unsigned long>(length),
                       static_cast<unsigned long>(limit - offset));
        Fail(problem);
    }
    // With offset 104 after the length word, length 20 and limit 500, the frame keeps 124 and 500,
    // and limit becomes 124.
    frames.push_back({offset + length, limit});
    limit = offset + length;
}

void ChartRecordFraming::EndReadRecord() {
    if (frames.empty()) Fail("a record ends that was never begun");
    const Frame frame = frames.back();
    frames.pop_back();
    // Trailing fields of a later version are passed over.
    offset = frame.start;
    limit = frame.outerLimit;
}
