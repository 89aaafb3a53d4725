// A clock that reads a time the test keeps and moves, installed for the clock's lifetime.
#pragma once

#include <cstdint>

#include "platform/os/system.h"

class FollowingClock : public tv::Clock {
public:
    explicit FollowingClock(const std::int64_t& now) : now_(now), installed_(*this) {}
    std::int64_t Now() override { return now_; }

private:
    const std::int64_t& now_;
    tv::ScopedSeam<tv::Clock> installed_;
};
