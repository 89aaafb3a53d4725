// Up: the session lies below the host.
#include "host/progress_plan.h"
