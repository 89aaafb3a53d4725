/*
 * Tracks where the work stands in position_ and what the bar was last given in shown_. Follow
 * moves the first and copies it to the second only when the move is worth painting. A move held
 * back is not lost: it stays as the gap between the two until a later Follow or TakePending hands
 * it over.
 */
#include "host/progress_bar.h"

#include <algorithm>

ProgressBarModel::ProgressBarModel(std::int32_t lower, std::int32_t upper, std::int32_t pixels)
    : lower_(lower), upper_(std::max(upper, lower)), pixels_(std::max<std::int32_t>(pixels, 1)), position_(lower),
      shown_(lower) {}

std::int32_t ProgressBarModel::Pixel(std::int32_t position) const {
    if (upper_ == lower_) return 0;
    return static_cast<std::int32_t>(static_cast<std::int64_t>(position - lower_) * pixels_ / (upper_ - lower_));
}

std::optional<std::int32_t> ProgressBarModel::Follow(const ProgressUpdate& update, std::uint32_t now) {
    if (update.stepIt) {
        const std::int64_t next = static_cast<std::int64_t>(position_) + ProgressRun::kStepSize;
        const std::int64_t span = static_cast<std::int64_t>(upper_) - lower_;
        // With bounds 0 and 1000, 995 steps to 1005 and wraps to 5, while 990 lands on 1000 and
        // stays there.
        position_ = next > upper_ && span > 0 ? static_cast<std::int32_t>((next - lower_) % span + lower_)
                                              : static_cast<std::int32_t>(std::min<std::int64_t>(next, upper_));
    } else {
        const std::int64_t next = static_cast<std::int64_t>(position_) + update.delta;
        position_ = static_cast<std::int32_t>(std::clamp<std::int64_t>(next, lower_, upper_));
    }
    // A move backwards passes even within one pixel, so a bar that starts over is noticed.
    if (position_ == shown_ || (position_ > shown_ && Pixel(position_) == Pixel(shown_))) return std::nullopt;
    // The unsigned difference stays right when the clock wraps between the two times.
    if (told_ && now - *told_ < kRepaintInterval) return std::nullopt;
    told_ = now;
    shown_ = position_;
    return position_;
}

std::optional<std::int32_t> ProgressBarModel::TakePending() {
    if (position_ == shown_) return std::nullopt;
    shown_ = position_;
    return position_;
}
