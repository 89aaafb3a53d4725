// Down, through the libraries the host logic links: no fault.
#include "chart/chart.h"
#include "session/session.h"
