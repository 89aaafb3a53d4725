// Feeds arbitrary bytes to the metafile reader and the background player: a damaged metafile
// must end in EmfFormatError, never in a crash or a read outside the bytes.
#include <cstddef>
#include <cstdint>
#include <string>

#include "modelgen/graphics/background_graphics.h"
#include "modelgen/graphics/emf_records.h"
#include "modelgen/model/model.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    MODEL model("C:\\fuzz\\chart", kModelFileHeader);
    try {
        PlayBackgroundBytes(data, size, model, LPOINT(0, 130), "C:\\fuzz\\chart",
                            [](const CString&, const std::string&) {});
    } catch (const EmfFormatError&) {
    }
    return 0;
}
