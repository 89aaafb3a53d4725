// Sideways: the exchange does not link the automation server.
#include "automation/class_table.h"  // a trailing comment
