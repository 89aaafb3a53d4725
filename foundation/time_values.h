// Times the user types on the property pages: a duration with its unit (TIME_UNIT), a run
// length (RUN_TIME) and a 12-hour clock time (TIME_AMPM). All conversions are textual; nothing
// here evaluates the value text.
#pragma once

#include <cstdint>

#include "platform/cstring.h"

// A duration as typed, in seconds, minutes or hours.
class TIME_UNIT {
public:
    enum Unit : std::int32_t { SEC = 0, MIN = 1, HR = 2 };

    TIME_UNIT() : value("1"), unit(MIN) {}
    TIME_UNIT(const CString& valueText, std::int32_t unitCode) : value(valueText), unit(unitCode) {}

    // An out-of-range unit becomes MIN, silently and in the object.
    void ValidateUnit();
    // The unit's length in minutes as text: "1/60", "1" or "60".
    CString GetFactor();

    // The value in a model's time unit needs the chart's options: InModelUnit
    // (chart/model_time_units.h).

    CString value;
    std::int32_t unit;
};

// The suffix turning a TIME_UNIT value of this unit into minutes ("/60", "", "*60"); the unit
// must be valid.
const char* MinutesSuffixOf(std::int32_t validUnit);

// A run length as typed, in minutes, hours or days.
class RUN_TIME {
public:
    enum Unit : std::int32_t { MIN = 0, HR = 1, DAY = 2 };

    RUN_TIME() : value("40"), unit(HR) {}
    RUN_TIME(const CString& valueText, std::int32_t unitCode) : value(valueText), unit(unitCode) {}

    // The run length in hours; an out-of-range unit becomes HR after a warning box.
    CString ToString();

    CString value;
    std::int32_t unit;
};

// A clock time "h:mm" of a 12-hour clock with a morning/afternoon flag.
class TIME_AMPM {
public:
    TIME_AMPM(const CString& clockText, std::int32_t afternoonFlag) : text(clockText), afternoon(afternoonFlag) {}

    // Rewrites text and flag from minutes since midnight (capped at 1439).
    void SetMinutes(std::uint32_t minutes);
    // Minutes since midnight read from the text; rewrites the text in normal form.
    std::int32_t GetMinutes();
    // The same reading without rewriting the text.
    std::int32_t ReadMinutes() const;

    // text followed by "pm" or "am".
    CString ToString() const;

    // Compare by minutes; both operands are normalised.
    bool operator==(TIME_AMPM& other) { return GetMinutes() == other.GetMinutes(); }
    bool operator<(TIME_AMPM& other) { return GetMinutes() < other.GetMinutes(); }

    CString text;
    std::int32_t afternoon;
};
