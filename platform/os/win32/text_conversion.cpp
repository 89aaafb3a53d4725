/*
 * Converts text between UTF-16 and a code page with the Win32 functions, measuring the result
 * first and then filling a string of that size. Lengths are passed explicitly, so zero characters
 * inside a text are converted too and no terminator is added.
 */
#include <windows.h>

#include "platform/os/text_conversion_system.h"

namespace tv::detail {

// The flags in a WideConversionCall go to Windows unchanged, so the portable constants must equal
// the system's.
static_assert(kWcErrInvalidChars == WC_ERR_INVALID_CHARS && kWcNoBestFitChars == WC_NO_BEST_FIT_CHARS);

std::uint32_t SystemAnsiCodePage() { return GetACP(); }

std::optional<std::string> SystemWideToCodePage(std::u16string_view text, std::uint32_t codePage,
                                                const WideConversionCall& call, bool& usedDefault) {
    const auto* wide = reinterpret_cast<const wchar_t*>(text.data());
    const int units = static_cast<int>(text.size());
    // Both pointers stay null unless asked for, because some code pages, UTF-8 among them, reject
    // the call otherwise.
    const char* defaultChar = call.defaultChar ? "?" : nullptr;
    BOOL used = FALSE;
    BOOL* usedFlag = call.usedDefaultFlag ? &used : nullptr;
    // Measured first: nothing is allocated for a text that cannot be converted.
    const int needed = WideCharToMultiByte(codePage, call.flags, wide, units, nullptr, 0, defaultChar, usedFlag);
    // Empty text ends here too, since Windows refuses a length of 0. usedDefault is written only
    // on success.
    if (needed <= 0) return std::nullopt;
    std::string result(static_cast<std::size_t>(needed), '\0');
    const int written =
        WideCharToMultiByte(codePage, call.flags, wide, units, result.data(), needed, defaultChar, usedFlag);
    if (written <= 0) return std::nullopt;
    result.resize(static_cast<std::size_t>(written));
    usedDefault = used != FALSE;
    return result;
}

std::u16string SystemCodePageToWide(std::string_view text, std::uint32_t codePage) {
    const int bytes = static_cast<int>(text.size());
    const int needed = MultiByteToWideChar(codePage, 0, text.data(), bytes, nullptr, 0);
    // Failure and empty input both give an empty string, so callers cannot tell them apart.
    if (needed <= 0) return std::u16string();
    std::u16string result(static_cast<std::size_t>(needed), u'\0');
    const int written =
        MultiByteToWideChar(codePage, 0, text.data(), bytes, reinterpret_cast<wchar_t*>(result.data()), needed);
    result.resize(written > 0 ? static_cast<std::size_t>(written) : 0);
    return result;
}

}  // namespace tv::detail
