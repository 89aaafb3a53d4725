// Conversions that apply Windows' rules to each call, which Wine does not, installed for the
// object's lifetime; kAnsiCodePage stands for the code page given when it is not 0.
#pragma once

#include <cstdint>

#include "platform/os/text_conversion.h"

class WindowsConversionRules {
public:
    explicit WindowsConversionRules(std::uint32_t ansiCodePage = 0) : rules_{true, ansiCodePage}, installed_(rules_) {}

private:
    tv::TextConversionRules rules_;
    tv::ScopedSeam<tv::TextConversionRules> installed_;
};
