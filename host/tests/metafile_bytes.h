// Enhanced-metafile bits built record by record for the metafile tests: a header with its
// reference device, then whatever records a test needs, each field little-endian.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <vector>

namespace testing_emf {

class MetafileBytes {
public:
    static constexpr std::size_t kHeaderSize = 88;

    explicit MetafileBytes(std::int32_t pixelsCx = 1024, std::int32_t pixelsCy = 768, std::int32_t mmCx = 320,
                           std::int32_t mmCy = 240) {
        Put(1);
        Put(static_cast<std::int32_t>(kHeaderSize));
        for (int i = 0; i < 8; ++i) Put(0);  // bounds and frame
        Put(0x464D4520);                     // " EMF"
        Put(0x10000);
        Put(0);  // bytes, set by End
        Put(0);  // records, set by End
        Put(0);  // handles and reserved
        Put(0);  // description
        Put(0);
        Put(0);  // palette entries
        Put(pixelsCx);
        Put(pixelsCy);
        Put(mmCx);
        Put(mmCy);
        records = 1;
    }

    MetafileBytes& Record(std::uint32_t type, std::initializer_list<std::int32_t> fields) {
        Put(static_cast<std::int32_t>(type));
        Put(static_cast<std::int32_t>(8 + 4 * fields.size()));
        for (std::int32_t field : fields) Put(field);
        ++records;
        return *this;
    }
    MetafileBytes& ViewportExt(std::int32_t cx, std::int32_t cy) { return Record(11, {cx, cy}); }
    // A record frame claiming any size, followed by what fills the size claimed beyond the frame
    // (up to 8 bytes).
    MetafileBytes& RawRecord(std::uint32_t type, std::uint32_t claimedSize) {
        Put(static_cast<std::int32_t>(type));
        Put(static_cast<std::int32_t>(claimedSize));
        for (std::uint32_t i = 8; i < claimedSize && i < 16; i += 4) Put(0);
        ++records;
        return *this;
    }
    MetafileBytes& End() {
        Record(14, {0, 16, 20});
        Set(48, static_cast<std::int32_t>(bytes.size()));
        Set(52, static_cast<std::int32_t>(records));
        return *this;
    }

    std::uint8_t* data() { return bytes.data(); }
    std::size_t size() const { return bytes.size(); }

    std::vector<std::uint8_t> bytes;

private:
    void Put(std::int32_t value) {
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(value) >> (8 * i)));
    }
    void Set(std::size_t at, std::int32_t value) {
        for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(value) >> (8 * i));
    }
    std::uint32_t records = 0;
};

}  // namespace testing_emf
