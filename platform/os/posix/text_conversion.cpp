/*
 * Converts between UTF-16 and 8-bit text with no call to a system converter. The two public
 * conversions branch on the code page: UTF-8 goes through ToUtf8 and FromUtf8, and any other
 * number is handled as 1252 through kHighRow, which both directions read. A character without a
 * form either becomes a substitute or, for checked UTF-8, ends the conversion with no result.
 * Nothing is kept between calls.
 */
#include "platform/os/text_conversion_system.h"

namespace tv::detail {
namespace {

// Code page 1252 at 0x80-0x9F; 0 marks the five unassigned bytes, which Windows reads as the C1
// controls of their value.
constexpr char16_t kHighRow[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                   0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                   0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                   0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

bool IsHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// The 1252 byte of a character, or 0 when it has none. The stand-in has no look-alikes.
char To1252(char16_t unit) {
    // Outside 0x80-0x9F a 1252 byte equals its character's number, so only that row needs the
    // table.
    if (unit < 0x80 || (unit >= 0xA0 && unit <= 0xFF)) return static_cast<char>(unit);
    for (int i = 0; i < 32; ++i) {
        // The index is the byte's offset in the row: U+20AC at 0 gives 0x80, U+0178 at 31 gives
        // 0x9F.
        if (kHighRow[i] != 0 && kHighRow[i] == unit) return static_cast<char>(0x80 + i);
    }
    return 0;
}

std::string To1252(std::u16string_view text, bool& usedDefault) {
    std::string result;
    result.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A surrogate pair is one character the code page cannot hold.
        if (IsHighSurrogate(text[i]) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) ++i;
        // After a pair, i stands on the low half, which has no 1252 byte, so the whole pair yields
        // a single '?'.
        const char byte = To1252(text[i]);
        // A NUL character also converts to byte 0. Testing the source unit keeps it as a real NUL
        // instead of counting it as unconvertible.
        if (byte == 0 && text[i] != 0) {
            usedDefault = true;
            result.push_back('?');
        } else {
            result.push_back(byte);
        }
    }
    return result;
}

// Expects a value up to 0x10FFFF that is no surrogate; ToUtf8 sees to both. The lead byte takes
// the top bits and each following byte six more: U+20AC becomes E2 82 AC.
void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

// UTF-8 as Windows writes it: a lone surrogate is U+FFFD, or a failure with the invalid-character check.
std::optional<std::string> ToUtf8(std::u16string_view text, bool checked) {
    std::string result;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (IsHighSurrogate(text[i]) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
            // Each half carries ten bits above 0x10000: D83D DE00 gives 0x10000 + 0xF400 + 0x200 =
            // U+1F600.
            c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (IsHighSurrogate(text[i]) || IsLowSurrogate(text[i])) {
            if (checked) return std::nullopt;
            c = 0xFFFD;
        }
        AppendUtf8(result, c);
    }
    return result;
}

std::u16string FromUtf8(std::string_view text) {
    std::u16string result;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The lead's top bits tell the sequence length; 0 marks a byte that cannot start one, such
        // as a continuation byte.
        const std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
        char32_t c = length == 1 ? lead : length == 2 ? (lead & 0x1F) : length == 3 ? (lead & 0x0F) : (lead & 0x07);
        // The length is checked against the end before the loop, so a sequence cut short is never
        // read past the text.
        bool valid = length != 0 && i + length <= text.size();
        for (std::size_t k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            valid = (next & 0xC0) == 0x80;
            c = (c << 6) | (next & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are not characters.
        constexpr char32_t kLeast[5] = {0, 0, 0x80, 0x800, 0x10000};
        // C0 80 decodes to 0, below the least value 0x80 for two bytes, and is refused.
        if (valid) valid = c >= kLeast[length] && c <= 0x10FFFF && !(c >= 0xD800 && c <= 0xDFFF);
        if (!valid) {
            result.push_back(u'\xFFFD');
            // Stepping one byte, not the claimed length, lets a good character right after a
            // broken lead survive. E2 82 at the end of the text thus gives two U+FFFD.
            ++i;
            continue;
        }
        if (c >= 0x10000) {
            // The reverse of the pairing in ToUtf8: U+1F600 less 0x10000 is 0xF600, giving D83D
            // and DE00.
            result.push_back(static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)));
            result.push_back(static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
        } else {
            result.push_back(static_cast<char16_t>(c));
        }
        i += length;
    }
    return result;
}

}  // namespace

std::uint32_t SystemAnsiCodePage() { return 1252; }

std::optional<std::string> SystemWideToCodePage(std::u16string_view text, std::uint32_t codePage,
                                                const WideConversionCall& call, bool& usedDefault) {
    if (codePage == kUtf8CodePage) return ToUtf8(text, (call.flags & kWcErrInvalidChars) != 0);
    bool used = false;
    std::string result = To1252(text, used);
    // Written only when the call asks; otherwise the caller's value stays. WideToCodePage relies
    // on it to refuse a text under kRefuse.
    if (call.usedDefaultFlag) usedDefault = used;
    return result;
}

std::u16string SystemCodePageToWide(std::string_view text, std::uint32_t codePage) {
    if (codePage == kUtf8CodePage) return FromUtf8(text);
    std::u16string result;
    result.reserve(text.size());
    for (const char byte : text) {
        const auto b = static_cast<unsigned char>(byte);
        // Zero means the byte stands for its own value: 0x80 becomes U+20AC, but 0x81 becomes
        // U+0081 and 0xE9 becomes U+00E9.
        const char16_t high = b >= 0x80 && b < 0xA0 ? kHighRow[b - 0x80] : 0;
        result.push_back(high != 0 ? high : static_cast<char16_t>(b));
    }
    return result;
}

}  // namespace tv::detail
