// SInfo: the base of the exchange records. A record holds the data of one chart object as the
// values of its table's columns (texts, and ints for the yes/no and number columns), with one
// flag per section of the table choosing which columns take part. It is built either from a
// chart object and the export settings, or from a row read from the file (no chart object,
// every flag set); UpdateSymbol writes the flagged sections back into the chart object.
//
// Each kind also has, not virtual, Matches (does this loaded record belong to my object?) and
// CopyValues (take the flagged sections from a loaded record), used by the storage's look-up.
#pragma once

#include <cstdint>
#include <span>

#include "exchange/sinfo_exception.h"
#include "platform/cstring.h"

class CONN;

class SInfo {
public:
    virtual ~SInfo() = default;
    // Non-zero when at least one section flag is set; a record without one is neither written
    // nor looked up.
    virtual int HasData() const = 0;
    // Writes the flagged sections into the chart object; throws a TSInfoException (by pointer)
    // naming the kind when the record has no chart object.
    virtual void UpdateSymbol() = 0;
};

// Rewrites a number written with a decimal point ("10.0", "-3.9") as the whole number toward
// zero ("10", "-3"). Any other text, and a number beyond the 32-bit integer range, stays.
void NormalizeIntegerText(CString& text);

namespace tv::exchange {

// One fixed word of an enumeration column and the code it stands for.
struct EnumWord {
    const char* text;
    std::int32_t code;
};
using EnumWords = std::span<const EnumWord>;

// The word of a code; the empty text for a code the list does not hold.
CString WordOf(std::int32_t code, EnumWords words);
// The code of a word, compared without regard to case; `otherwise` when no word matches.
std::int32_t CodeOf(const CString& text, EnumWords words, std::int32_t otherwise);

// The time units of TIME_UNIT values: "sec", "min", "hr".
inline constexpr EnumWord kTimeUnitWords[] = {{"sec", 0}, {"min", 1}, {"hr", 2}};
// The half-day words of clock times: morning 0, afternoon 1.
inline constexpr const char* kMorningText = "AM";
inline constexpr const char* kAfternoonText = "PM";
inline constexpr EnumWord kHalfDayWords[] = {{"AM", 0}, {"PM", 1}};
// The weekday words of schedules and daily patterns, Monday 0 to Sunday 6.
inline constexpr EnumWord kDayWords[] = {{"mon", 0}, {"tue", 1}, {"wed", 2}, {"thu", 3},
                                         {"fri", 4}, {"sat", 5}, {"sun", 6}};

// The words of the other enumeration columns.
inline constexpr EnumWord kRunUnitWords[] = {{"min", 0}, {"hr", 1}, {"day", 2}};
inline constexpr EnumWord kReportUnitWords[] = {{"seconds", 0}, {"minutes", 1}, {"hours", 2}, {"days", 3}};
inline constexpr EnumWord kBatchingWords[] = {{"None", 0}, {"Batch", 1}, {"Unbatch", 2}, {"Rebatch", 3}};
inline constexpr EnumWord kStatisticsWords[] = {{"NONE", 0}, {"BASIC", 1}, {"DETAILED", 2}, {"MAX", -1}};
inline constexpr EnumWord kAvailTypeWords[] = {{"percent", 0}, {"time", 1}};
inline constexpr EnumWord kQueueOrderWords[] = {{"None", 0}, {"FIFO", 1}, {"LIFO", 2}};
inline constexpr EnumWord kBeforeAfterWords[] = {{"After", 0}, {"Before", 1}};
inline constexpr EnumWord kWhoseEntityWords[] = {{"MyOwn", 0}, {"Any", 1}};

// The name of the symbol at a line's end; the empty text for a free end or one whose symbol
// the chart lacks.
CString EndName(const CONN& line, std::int32_t endId);

// Throws the kind's TSInfoException when a record has no chart object.
template <class T>
T* Require(T* object, const char* missingText) {
    if (!object) throw new TSInfoException(missingText);
    return object;
}

}  // namespace tv::exchange
