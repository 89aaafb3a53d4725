/*
 * Turns typed times into minutes and back, and builds the factor texts for units. Clock text is
 * read by LeadingInteger, summed in 64 bits and clamped to 32, and SetMinutes writes the normal
 * form; GetMinutes joins the two, returning the total as read while storing a time within the day.
 * Units index small text tables, so they are brought into range before the lookup.
 */
#include "foundation/time_values.h"

#include <cstdint>
#include <limits>

#include "platform/services/app_services.h"

namespace {

bool IsValidTimeUnit(std::int32_t unit) { return unit >= TIME_UNIT::SEC && unit <= TIME_UNIT::HR; }

// atoi's reading (blanks, sign, digits), saturated instead of overflowing.
std::int64_t LeadingInteger(const char* s) {
    while (*s == ' ' || (*s >= '\t' && *s <= '\r')) ++s;
    bool negative = false;
    if (*s == '+' || *s == '-') negative = (*s++ == '-');
    std::int64_t n = 0;
    for (; *s >= '0' && *s <= '9'; ++s) {
        // Digits stop counting once n reaches the 32-bit maximum. The last accepted digit can at
        // most make 21474836469, which fits 64 bits and is cut down after the loop.
        if (n < std::numeric_limits<std::int32_t>::max()) n = n * 10 + (*s - '0');
    }
    if (n > std::numeric_limits<std::int32_t>::max()) n = std::numeric_limits<std::int32_t>::max();
    return negative ? -n : n;
}

}  // namespace

const char* MinutesSuffixOf(std::int32_t validUnit) {
    static const char* const kSuffix[] = {"/60", "", "*60"};
    return kSuffix[IsValidTimeUnit(validUnit) ? validUnit : TIME_UNIT::MIN];
}

void TIME_UNIT::ValidateUnit() {
    if (!IsValidTimeUnit(unit)) unit = MIN;
}

CString TIME_UNIT::GetFactor() {
    static const char* const kFactor[] = {"1/60", "1", "60"};
    ValidateUnit();
    return kFactor[unit];
}

CString RUN_TIME::ToString() {
    static const char* const kHoursSuffix[] = {"/60", "", "*24"};
    if (unit < MIN || unit > DAY) {
        unit = HR;
        tv::Services().AppMessageBox("TIME_UNIT::Unit value out of range; replacing with HR", tv::mb::kOk | tv::mb::kIconStop,
                                     "Warning");
    }
    if (value.IsEmpty()) return CString();
    return value + kHoursSuffix[unit];
}

void TIME_AMPM::SetMinutes(std::uint32_t minutes) {
    if (minutes > 1439) minutes = 1439;
    // 750 minutes give hour 12 % 12 = 0, shown as 12, then minute 30 and 750 / 720 = 1 for the
    // afternoon: "12:30" pm.
    std::uint32_t hour = (minutes / 60) % 12;
    if (hour == 0) hour = 12;
    text.Format("%2lu:%02lu", static_cast<unsigned long>(hour), static_cast<unsigned long>(minutes % 60));
    afternoon = static_cast<std::int32_t>(minutes / 720);
}

std::int32_t TIME_AMPM::ReadMinutes() const {
    std::int64_t total = afternoon == 1 ? 720 : 0;
    std::int64_t hour = LeadingInteger(text);
    // Hour 12 counts as 0: "12:30" is 30 in the morning and 720 + 30 = 750 in the afternoon.
    if (hour == 12) hour = 0;
    const int colon = text.Find(':');
    // Without a colon the text is hours alone. Minutes above 59 are simply added: "1:90" in the
    // morning gives 60 + 90 = 150.
    const std::int64_t minutes = colon < 0 ? 0 : LeadingInteger(text.c_str() + colon + 1);
    total += hour * 60 + minutes;
    if (total > std::numeric_limits<std::int32_t>::max()) total = std::numeric_limits<std::int32_t>::max();
    if (total < std::numeric_limits<std::int32_t>::min()) total = std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(total);
}

std::int32_t TIME_AMPM::GetMinutes() {
    const std::int32_t total = ReadMinutes();
    // A negative total is stored as the latest time, as the unsigned cap gives.
    SetMinutes(total < 0 ? 1439u : static_cast<std::uint32_t>(total));
    return total;
}

CString TIME_AMPM::ToString() const { return text + (afternoon ? "pm" : "am"); }
