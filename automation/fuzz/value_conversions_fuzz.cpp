// Fuzz target for the texts automation clients send: a time or run length either reads, with the
// unit word gone and the value text kept exactly, or is refused with nothing changed; unit names
// and attach methods read back what they write; and a number's text is free of the locale and
// reads back to a number that prints the same.
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "automation/value_conversions.h"

namespace {

using namespace tv::automation;

void Check(bool ok) {
    if (!ok) std::abort();
}

template <class T>
void CheckUnitRead(const CString& text, int (*read)(const CString&, T&)) {
    T value(CString("unchanged"), 7);
    int result = read(text, value);
    if (result != 0) {
        Check(result == -1 && value.value == "unchanged" && value.unit == 7);
        return;
    }
    CString trimmed = text;
    trimmed.TrimRight();
    Check(trimmed.Left(value.value.GetLength()) == value.value);
    Check(trimmed.GetLength() > value.value.GetLength() && trimmed[value.value.GetLength()] == ' ');
    Check(value.unit >= 0 && value.unit <= 2);
}

void CheckNumber(double number) {
    CString text = NumberText(number);
    if (!std::isfinite(number)) {
        Check(text.IsEmpty());
        return;
    }
    Check(!text.IsEmpty() && text.Find(',') < 0);
    double back = 0;
    auto [end, error] = std::from_chars(text.c_str(), text.c_str() + text.GetLength(), back);
    Check(end == text.c_str() + text.GetLength());
    // Fifteen digits of the largest doubles round up past the largest double.
    if (error == std::errc::result_out_of_range && std::fabs(number) > 1.79e308) return;
    Check(error == std::errc());
    Check(NumberText(back) == text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CString text(reinterpret_cast<const char*>(data), static_cast<int>(size));
    CheckUnitRead<TIME_UNIT>(text, &TextToTimeUnit);
    CheckUnitRead<RUN_TIME>(text, &TextToRunTime);

    std::int32_t code = FindUnitName(kReportUnitNames, text);
    Check(code < 0 || UnitName(kReportUnitNames, code).CompareNoCase(text) == 0);
    std::int32_t attach = 5;
    if (TextToAttachMethod(text, attach)) Check(AttachMethodText(attach).CompareNoCase(text) == 0);
    else Check(attach == 5);

    if (size >= sizeof(double)) {
        double number = 0;
        std::memcpy(&number, data, sizeof number);
        CheckNumber(number);
        std::int64_t whole = 0;
        std::memcpy(&whole, data, sizeof whole);
        Check(CString(std::to_string(whole).c_str()) == IntegerText(whole));
    }
    return 0;
}
