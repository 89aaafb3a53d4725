// Up from the portable part into the Windows-only one: a fault where that library is built.
#include "host/win32/addon_sink.h"
