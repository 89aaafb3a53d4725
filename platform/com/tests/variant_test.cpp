/*
 * Checks text conversion to and from BSTR, and the reading of VARIANT arguments as numbers or
 * text, whether passed directly or by reference.
 */
#include "platform/com/variant.h"

#include <gtest/gtest.h>

namespace tv::com {
namespace {

// The empty string must still give a non-null BSTR, and a null BSTR reads back as empty text.
TEST(VariantTest, AnsiTextSurvivesTheTripThroughABstr) {
    for (const char* text : {"", "plain", "caf\xe9 \xc4pfel", "with \"quotes\" and \\ back"}) {
        Bstr b(text);
        ASSERT_NE(b.get(), nullptr);
        EXPECT_STREQ(b.Text(), text);
    }
    EXPECT_STREQ(FromBstr(nullptr), "");
}

TEST(VariantTest, ConversionsOfDirectAndReferencedArguments) {
    VARIANT text;
    V_VT(&text) = VT_BSTR;
    V_BSTR(&text) = ToBstr("42");
    VARIANT ref;
    V_VT(&ref) = VT_BYREF | VT_VARIANT;
    V_VARIANTREF(&ref) = &text;
    long number = 0;
    EXPECT_EQ(ArgumentToLong(text, number), S_OK);
    EXPECT_EQ(number, 42);
    number = 0;
    EXPECT_EQ(ArgumentToLong(ref, number), S_OK);
    EXPECT_EQ(number, 42);
    CString back;
    VARIANT real;
    V_VT(&real) = VT_R8;
    V_R8(&real) = 1.5;
    EXPECT_EQ(ArgumentToText(real, back), S_OK);
    EXPECT_STREQ(back, "1.5");
    ::VariantClear(&text);
    // ref still points at this variant, so it now sees "forty"; the failed conversion must leave
    // the 7 in number untouched.
    V_VT(&text) = VT_BSTR;
    V_BSTR(&text) = ToBstr("forty");
    number = 7;
    EXPECT_EQ(ArgumentToLong(ref, number), DISP_E_TYPEMISMATCH);
    EXPECT_EQ(number, 7);
    ::VariantClear(&text);
}

}  // namespace
}  // namespace tv::com
