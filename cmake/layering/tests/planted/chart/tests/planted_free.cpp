// Tests belong to no library and are not checked.
#include "app/logic/menu_commands.h"
