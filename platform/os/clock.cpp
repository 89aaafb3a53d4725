#include <ctime>
#include <utility>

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

std::string FormatLocalTime(std::int64_t seconds, const char* format) {
    std::tm parts{};
    if (!format || !*format || !LocalTime(seconds, parts)) return std::string();
    // strftime gives 0 both for overflow and for an empty result; grow a few times, then give up.
    for (std::size_t size = 128; size <= 8192; size *= 4) {
        std::string out(size, '\0');
        const std::size_t n = std::strftime(out.data(), size, format, &parts);
        out.resize(n);
        if (n > 0) return out;
    }
    return std::string();
}

}  // namespace tv
