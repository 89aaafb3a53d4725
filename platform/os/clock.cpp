#include <ctime>
#include <utility>

#include "platform/ctime.h"
#include "platform/os/system.h"

namespace tv {

namespace {
std::function<std::int64_t()>& TestClock() {
    static std::function<std::int64_t()> clock;
    return clock;
}
}  // namespace

std::int64_t Now() {
    if (TestClock()) return TestClock()();
    return static_cast<std::int64_t>(std::time(nullptr));
}

void SetClockForTests(std::function<std::int64_t()> clock) { TestClock() = std::move(clock); }

CString FormatLocalTime(std::int64_t seconds, const char* format) {
    std::tm parts{};
    if (!format || !*format || !LocalTime(seconds, parts)) return CString();
    // strftime gives 0 both for overflow and for an empty result; grow a few times, then give up.
    for (std::size_t size = 128; size <= 8192; size *= 4) {
        CString out;
        char* buffer = out.GetBuffer(static_cast<int>(size));
        const std::size_t n = std::strftime(buffer, size, format, &parts);
        out.ReleaseBuffer(static_cast<int>(n));
        if (n > 0) return out;
    }
    return CString();
}

}  // namespace tv

CTime CTime::GetCurrentTime() { return CTime(tv::Now()); }

CString CTime::Format(const char* format) const { return tv::FormatLocalTime(t_, format); }
