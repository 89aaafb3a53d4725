// What the progress dialog's bar shows, kept beside the bar so that the bar is told only what a
// person can see: under Wine every position the bar is given is painted at once, and the work
// steps thousands of times (once per object and per metafile record), far below one pixel each.
#pragma once

#include <cstdint>
#include <optional>

#include "host/progress_plan.h"

class ProgressBarModel {
public:
    // A person follows a bar ten times a second; a paint costs milliseconds under Wine.
    static constexpr std::uint32_t kRepaintInterval = 100;

    // A bar from lower to upper, `pixels` wide (at least one is assumed), at lower.
    ProgressBarModel(std::int32_t lower, std::int32_t upper, std::int32_t pixels);

    // Follows one step as the bar itself would (a delta stops at the ends, a step past the plan
    // moves by the step size and starts over from lower beyond upper). The position to give the
    // bar when the person would see a difference: the filled part changes by a pixel or starts
    // over, and the bar was last told at least the repaint interval before `now` (milliseconds,
    // any clock that wraps at 32 bits); else none.
    std::optional<std::int32_t> Follow(const ProgressUpdate& update, std::uint32_t now);
    // The position the bar has not been given yet, for whoever asks the bar where it stands.
    std::optional<std::int32_t> TakePending();

    std::int32_t Position() const { return position_; }
    std::int32_t Shown() const { return shown_; }

private:
    std::int32_t Pixel(std::int32_t position) const;

    std::int32_t lower_, upper_, pixels_;
    std::int32_t position_, shown_;
    std::optional<std::uint32_t> told_;
};
