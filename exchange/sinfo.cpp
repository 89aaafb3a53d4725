/*
 * Turns the column texts of exchange records into numbers, codes and names, and back. WordOf and
 * CodeOf are linear searches over the same word lists, so the first entry wins in either
 * direction. EndName reads a symbol's name from the chart the line lies in.
 */
#include "exchange/sinfo.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

#include "chart/conn_symbols.h"
#include "chart/symbol_lookup.h"

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A decimal number with a point: sign, digits, point, digits (at least one digit in all), and an
// optional exponent. Nothing before or after it.
bool IsDecimalWithPoint(const char* text) {
    const char* p = text;
    if (*p == '+' || *p == '-') ++p;
    int digits = 0;
    while (IsDigit(*p)) ++p, ++digits;
    if (*p != '.') return false;
    ++p;
    while (IsDigit(*p)) ++p, ++digits;
    if (digits == 0) return false;
    if (*p == 'e' || *p == 'E') {
        ++p;
        if (*p == '+' || *p == '-') ++p;
        if (!IsDigit(*p)) return false;
        while (IsDigit(*p)) ++p;
    }
    return *p == '\0';
}

}  // namespace

void NormalizeIntegerText(CString& text) {
    const char* begin = text.c_str();
    // Text without a point stays as it is, so "10" and "1e3" are left alone.
    if (!IsDecimalWithPoint(begin)) return;
    if (*begin == '+') ++begin;  // from_chars takes no plus sign
    double value = 0;
    const char* end = begin + std::char_traits<char>::length(begin);
    if (std::from_chars(begin, end, value).ec != std::errc()) return;  // out of range for a double
    const double whole = std::trunc(value);
    // The range is tested before the cast, since casting a double that int cannot hold is
    // undefined. Testing the truncated value lets "2147483647.9" through as 2147483647; "-0.5"
    // becomes "0".
    if (whole < static_cast<double>(std::numeric_limits<std::int32_t>::min()) ||
        whole > static_cast<double>(std::numeric_limits<std::int32_t>::max())) {
        return;
    }
    text.Format("%d", static_cast<int>(whole));
}

namespace tv::exchange {

CString WordOf(std::int32_t code, EnumWords words) {
    for (const EnumWord& word : words) {
        if (word.code == code) return word.text;
    }
    return CString();
}

std::int32_t CodeOf(const CString& text, EnumWords words, std::int32_t otherwise) {
    for (const EnumWord& word : words) {
        if (text.CompareNoCase(word.text) == 0) return word.code;
    }
    return otherwise;
}

CString EndName(const CONN& line, std::int32_t endId) {
    // The free-end code is ruled out before the id is cast to unsigned for the look-up.
    if (endId == NOT_CONNECTED) return CString();
    const SYMBOL* symbol = FindSymbolInChart(line.GetChart(), static_cast<std::uint32_t>(endId));
    return symbol ? symbol->name : CString();
}

}  // namespace tv::exchange
