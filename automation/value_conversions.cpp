/*
 * Converts between the texts automation clients use and the chart model's values, and words the
 * error for a refused text. The same unit tables drive the parsing and the "takes" texts, so a
 * word added to a table shows up in both. Failure is told by -1, false or an empty text, and a
 * failed parse leaves the caller's variables alone.
 */
#include "automation/value_conversions.h"

#include <charconv>
#include <cmath>

namespace tv::automation {
namespace {

struct UnitWord {
    const char* word;  // with its leading blank
    std::int32_t unit;
};

// The leading blank is part of the match: "5 MIN" splits, "5MIN" does not. No word is the tail of
// another, so the order affects just the wording of the errors.
constexpr UnitWord kTimeWords[] = {{" MIN", TIME_UNIT::MIN}, {" SEC", TIME_UNIT::SEC}, {" HR", TIME_UNIT::HR}};
constexpr UnitWord kRunWords[] = {{" MIN", RUN_TIME::MIN}, {" HR", RUN_TIME::HR}, {" DAY", RUN_TIME::DAY}};

// The first word that ends the text (blanks at its end removed); false when none does.
bool SplitUnit(CString text, std::span<const UnitWord> words, CString& value, std::int32_t& unit) {
    text.TrimRight();
    for (const UnitWord& w : words) {
        const CString word(w.word);
        if (text.GetLength() < word.GetLength()) continue;
        if (text.Right(word.GetLength()).CompareNoCase(word) != 0) continue;
        // One blank goes with the word, so "A + 2 min" gives "A + 2". A text of " MIN" alone
        // succeeds with an empty value.
        value = text.Left(text.GetLength() - word.GetLength());
        unit = w.unit;
        return true;
    }
    return false;
}

}  // namespace

// A name's position is its code for UnitName and FindUnitName: "HR" is 2 here and 1 in the
// scoreboard's list, so reordering a list changes what the codes mean.
const char* const kReportUnitNames[4] = {"SEC", "MIN", "HR", "DAY"};
const char* const kScoreboardUnitNames[3] = {"MIN", "HR", "DAY"};

namespace {

// Stores value and unit of a TIME_UNIT or RUN_TIME when a word ends the text.
template <class Time>
int ReadUnitText(const CString& text, std::span<const UnitWord> words, Time& time) {
    // Locals take the result first, so time changes only when both parts are known.
    CString value;
    std::int32_t unit = 0;
    if (!SplitUnit(text, words, value, unit)) return -1;
    time.value = value;
    time.unit = unit;
    return 0;
}

}  // namespace

int TextToTimeUnit(const CString& text, TIME_UNIT& time) { return ReadUnitText(text, kTimeWords, time); }

int TextToRunTime(const CString& text, RUN_TIME& run) { return ReadUnitText(text, kRunWords, run); }

CString NumberText(double value, int significantDigits) {
    if (!std::isfinite(value)) return CString();
    if (value == 0) return CString("0");  // also for -0
    // The general format picks plain or exponent form by size: at 7 digits 1234567 stays as it is,
    // while 12345678 becomes "1.234568e+07" and then gets its capital E.
    char buffer[64];
    // to_chars never consults the locale.
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, significantDigits);
    if (error != std::errc()) return CString();
    CString text(buffer, static_cast<int>(end - buffer));
    text.Replace('e', 'E');
    return text;
}

CString IntegerText(std::int64_t value) {
    // The longest value, the lowest 64-bit one, takes 20 characters with its sign.
    char buffer[32];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return error == std::errc() ? CString(buffer, static_cast<int>(end - buffer)) : CString();
}

CString UnitName(std::span<const char* const> names, std::int32_t code) {
    if (code < 0 || static_cast<std::size_t>(code) >= names.size()) return CString();
    return CString(names[static_cast<std::size_t>(code)]);
}

std::int32_t FindUnitName(std::span<const char* const> names, const CString& text) {
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (text.CompareNoCase(names[i]) == 0) return static_cast<std::int32_t>(i);
    }
    return -1;
}

// Not a strict inverse of TextToAttachMethod: a code of 5 reads as "CREATOR", which is stored back
// as 0.
CString AttachMethodText(std::int32_t attachTo) { return attachTo == 1 ? "ANY" : "CREATOR"; }

bool TextToAttachMethod(const CString& text, std::int32_t& attachTo) {
    if (text.CompareNoCase("ANY") == 0) {
        attachTo = 1;
        return true;
    }
    if (text.CompareNoCase("CREATOR") == 0) {
        attachTo = 0;
        return true;
    }
    return false;
}

namespace {

// "\"A\", \"B\" or \"C\"".
template <class Word>
CString OneOf(std::span<const Word> words, const char* (*text)(const Word&)) {
    CString list;
    for (std::size_t i = 0; i < words.size(); ++i) {
        // With two words the second is already the last, so no comma appears: "ANY" or "CREATOR".
        if (i > 0) list += i + 1 == words.size() ? " or " : ", ";
        list += CString("\"") + text(words[i]) + "\"";
    }
    return list;
}

const char* WordOf(const UnitWord& w) { return w.word; }
const char* NameOf(const char* const& name) { return name; }

constexpr const char* kAttachMethods[] = {"ANY", "CREATOR"};

}  // namespace

// The template argument is spelled out because it cannot be deduced from an array passed for a
// span.
CString TimeUnitTakes() { return "a value followed by " + OneOf<UnitWord>(kTimeWords, &WordOf); }

CString RunTimeTakes() { return "a value followed by " + OneOf<UnitWord>(kRunWords, &WordOf); }

CString NamesTakes(std::span<const char* const> names) { return OneOf<const char*>(names, &NameOf); }

CString AttachMethodTakes() { return NamesTakes(kAttachMethods); }

// The text promises that the old value stays, so call it only where the member was left unchanged.
CString RefusedValueText(const char* member, const CString& takes, const CString& value) {
    return CString(member) + " takes " + takes + ", not \"" + value + "\"; it keeps the value it had.";
}

}  // namespace tv::automation
