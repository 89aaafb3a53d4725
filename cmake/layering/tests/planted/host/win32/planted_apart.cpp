// The area's Windows-only part is a library of its own: the host's win32/ links the graphics,
// its portable part does not; no fault in either build.
#include "modelgen/graphics/emf_records.h"
