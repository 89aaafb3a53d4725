// The conversions in a program whose manifest makes its code page UTF-8, as Windows 10 and Wine
// allow: the system's ANSI calls then read the converted texts as UTF-8 too.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "platform/os/text_conversion.h"
#include "platform/testing/temp_folder.h"
#include "platform/testing/windows_conversion_rules.h"

namespace {

using tv::Unconvertible;

TEST(Utf8CodePage, TheManifestMakesTheProgramsCodePageUtf8) {
    ASSERT_EQ(::GetACP(), 65001u);
    EXPECT_EQ(tv::ResolveCodePage(tv::kAnsiCodePage), tv::kUtf8CodePage);
}

TEST(Utf8CodePage, EveryPolicyConvertsAndTheSystemsAnsiCallsTakeTheResult) {
    WindowsConversionRules rules;
    const std::u16string name = u"Pl\u00e4n \u03a9 \u4e2d.txt";
    const std::string utf8 = "Pl\xc3\xa4n \xce\xa9 \xe4\xb8\xad.txt";
    for (Unconvertible policy : {Unconvertible::kBestFit, Unconvertible::kReplace, Unconvertible::kRefuse}) {
        EXPECT_EQ(tv::WideToCodePage(name, policy).value_or("(refused)"), utf8) << static_cast<int>(policy);
    }
    EXPECT_FALSE(tv::WideToCodePage(u"Weld\xd800", Unconvertible::kRefuse).has_value());
    EXPECT_EQ(tv::WideToCodePage(u"Weld\xd800", Unconvertible::kReplace).value_or("(refused)"), "Weld?");
    EXPECT_EQ(tv::CodePageToWide(utf8), name);

    // A file made through the ANSI call under the converted name has the name itself.
    TempFolder dir;
    HANDLE file = ::CreateFileA(dir.Path(utf8).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    ::CloseHandle(file);
    const std::u16string pattern = tv::CodePageToWide(dir.Path("*.txt"));
    WIN32_FIND_DATAW found{};
    HANDLE search = ::FindFirstFileW(reinterpret_cast<const wchar_t*>(pattern.c_str()), &found);
    ASSERT_NE(search, INVALID_HANDLE_VALUE);
    ::FindClose(search);
    EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(found.cFileName)), name);
    ::DeleteFileA(dir.Path(utf8).c_str());
}

}  // namespace
