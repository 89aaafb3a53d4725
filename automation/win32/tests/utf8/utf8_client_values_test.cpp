// A client's texts in a program whose manifest makes its code page UTF-8, as on a Windows where
// that is the system's code page. The conversion applies Windows' rules for it, which Wine does not.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "automation/win32/client_values.h"
#include "platform/os/text_conversion.h"
#include "platform/testing/windows_conversion_rules.h"

namespace {

TEST(Utf8ClientValues, TextsOfAnyLanguageAreStoredAsUtf8AndComeBackWhole) {
    ASSERT_EQ(::GetACP(), 65001u);
    WindowsConversionRules rules;
    BSTR text = ::SysAllocString(L"Caf\x00E9 \x03A9 \x4E2D");
    CString stored;
    EXPECT_EQ(tv::automation::BstrToCString(text, stored, "Name"), S_OK);
    EXPECT_EQ(stored.str(), "Caf\xc3\xa9 \xce\xa9 \xe4\xb8\xad");
    BSTR back = nullptr;
    ASSERT_EQ(tv::automation::CStringToBstr(stored, &back, "Name"), S_OK);
    EXPECT_EQ(std::wstring(back, ::SysStringLen(back)), std::wstring(text));
    ::SysFreeString(back);
    ::SysFreeString(text);

    BSTR broken = ::SysAllocString(L"Weld\xD800");
    CString kept("Weld");
    EXPECT_EQ(tv::automation::BstrToCString(broken, kept, "Name"), DISP_E_TYPEMISMATCH);
    EXPECT_EQ(kept.str(), "Weld");
    ::SysFreeString(broken);
}

}  // namespace
