#include "host/logic/shown_symbol.h"

// No property window exists yet in this build: nothing is shown.
SYMBOL* GetShownSymbol() { return nullptr; }
void RefreshShownSymbol() {}
