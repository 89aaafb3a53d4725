#include <ctime>
#include <utility>

#include "platform/os/system.h"

namespace tv {

namespace {
class SystemClock : public Clock {
public:
    std::int64_t Now() override { return static_cast<std::int64_t>(std::time(nullptr)); }
};
}  // namespace

template <>
Clock& SeamDefault<Clock>() {
    static SystemClock clock;
    return clock;
}

std::int64_t Now() { return Seam<Clock>::Get().Now(); }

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
