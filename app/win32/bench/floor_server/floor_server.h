// The class of the automation benchmark's floor server (floor_server.cpp): one object in a process
// of its own whose every call answers at once.
#pragma once

#include <windows.h>

namespace bench_floor {

inline const CLSID kFloorClass = {0x1EC89399, 0x684D, 0x4B8C, {0x9B, 0x55, 0xC6, 0x5F, 0x3A, 0x8D, 0x4B, 0x28}};

}  // namespace bench_floor
