/*
 * Checks the conversions between UTF-16 and 8-bit code pages, and the rules for which flags a
 * conversion call may carry. Tables of cases run texts under three policies for characters the
 * code page lacks: best fit, replacement and refusal, where a refusal is an optional without a
 * value. The fixture holds the rules object during each conversion test. The last two tests do
 * without it and ask the rules directly, first about calls written out by hand, then about the
 * calls that the policies produce.
 */
#include "platform/os/text_conversion.h"
#include "platform/testing/windows_conversion_rules.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>

namespace {

using tv::Unconvertible;

// Every conversion first applies Windows' rules to its call, which Wine does not: a call that
// Windows would refuse fails here too.
class TextConversionTest : public ::testing::Test {
protected:
    WindowsConversionRules rules;
};

// Makes a result printable, so that a failed comparison can be read and a refusal differs from
// empty text. Bytes below 0x20 and from 0x7F up become escapes: the single byte 0xE9 is shown as
// the four characters \xe9.
std::string Shown(const std::optional<std::string>& text) {
    if (!text) return "(refused)";
    std::string shown;
    // The unsigned type keeps 0xE9 at 233. As a negative char it would pass the c < 0x20 test too,
    // but print as ffffffe9.
    for (unsigned char c : *text) {
        char hex[8];
        std::snprintf(hex, sizeof hex, c < 0x20 || c >= 0x7F ? "\\x%02x" : "%c", c);
        shown += hex;
    }
    return shown;
}

const std::optional<std::string> kRefused;

#ifdef _WIN32
const char* const kOmegaBestFit = "O";  // Windows' look-alike
#else
const char* const kOmegaBestFit = "?";  // the stand-in has none
#endif

TEST_F(TextConversionTest, EachPolicyOnTheCodePagesOfWindowsAndOfUtf8) {
    struct Case {
        const char* what;
        std::uint32_t codePage;
        std::u16string text;
        // Literals are split where a hex escape would swallow the next character: "\x80" "5" is
        // two bytes, while "\x805" would be read as one escape. The same goes for the b after
        // \xd800, since b is a hex digit.
        std::optional<std::string> bestFit, replace, refuse;
    } const cases[] = {
        {"empty", 1252, u"", "", "", ""},
        {"ASCII", 1252, u"Drill 12", "Drill 12", "Drill 12", "Drill 12"},
        {"e acute", 1252, u"caf\u00e9", "caf\xe9", "caf\xe9", "caf\xe9"},
        {"euro, in the code page", 1252, u"\u20ac5", "\x80" "5", "\x80" "5", "\x80" "5"},
        {"omega, outside", 1252, u"\u03a9", kOmegaBestFit, "?", kRefused},
        {"chinese, outside", 1252, u"a\u4e2d", "a?", "a?", kRefused},
        {"lone surrogate", 1252, u"a\xd800" u"b", "a?b", "a?b", kRefused},
        {"empty", 65001, u"", "", "", ""},
        {"ASCII", 65001, u"Drill 12", "Drill 12", "Drill 12", "Drill 12"},
        {"e acute", 65001, u"caf\u00e9", "caf\xc3\xa9", "caf\xc3\xa9", "caf\xc3\xa9"},
        {"omega", 65001, u"\u03a9", "\xce\xa9", "\xce\xa9", "\xce\xa9"},
        {"chinese", 65001, u"a\u4e2d", "a\xe4\xb8\xad", "a\xe4\xb8\xad", "a\xe4\xb8\xad"},
        {"surrogate pair", 65001, u"\U0001F600", "\xf0\x9f\x98\x80", "\xf0\x9f\x98\x80", "\xf0\x9f\x98\x80"},
        // On UTF-8 the one thing without a form.
        {"lone surrogate", 65001, u"a\xd800" u"b", "a?b", "a?b", kRefused},
        {"lone low surrogate at the end", 65001, u"ab\xdc00", "ab?", "ab?", kRefused},
    };
    for (const Case& c : cases) {
        const std::string where = std::string(c.what) + " on " + std::to_string(c.codePage);
        EXPECT_EQ(Shown(tv::WideToCodePage(c.text, Unconvertible::kBestFit, c.codePage)), Shown(c.bestFit)) << where;
        EXPECT_EQ(Shown(tv::WideToCodePage(c.text, Unconvertible::kReplace, c.codePage)), Shown(c.replace)) << where;
        EXPECT_EQ(Shown(tv::WideToCodePage(c.text, Unconvertible::kRefuse, c.codePage)), Shown(c.refuse)) << where;
    }
}

// The program's own code page by default (1252 on the test systems).
TEST_F(TextConversionTest, ReplacementInTheAnsiCodePageIsOneQuestionMarkACharacter) {
    // In the fifth case six characters give six bytes: U+00F3 has the code 0xF3 in 1252, the d and
    // the blank stay, and the other three become '?'. Cutting U+0141 to its low byte 0x41 would
    // show up as an 'A'.
    struct Case {
        std::u16string wide;
        std::string ansi;
    } const cases[] = {
        {u"", ""},
        {u"Order 12", "Order 12"},
        {u"caf\u00e9 \u00ff", "caf\xe9 \xff"},
        {u"\u20ac5 \u2013 \u201cok\u201d", "\x80" "5 \x96 \x93ok\x94"},
        // Not in the code page: one '?' each, never the low byte of the character.
        {u"\u0141\u00f3d\u017a \u4e2d", "?\xf3" "d? ?"},
        {u"A\u0100B", "A?B"},
    };
    // The conversions below name no code page, so the expected bytes hold only if the default
    // resolves to 1252.
    ASSERT_EQ(tv::ResolveCodePage(tv::kAnsiCodePage), 1252u);
    for (const Case& c : cases) {
        EXPECT_EQ(Shown(tv::WideToCodePage(c.wide, Unconvertible::kReplace)), Shown(c.ansi));
    }
}

TEST_F(TextConversionTest, AnAnsiCodePageOfUtf8ForTestsStandsForTheProgramsOwn) {
    WindowsConversionRules utf8(tv::kUtf8CodePage);
    EXPECT_EQ(tv::ResolveCodePage(tv::kAnsiCodePage), tv::kUtf8CodePage);
    // Only the symbolic code page is redirected; a number given outright keeps its meaning.
    EXPECT_EQ(tv::ResolveCodePage(1252), 1252u);
    // The refusing policy makes this telling: 1252 has no omega and would give no value, so the
    // two bytes show that UTF-8 was used.
    EXPECT_EQ(Shown(tv::WideToCodePage(u"\u03a9", Unconvertible::kRefuse)), Shown("\xce\xa9"));
    EXPECT_EQ(tv::CodePageToWide("\xce\xa9"), u"\u03a9");
}

TEST_F(TextConversionTest, EightBitTextComesBackAsItsCharacters) {
    struct Case {
        std::uint32_t codePage;
        std::string text;
        std::u16string wide;
    } const cases[] = {
        {1252, "", u""},
        {1252, "Drill", u"Drill"},
        {1252, "caf\xe9 \x80", u"caf\u00e9 \u20ac"},
        {65001, "caf\xc3\xa9 \xe4\xb8\xad \xf0\x9f\x98\x80", u"caf\u00e9 \u4e2d \U0001F600"},
        // Bytes that are no UTF-8: each one the replacement character.
        {65001, "a\xff" "b", u"a\ufffd" u"b"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(tv::CodePageToWide(c.text, c.codePage), c.wide) << c.codePage << " " << c.text;
        // Whatever converts both ways is the same text again.
        if (c.wide.find(u'\ufffd') == std::u16string::npos) {
            // The case with the byte 0xFF is left out because it became U+FFFD, which goes back as
            // the three bytes EF BF BD. A refusal fails here as well, since an optional without a
            // value never equals a string.
            EXPECT_EQ(tv::WideToCodePage(c.wide, Unconvertible::kRefuse, c.codePage), c.text) << c.text;
        }
    }
}

// The calls Windows refuses: UTF-8 takes no flag but the invalid-character check and neither a
// default character nor the used-default flag; some code pages take no flags at all.
TEST(WideConversionRules, WindowsDocumentedRefusals) {
    using tv::kWcErrInvalidChars;
    using tv::kWcNoBestFitChars;
    // No single set of flags suits all code pages: kWcErrInvalidChars is accepted on 65001 and
    // 54936 but refused on 1252, and kWcNoBestFitChars is the other way round. The last case shows
    // that a call with no flags and no extras passes even on 42.
    struct Case {
        std::uint32_t codePage;
        tv::WideConversionCall call;
        bool accepted;
    } const cases[] = {
        {65001, {kWcNoBestFitChars, false, true}, false},
        {65001, {kWcNoBestFitChars, true, false}, false},
        {65001, {0, false, true}, false},
        {65001, {0, true, false}, false},
        {65001, {kWcErrInvalidChars, false, false}, true},
        {65001, {0, false, false}, true},
        {1252, {kWcNoBestFitChars, false, true}, true},
        {1252, {kWcNoBestFitChars, true, false}, true},
        {1252, {kWcErrInvalidChars, false, false}, false},
        {54936, {kWcErrInvalidChars, false, false}, true},
        {54936, {kWcNoBestFitChars, false, false}, false},
        {50220, {kWcNoBestFitChars, false, false}, false},
        {57004, {kWcNoBestFitChars, false, false}, false},
        {65000, {0, false, true}, false},
        {42, {0, false, false}, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(tv::WindowsAcceptsWideConversion(c.codePage, c.call), c.accepted)
            << c.codePage << " flags " << c.call.flags << " default " << c.call.defaultChar << " used "
            << c.call.usedDefaultFlag;
    }
}

// Crosses 13 code pages with three policies, 39 calls in all, and converts no text.
// WideConversionCallFor needs the code page as well as the policy, because a call that passes on
// 1252 can be refused on 65001. A new policy or a special code page belongs in these lists.
TEST(WideConversionRules, EveryPolicyMakesACallWindowsAccepts) {
    for (std::uint32_t codePage : {1250u, 1252u, 874u, 932u, 936u, 949u, 950u, 54936u, 65001u, 65000u, 50220u,
                                   57004u, 42u}) {
        for (Unconvertible policy : {Unconvertible::kBestFit, Unconvertible::kReplace, Unconvertible::kRefuse}) {
            EXPECT_TRUE(tv::WindowsAcceptsWideConversion(codePage, tv::WideConversionCallFor(codePage, policy)))
                << codePage << " policy " << static_cast<int>(policy);
        }
    }
}

}  // namespace
