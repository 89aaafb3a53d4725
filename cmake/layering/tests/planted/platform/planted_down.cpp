// Down from the MFC-like classes to the seam: no fault.
#include "platform/os/file.h"
