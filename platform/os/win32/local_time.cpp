/*
 * Turns a count of seconds into local calendar fields; a refused or failed conversion leaves them
 * all zero.
 */
#include <ctime>

#include "platform/os/system.h"

namespace tv {

bool LocalTime(std::int64_t seconds, std::tm& out) {
    out = std::tm{};
    if (seconds < 0 || seconds > 32535215999LL) return false;
    const __time64_t t = seconds;
    if (_localtime64_s(&out, &t) != 0) {
        out = std::tm{};
        return false;
    }
    return true;
}

}  // namespace tv
