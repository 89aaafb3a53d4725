// Down and within: no fault.
#include <vector>

#include "chart/chart.h"
#include "foundation/plist.h"
#include "platform/cstring.h"
#include "wicket_h.h"
