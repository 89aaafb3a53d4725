#include "platform/os/text_conversion.h"

#include "platform/os/text_conversion_system.h"

namespace tv {
namespace {

bool IsHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// The text with each lone surrogate as '?'; nothing when it has none.
std::optional<std::u16string> LoneSurrogatesReplaced(std::u16string_view text) {
    std::optional<std::u16string> replaced;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (IsHighSurrogate(text[i]) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
            ++i;
            continue;
        }
        if (!IsHighSurrogate(text[i]) && !IsLowSurrogate(text[i])) continue;
        if (!replaced) replaced.emplace(text);
        (*replaced)[i] = u'?';
    }
    return replaced;
}

// Code pages that hold every character: only a lone surrogate has no form there.
bool HoldsAllOfUnicode(std::uint32_t codePage) { return codePage == kUtf8CodePage || codePage == 54936; }

// The code pages whose conversions take no flags at all: the ISO-2022 family, ISCII, UTF-7, Symbol.
bool TakesNoFlags(std::uint32_t codePage) {
    switch (codePage) {
        case 42: case 50220: case 50221: case 50222: case 50225: case 50227: case 50229: case 65000: return true;
        default: return codePage >= 57002 && codePage <= 57011;
    }
}

}  // namespace

std::uint32_t ResolveCodePage(std::uint32_t codePage) {
    if (codePage != kAnsiCodePage) return codePage;
    const std::uint32_t ansiCodePage = Seam<TextConversionRules>::Get().ansiCodePage;
    return ansiCodePage != 0 ? ansiCodePage : detail::SystemAnsiCodePage();
}

WideConversionCall WideConversionCallFor(std::uint32_t codePage, Unconvertible policy) {
    WideConversionCall call;
    if (HoldsAllOfUnicode(codePage)) {
        if (policy == Unconvertible::kRefuse) call.flags = kWcErrInvalidChars;
        return call;
    }
    // Windows takes neither a default character nor the used-default flag reliably here: a
    // refusal is found by converting back.
    if (TakesNoFlags(codePage)) return call;
    switch (policy) {
        case Unconvertible::kBestFit: break;
        case Unconvertible::kReplace:
            call.flags = kWcNoBestFitChars;
            call.defaultChar = true;
            break;
        case Unconvertible::kRefuse:
            call.flags = kWcNoBestFitChars;
            call.usedDefaultFlag = true;
            break;
    }
    return call;
}

bool WindowsAcceptsWideConversion(std::uint32_t codePage, const WideConversionCall& call) {
    if (TakesNoFlags(codePage) && call.flags != 0) return false;
    // The invalid-character check exists only for the code pages that hold every character,
    // and is the only flag they take.
    if (HoldsAllOfUnicode(codePage) ? (call.flags & ~kWcErrInvalidChars) != 0 : (call.flags & kWcErrInvalidChars) != 0)
        return false;
    if ((codePage == kUtf8CodePage || codePage == 65000) && (call.defaultChar || call.usedDefaultFlag)) return false;
    return true;
}

std::optional<std::string> WideToCodePage(std::u16string_view text, Unconvertible policy, std::uint32_t codePage) {
    if (text.empty()) return std::string();
    codePage = ResolveCodePage(codePage);
    std::optional<std::u16string> replaced;
    if (policy != Unconvertible::kRefuse) replaced = LoneSurrogatesReplaced(text);
    const std::u16string_view source = replaced ? std::u16string_view(*replaced) : text;
    const WideConversionCall call = WideConversionCallFor(codePage, policy);
    if (Seam<TextConversionRules>::Get().windowsRules && !WindowsAcceptsWideConversion(codePage, call)) return std::nullopt;
    bool usedDefault = false;
    std::optional<std::string> converted = detail::SystemWideToCodePage(source, codePage, call, usedDefault);
    if (!converted || policy != Unconvertible::kRefuse) return converted;
    if (usedDefault) return std::nullopt;
    if (!call.usedDefaultFlag && call.flags == 0 && detail::SystemCodePageToWide(*converted, codePage) != source)
        return std::nullopt;
    return converted;
}

std::u16string CodePageToWide(std::string_view text, std::uint32_t codePage) {
    if (text.empty()) return std::u16string();
    return detail::SystemCodePageToWide(text, ResolveCodePage(codePage));
}

}  // namespace tv
