#include "chart/daily_item.h"

#include <cstdint>

CString DAILY_ITEM::ToString() const { return from.ToString() + " - " + to.ToString() + ", " + quantity; }

DAILY_ITEM* DAILY_ITEM::Clone() const {
    auto* next = new DAILY_ITEM(*this);
    next->from = to;
    const std::int64_t end = 2 * static_cast<std::int64_t>(to.ReadMinutes()) - from.ReadMinutes();
    // SetMinutes caps past the end of the day; an interval running backwards ends there too.
    next->to.SetMinutes(end < 0 || end > 1439 ? 1439u : static_cast<std::uint32_t>(end));
    return next;
}
