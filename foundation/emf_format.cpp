/*
 * Steps through metafile records by their claimed sizes; a bad size is remembered, so later calls
 * also return none.
 */
#include "foundation/emf_format.h"

#include "foundation/byte_order.h"

namespace emf {

std::optional<Frame> FrameWalk::Next() {
    // Checking the offset first keeps the unsigned subtraction from wrapping.
    if (bytes_ == nullptr || overrun_ || offset_ > size_ || size_ - offset_ < kFrameSize) return std::nullopt;
    const Frame frame{offset_, tv::GetLe32(bytes_ + offset_), tv::GetLe32(bytes_ + offset_ + 4)};
    if (frame.size < kFrameSize || frame.size > size_ - offset_) {
        overrun_ = frame;
        return std::nullopt;
    }
    offset_ += frame.size;
    return frame;
}

}  // namespace emf
