/*
 * Clears, hands over or describes a stored picture; TakeBits swaps the bits into the returned
 * vector, so nothing is copied and the object is left empty.
 */
#include "chart/entity_node_graphic.h"

void EntityNodeGraphic::Clear() {
    bits.clear();
    bits.shrink_to_fit();
    mappingMode = xExt = yExt = pictureInfo = 0;
}

std::vector<std::uint8_t> EntityNodeGraphic::TakeBits() {
    std::vector<std::uint8_t> taken;
    taken.swap(bits);
    return taken;
}

void EntityNodeGraphic::SetPictureInfo(std::int32_t mode, std::int32_t xExtent, std::int32_t yExtent) {
    mappingMode = mode;
    xExt = xExtent;
    yExt = yExtent;
    pictureInfo = 1;
}
