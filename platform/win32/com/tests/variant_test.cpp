/*
 * Checks the conversions between program text and BSTR and the reading of VARIANT arguments as
 * numbers, text and objects. The arguments are built by hand, so a test decides what a reference
 * points to and frees the BSTRs it stored. Where it matters, an output variable gets a known value
 * before the call, which shows whether the function wrote to it.
 */
#include "platform/win32/com/variant.h"

#include <gtest/gtest.h>

namespace tv::com {
namespace {

TEST(VariantTest, AnsiTextSurvivesTheTripThroughABstr) {
    for (const char* text : {"", "plain", "caf\xe9 \xc4pfel", "with \"quotes\" and \\ back"}) {
        Bstr b(text);
        ASSERT_NE(b.get(), nullptr);
        EXPECT_STREQ(b.Text(), text);
    }
    EXPECT_STREQ(FromBstr(nullptr), "");
    // \xA3 and 5 are separate literals because a hex escape takes in all the hex digits that
    // follow; written together they would be read as the single escape \xA35.
    struct Case {
        const char* ansi;
        const wchar_t* wide;
    } cases[] = {{"", L""}, {"Check", L"Check"}, {"Z\xFCrich \xA3" "5", L"Z\u00FCrich \u00A35"}};
    for (const Case& c : cases) {
        Bstr b(c.ansi);
        ASSERT_NE(b.get(), nullptr);
        EXPECT_STREQ(b.get(), c.wide) << c.ansi;
    }
    Bstr none(nullptr);
    ASSERT_NE(none.get(), nullptr);  // no text is empty text, never a null BSTR
    EXPECT_EQ(::SysStringLen(none.get()), 0u);
}

TEST(VariantTest, ConversionsOfDirectAndReferencedArguments) {
    VARIANT text;
    V_VT(&text) = VT_BSTR;
    V_BSTR(&text) = ToBstr("42");
    VARIANT ref;
    V_VT(&ref) = VT_BYREF | VT_VARIANT;
    // ref points at text and owns nothing, so storing "forty" in text below also changes what ref
    // yields.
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
    V_VT(&text) = VT_BSTR;
    V_BSTR(&text) = ToBstr("forty");
    // The 7 must survive: a failed conversion leaves the caller's variable as it was.
    number = 7;
    EXPECT_EQ(ArgumentToLong(ref, number), DISP_E_TYPEMISMATCH);
    EXPECT_EQ(number, 7);
    ::VariantClear(&text);
}

// Objects are taken directly, by reference, or from a referenced variant; nothing else passes.
TEST(VariantTest, ObjectArgumentsAndTheTypesArgumentsCarry) {
    // There is no object at this address, so an AddRef or Release through it would most likely
    // crash; the variants holding it must not be cleared.
    IDispatch* object = reinterpret_cast<IDispatch*>(0x1000);  // borrowed, never called
    VARIANT direct;
    V_VT(&direct) = VT_DISPATCH;
    V_DISPATCH(&direct) = object;
    VARIANT byRef;
    V_VT(&byRef) = VT_BYREF | VT_DISPATCH;
    V_DISPATCHREF(&byRef) = &object;
    VARIANT inVariant;
    V_VT(&inVariant) = VT_BYREF | VT_VARIANT;
    V_VARIANTREF(&inVariant) = &direct;
    VARIANT empty;
    ::VariantInit(&empty);
    VARIANT number;
    V_VT(&number) = VT_I2;
    V_I2(&number) = 3;
    VARIANT nothing;
    V_VT(&nothing) = VT_NULL;
    VARIANT nullRef;
    V_VT(&nullRef) = VT_BYREF | VT_DISPATCH;
    V_DISPATCHREF(&nullRef) = nullptr;
    struct Case {
        const char* what;
        const VARIANT* in;
        HRESULT hr;
        IDispatch* value;
        VARTYPE type;
    } cases[] = {
        {"direct", &direct, S_OK, object, VT_DISPATCH},
        {"by reference", &byRef, S_OK, object, VT_DISPATCH},
        {"in a referenced variant", &inVariant, S_OK, object, VT_DISPATCH},
        {"empty", &empty, S_OK, nullptr, VT_EMPTY},
        {"a number", &number, DISP_E_TYPEMISMATCH, nullptr, VT_I2},
        {"null", &nothing, DISP_E_TYPEMISMATCH, nullptr, VT_NULL},
        {"a reference to nothing", &nullRef, DISP_E_TYPEMISMATCH, nullptr, VT_DISPATCH},
    };
    for (const Case& c : cases) {
        // Seeded with a pointer that no case expects, so a null result proves that the function
        // stored null even when it failed.
        IDispatch* value = reinterpret_cast<IDispatch*>(0x2000);
        EXPECT_EQ(ArgumentToDispatch(*c.in, value), c.hr) << c.what;
        EXPECT_EQ(value, c.value) << c.what;
        // The null reference still reports VT_DISPATCH, as the type comes from the tag without
        // following the pointer.
        EXPECT_EQ(ArgumentType(*c.in), c.type) << c.what;
    }
    VARIANT numberInVariant;
    V_VT(&numberInVariant) = VT_BYREF | VT_VARIANT;
    V_VARIANTREF(&numberInVariant) = &number;
    EXPECT_EQ(ArgumentType(numberInVariant), VT_I2);
}

}  // namespace
}  // namespace tv::com
