#include "session/window_locations.h"

#include <climits>
#include <cstdlib>

int ParseNextInt(const char*& cursor) {
    while (*cursor && !(*cursor >= '0' && *cursor <= '9') && *cursor != '-') ++cursor;
    // A number beyond int is held at the nearest end instead of overflowing.
    const long long read = std::strtoll(cursor, nullptr, 10);
    const int value = read > INT_MAX ? INT_MAX : read < INT_MIN ? INT_MIN : static_cast<int>(read);
    while (*cursor && *cursor != ',') ++cursor;
    if (*cursor == ',') ++cursor;
    return value;
}
