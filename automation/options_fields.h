// The properties and methods of the Options object over a chart's GENERAL_OPTIONS.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "chart/general_options.h"
#include "platform/cstring.h"

namespace tv::automation {

enum class OptionKind {
    kRunTime,        // BSTR: a RUN_TIME as its text in hours; put reads a value and a unit word
    kFlag,           // long: an int as it is
    kReportUnit,     // BSTR: the model time unit by name ("SEC", "MIN", "HR", "DAY")
    kScoreboardUnit, // BSTR: the scoreboard unit by name ("MIN", "HR", "DAY")
};

struct OptionField {
    const char* member;
    OptionKind kind;
    RUN_TIME* (*runTime)(GENERAL_OPTIONS& options);
    std::int32_t* (*number)(GENERAL_OPTIONS& options);
};

std::span<const OptionField> OptionFields();
const OptionField* FindOptionField(std::string_view member);

// Text for the BSTR kinds, number for kFlag.
struct OptionValue {
    CString text;
    std::int32_t number = 0;
};

OptionValue ReadOption(GENERAL_OPTIONS& options, const OptionField& field);
// False when a text cannot be read (no unit word, no unit name): the option keeps its value.
// A value that differs from the option's marks the options modified.
bool WriteOption(GENERAL_OPTIONS& options, const OptionField& field, const OptionValue& value);
// The client's error for a value WriteOption refused: the member, the value and what it takes.
CString RefusalText(const OptionField& field, const OptionValue& value);

// The Add methods: a user-defined attribute or a variable at the end of its list, unchecked
// (empty, repeated or reserved names are taken as they are), the options marked modified.
// type 0 integer, 1 real.
void AddAttribute(GENERAL_OPTIONS& options, const CString& name, std::int32_t type);
void AddVariable(GENERAL_OPTIONS& options, const CString& name, std::int32_t type, const CString& initialValue);

}  // namespace tv::automation
