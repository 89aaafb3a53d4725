// EntityNodeGraphic: the picture of an entity shape, kept as the bits of an enhanced metafile,
// with the mapping mode and extents of the older metafile picture it may have come from.
// Copies are deep: each object owns its own bits.
#pragma once

#include <cstdint>
#include <vector>

class EntityNodeGraphic {
public:
    EntityNodeGraphic() = default;
    EntityNodeGraphic(const EntityNodeGraphic&) = default;
    EntityNodeGraphic& operator=(const EntityNodeGraphic&) = default;
    virtual ~EntityNodeGraphic() = default;

    // Drops the picture and the picture info.
    void Clear();
    bool IsEmpty() const { return bits.empty(); }
    std::int32_t GetSize() const { return static_cast<std::int32_t>(bits.size()); }
    const std::vector<std::uint8_t>& GetBits() const { return bits; }
    void SetBits(std::vector<std::uint8_t> pictureBits) { bits = std::move(pictureBits); }
    // Gives the bits up (to the clipboard); the picture info stays.
    std::vector<std::uint8_t> TakeBits();

    // Mapping mode and extents of a metafile picture the bits were converted from.
    void SetPictureInfo(std::int32_t mode, std::int32_t xExtent, std::int32_t yExtent);
    bool HasPictureInfo() const { return pictureInfo != 0; }
    std::int32_t GetMappingMode() const { return mappingMode; }
    std::int32_t GetXExtent() const { return xExt; }
    std::int32_t GetYExtent() const { return yExt; }

    // The clipboard side is the graphics code's: CapturePicture and HandPictureOver
    // (modelgen/graphics/entity_picture.h).

private:
    std::vector<std::uint8_t> bits;
    std::int32_t mappingMode = 0;
    std::int32_t xExt = 0;
    std::int32_t yExt = 0;
    std::int32_t pictureInfo = 0;
};
