// Puts the bytes of a model file in place: written beside the target first, the old file is
// replaced only when every byte is written. Throws xModelWrite naming the path and the cause.
#pragma once

#include <string_view>

#include "platform/cstring.h"

namespace tv::detail {

void CommitModelBytes(const CString& path, std::string_view bytes);

}  // namespace tv::detail
