// Any bytes either read as a model or are refused with a ReadError; nothing else may happen.
#include <cstddef>
#include <cstdint>
#include <string>

#include "standins/simulator/mod_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    try {
        const modreader::Model model = modreader::ReadModel(bytes);
        (void)modreader::Summary(model);
    } catch (const modreader::ReadError&) {
    }
    return 0;
}
