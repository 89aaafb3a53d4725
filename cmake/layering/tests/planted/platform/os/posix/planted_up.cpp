// A system body is its folder's library's: the seam lies below the foundation.
#include "foundation/byte_order.h"
