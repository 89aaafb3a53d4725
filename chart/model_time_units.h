// A duration (TIME_UNIT) as arithmetic in a model time unit, which the chart's options hold: free
// functions beside the chart, since the time values themselves are the foundation's.
#pragma once

#include <cstddef>
#include <cstdint>

#include "foundation/time_values.h"

// The value followed by the suffixes that turn it into the given model time unit
// (GENERAL_OPTIONS::ModelUnit; an unknown one counts as minutes); empty for an empty value.
CString InModelUnit(TIME_UNIT& time, std::int32_t modelUnit);
// The same in the active chart's model time unit, minutes without an active chart.
CString InModelUnit(TIME_UNIT& time);
// The suffix of the active chart's model time unit alone.
CString ActiveModelUnitSuffix(TIME_UNIT& time);

// InModelUnit's text in place when it is short: the translation writes one into the logic of
// every activity and routing, and two heap strings for each made a good part of that cost.
// The text lives as long as the object (a temporary: to the end of the statement).
class ModelUnitText {
public:
    // In the active chart's model time unit.
    explicit ModelUnitText(TIME_UNIT& time);
    ModelUnitText(TIME_UNIT& time, std::int32_t modelUnit);
    ModelUnitText(const ModelUnitText&) = delete;
    ModelUnitText& operator=(const ModelUnitText&) = delete;

    operator const char*() const { return text_; }
    // The characters made, the nul that ends them at text[Length()] (a nul within a value is
    // counted as one of them).
    std::size_t Length() const { return length_; }

private:
    void Fill(TIME_UNIT& time, std::int32_t modelUnit);
    [[gnu::noinline]] void FillLonger(TIME_UNIT& time, const char* suffix);

    char room_[40];
    CString longer_;
    const char* text_;
    std::size_t length_ = 0;
};
