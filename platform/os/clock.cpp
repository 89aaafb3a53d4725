#include <ctime>
#include <utility>

#include "platform/ctime.h"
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
