// What automation clients send and read as text, against the chart model's values: time and run
// lengths with their unit words, numbers in the invariant format, and the unit names and attach
// methods that the items and options spell out.
#pragma once

#include <cstdint>
#include <span>

#include "foundation/time_values.h"
#include "platform/cstring.h"

namespace tv::automation {

// A time as a client writes it: a value followed by " MIN", " SEC" or " HR" (any case; blanks at
// the end do not count). 0 with the value (everything before the unit, untouched: it may be an
// expression) and the unit stored; -1 with nothing changed.
int TextToTimeUnit(const CString& text, TIME_UNIT& time);
// The same for a run length with " MIN", " HR" or " DAY".
int TextToRunTime(const CString& text, RUN_TIME& run);

// A number as its decimal text with '.' as the separator, whatever the locale: up to 15
// significant digits for a double, 7 for a single, an exponent as "E+20". NaN and infinities
// give an empty text.
CString NumberText(double value, int significantDigits = 15);
CString IntegerText(std::int64_t value);

// The name of a unit code, or an empty text for a code outside the names.
CString UnitName(std::span<const char* const> names, std::int32_t code);
// The code of the first name equal to the text without regard to case, or -1.
std::int32_t FindUnitName(std::span<const char* const> names, const CString& text);

// The options' unit names: the model's time unit and the scoreboard's.
extern const char* const kReportUnitNames[4];
extern const char* const kScoreboardUnitNames[3];

// An attach routing's attachTo as "ANY" (1) or "CREATOR" (anything else), and back; a text that is
// neither (without regard to case) is refused.
CString AttachMethodText(std::int32_t attachTo);
bool TextToAttachMethod(const CString& text, std::int32_t& attachTo);

// What a put takes, for the error a refused value gives: the unit words of a time or a run
// length ("a value followed by \" MIN\", \" SEC\" or \" HR\""), a list of names, the attach methods.
CString TimeUnitTakes();
CString RunTimeTakes();
CString NamesTakes(std::span<const char* const> names);
CString AttachMethodTakes();
// The client's error for a refused value: the member, what it takes and the value, and that the
// member keeps the value it had.
CString RefusedValueText(const char* member, const CString& takes, const CString& value);

}  // namespace tv::automation
