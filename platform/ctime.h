// CTime: a point in time as whole seconds since 1970-01-01 00:00 UTC (64-bit), the value type of
// file times and backup dates; Format breaks it down in local time with strftime rules.
#pragma once

#include <cstdint>

#include "platform/cstring.h"

class CTime {
public:
    CTime() = default;
    explicit CTime(std::int64_t seconds) : t_(seconds) {}

    // The injectable clock (tv::Now).
    static CTime GetCurrentTime();

    std::int64_t GetTime() const { return t_; }
    CString Format(const char* format) const;

    friend bool operator==(CTime a, CTime b) { return a.t_ == b.t_; }
    friend bool operator!=(CTime a, CTime b) { return a.t_ != b.t_; }
    friend bool operator<(CTime a, CTime b) { return a.t_ < b.t_; }
    friend bool operator>(CTime a, CTime b) { return a.t_ > b.t_; }
    friend bool operator<=(CTime a, CTime b) { return a.t_ <= b.t_; }
    friend bool operator>=(CTime a, CTime b) { return a.t_ >= b.t_; }

private:
    std::int64_t t_ = 0;
};
