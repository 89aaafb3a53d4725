// The one conversion between UTF-16 text and the 8-bit text of a code page. Each use states
// what becomes of a character the code page has no form for. The Win32 body calls the system's
// conversion with the flags Windows accepts for that code page; the POSIX body is a stand-in
// that knows code pages 1252 and 65001 (UTF-8) and takes any other for 1252.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/os/seam.h"

namespace tv {

enum class Unconvertible {
    kBestFit,  // a look-alike where the code page has one (Windows' best fit), else '?'
    kReplace,  // '?'
    kRefuse,   // the text is not converted
};

// The program's ANSI code page (GetACP; 1252 in the stand-in) stands for this one.
inline constexpr std::uint32_t kAnsiCodePage = 0;
inline constexpr std::uint32_t kUtf8CodePage = 65001;

// The code page a conversion of codePage uses: kAnsiCodePage resolved, any other as given.
std::uint32_t ResolveCodePage(std::uint32_t codePage);

// The text in the code page. Nothing when the policy is kRefuse and a character has no form there
// (on UTF-8 only a lone surrogate has none), or when the system refuses the conversion. A lone
// surrogate is one character; under kBestFit and kReplace it becomes '?' on every code page.
std::optional<std::string> WideToCodePage(std::u16string_view text, Unconvertible policy,
                                          std::uint32_t codePage = kAnsiCodePage);
// The 8-bit text as UTF-16; a byte sequence the code page does not define becomes U+FFFD on UTF-8
// and the system's choice elsewhere.
std::u16string CodePageToWide(std::string_view text, std::uint32_t codePage = kAnsiCodePage);

// The arguments of one wide-to-8-bit call of the system, and whether Windows' documented rules
// for the code page accept them (Windows refuses the call otherwise, and Wine may not).
struct WideConversionCall {
    std::uint32_t flags = 0;
    bool defaultChar = false;      // a default character is given
    bool usedDefaultFlag = false;  // the used-default flag is asked for
};
WideConversionCall WideConversionCallFor(std::uint32_t codePage, Unconvertible policy);
bool WindowsAcceptsWideConversion(std::uint32_t codePage, const WideConversionCall& call);

// Windows' flag values, which the rules above are written in.
inline constexpr std::uint32_t kWcErrInvalidChars = 0x80;
inline constexpr std::uint32_t kWcNoBestFitChars = 0x400;

// The conversions' rules, the system's by default. Tests install rules under which the conversions
// first apply Windows' rules to the call they make and fail as Windows would (windowsRules), and
// kAnsiCodePage stands for ansiCodePage when it is not 0 (the code page of the system's own ANSI
// calls does not change).
struct TextConversionRules {
    bool windowsRules = false;
    std::uint32_t ansiCodePage = 0;
};

}  // namespace tv
