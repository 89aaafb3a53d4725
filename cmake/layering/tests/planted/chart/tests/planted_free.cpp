// Tests belong to no library and are not checked.
#include "app/menu_commands.h"
