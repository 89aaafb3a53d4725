// tv::WindowHandle: a window as the portable code holds one, without the window headers.
#pragma once

#include <cstdint>

namespace tv {

// An opaque window handle (an HWND on Windows); 0 for none.
using WindowHandle = std::uintptr_t;

}  // namespace tv
