// The seam lies below the MFC-like classes it hands plain types to.
#include "platform/cfile.h"
