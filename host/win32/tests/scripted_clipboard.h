// A clipboard whose contents a test chooses, in place of the system's; it records how it was
// used and can fail to open with an exception, as when memory runs out.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/os/clipboard.h"

namespace hosttest {

class ScriptedClipboard : public tv::Clipboard {
public:
    ScriptedClipboard() : installed_(*this) {}

    bool Open(tv::WindowHandle) override {
        if (throwOnOpen) throw std::runtime_error("clipboard");
        calls.push_back("open");
        return true;
    }
    void Close() override { calls.push_back("close"); }
    bool Empty() override {
        calls.push_back("empty");
        return true;
    }
    std::optional<std::vector<std::uint8_t>> GetEnhancedMetafile() override { return bits; }
    std::optional<tv::MetafilePicture> GetMetafilePicture(tv::WindowHandle) override { return picture; }
    bool SetEnhancedMetafile(const std::vector<std::uint8_t>&) override { return false; }
    bool SetMetafilePicture(const tv::MetafilePicture&, tv::WindowHandle) override { return false; }

    bool throwOnOpen = false;
    std::optional<std::vector<std::uint8_t>> bits;
    std::optional<tv::MetafilePicture> picture;
    std::vector<std::string> calls;

private:
    tv::ScopedSeam<tv::Clipboard> installed_;
};

}  // namespace hosttest
