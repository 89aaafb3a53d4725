// Puts the bytes of a model file in place: written beside the target first, the old file is
// replaced only when every byte is written. Throws xModelWrite naming the path and the cause.
#pragma once

#include <string>

#include "platform/cstring.h"

namespace tv::detail {

void CommitModelBytes(const CString& path, const std::string& bytes);

}  // namespace tv::detail
