// The values automation clients pass, as the texts the chart data keeps: empty, null, truth
// values, dates, currency and decimals, given directly or by reference.
#include "automation/win32/client_values.h"

#include <gtest/gtest.h>

#include <string>

#include "automation/win32/tests/automation_test_support.h"
#include "platform/win32/com/variant.h"
#include "platform/os/text_conversion.h"
#include "platform/testing/windows_conversion_rules.h"

namespace tv::automation::testing {
namespace {

VARIANT Typed(VARTYPE type) {
    VARIANT v;
    ::VariantInit(&v);
    V_VT(&v) = type;
    return v;
}

VARIANT Bool(bool on) {
    VARIANT v = Typed(VT_BOOL);
    V_BOOL(&v) = on ? VARIANT_TRUE : VARIANT_FALSE;
    return v;
}

VARIANT Date(double days) {
    VARIANT v = Typed(VT_DATE);
    V_DATE(&v) = days;
    return v;
}

VARIANT Currency(long long tenThousandths) {
    VARIANT v = Typed(VT_CY);
    V_CY(&v).int64 = tenThousandths;
    return v;
}

// A DECIMAL of a 64-bit magnitude, its sign and scale (digits after the point).
VARIANT Decimal(unsigned long long magnitude, BYTE scale, bool negative = false) {
    VARIANT v;
    ::VariantInit(&v);
    DECIMAL& d = V_DECIMAL(&v);
    d.Hi32 = 0;
    d.Lo64 = magnitude;
    d.scale = scale;
    d.sign = negative ? DECIMAL_NEG : 0;
    V_VT(&v) = VT_DECIMAL;  // after the fields: the type shares the DECIMAL's first bytes
    return v;
}

struct TextCase {
    const char* what;
    VARIANT value;
    const char* text;
};

TEST(ClientValuesTest, ValuesWithATextBecomeThatTextInTheInvariantFormat) {
    const TextCase cases[] = {
        {"empty", Typed(VT_EMPTY), ""},
        // Truth values as numbers, as the model's logic reads them.
        {"true", Bool(true), "-1"},
        {"false", Bool(false), "0"},
        // 2 January 2003, 03:04:05 and midnight.
        {"date and time", Date(37623.0 + (3 * 3600 + 4 * 60 + 5) / 86400.0), "01/02/2003 03:04:05"},
        {"date alone", Date(37623.0), "01/02/2003"},
        {"currency", Currency(12345678), "1234.5678"},
        {"whole currency", Currency(50000), "5"},
        {"negative currency", Currency(-1), "-0.0001"},
        {"currency of 19 digits", Currency(9223372036854775807LL), "922337203685477.5807"},
        {"decimal", Decimal(25, 1), "2.5"},
        {"negative decimal", Decimal(125, 2, true), "-1.25"},
        {"decimal of 20 digits", Decimal(12345678901234567890ULL, 4), "1234567890123456.789"},
    };
    for (const TextCase& c : cases) {
        CString text("untouched");
        EXPECT_EQ(VariantToCString(c.value, text, "Value"), S_OK) << c.what;
        EXPECT_EQ(text.str(), c.text) << c.what;
        // A script passes its variables by reference.
        VARIANT held = c.value;
        VARIANT byRef = Typed(VT_BYREF | VT_VARIANT);
        V_VARIANTREF(&byRef) = &held;
        CString viaReference;
        EXPECT_EQ(VariantToCString(byRef, viaReference, "Value"), S_OK) << c.what;
        EXPECT_EQ(viaReference.str(), c.text) << c.what << " by reference";
    }
}

TEST(ClientValuesTest, ANullHasNoTextAndTheClientIsToldWhatTheValueWasFor) {
    CString text("untouched");
    EXPECT_EQ(VariantToCString(Typed(VT_NULL), text, "InitialValue"), DISP_E_TYPEMISMATCH);
    EXPECT_NE(LastErrorText().find("InitialValue"), std::string::npos) << LastErrorText();
    EXPECT_EQ(text.str(), "untouched");
}

// A client's text is stored only when every character has a form in the program's code page,
// and comes back to the client whole. The conversion applies Windows' rules for the code page.
TEST(ClientValuesTest, TextsAreStoredWhenTheCodePageHoldsThemAndComeBackWhole) {
    struct Case {
        std::uint32_t codePage;
        const wchar_t* text;
        HRESULT hr;
        const char* stored;
    } const cases[] = {
        {1252, L"Weld 2", S_OK, "Weld 2"},
        {1252, L"caf\x00E9 \x20AC", S_OK, "caf\xe9 \x80"},
        {1252, L"\x03A9", DISP_E_TYPEMISMATCH, "untouched"},
        {1252, L"a\x4E2D", DISP_E_TYPEMISMATCH, "untouched"},
        {1252, L"a\xD800", DISP_E_TYPEMISMATCH, "untouched"},
        {65001, L"Weld 2", S_OK, "Weld 2"},
        {65001, L"caf\x00E9 \x03A9 \x4E2D", S_OK, "caf\xc3\xa9 \xce\xa9 \xe4\xb8\xad"},
        {65001, L"\xD83D\xDE00", S_OK, "\xf0\x9f\x98\x80"},
        {65001, L"a\xD800", DISP_E_TYPEMISMATCH, "untouched"},
        {65001, L"\xDC00z", DISP_E_TYPEMISMATCH, "untouched"},
    };
    for (const Case& c : cases) {
        WindowsConversionRules rules(c.codePage);
        BSTR text = ::SysAllocString(c.text);
        CString stored("untouched");
        EXPECT_EQ(BstrToCString(text, stored, "Name"), c.hr) << c.codePage << " " << c.stored;
        EXPECT_EQ(stored.str(), c.stored) << c.codePage;
        if (c.hr == S_OK) {
            BSTR back = nullptr;
            ASSERT_EQ(CStringToBstr(stored, &back, "Name"), S_OK);
            EXPECT_EQ(std::wstring(back, ::SysStringLen(back)), std::wstring(c.text)) << c.codePage << " " << c.stored;
            ::SysFreeString(back);
        } else {
            EXPECT_NE(LastErrorText().find("Name"), std::string::npos) << LastErrorText();
        }
        ::SysFreeString(text);
    }
}

}  // namespace
}  // namespace tv::automation::testing
