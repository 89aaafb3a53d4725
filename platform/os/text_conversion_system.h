// What the two bodies of the text conversion give it: the system's side of one call.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/os/text_conversion.h"

namespace tv::detail {

std::uint32_t SystemAnsiCodePage();
// One wide-to-8-bit call with exactly these arguments (the default character is "?"); nothing
// when the system refuses it or fails. usedDefault tells whether the default character was used,
// when the call asks for it.
std::optional<std::string> SystemWideToCodePage(std::u16string_view text, std::uint32_t codePage,
                                                const WideConversionCall& call, bool& usedDefault);
std::u16string SystemCodePageToWide(std::string_view text, std::uint32_t codePage);

}  // namespace tv::detail
