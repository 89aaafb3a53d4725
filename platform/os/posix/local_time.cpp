#include <ctime>

#include "platform/os/system.h"

namespace tv {

bool LocalTime(std::int64_t seconds, std::tm& out) {
    out = std::tm{};
    // The range the Windows C library accepts, so both builds refuse the same times.
    if (seconds < 0 || seconds > 32535215999LL) return false;
    const std::time_t t = static_cast<std::time_t>(seconds);
    if (!localtime_r(&t, &out)) {
        out = std::tm{};
        return false;
    }
    return true;
}

}  // namespace tv
