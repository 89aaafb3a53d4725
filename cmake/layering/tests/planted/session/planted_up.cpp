// Up: the session lies below the host.
#include "host/logic/progress_plan.h"
