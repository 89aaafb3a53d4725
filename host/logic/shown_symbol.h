// The property window as the host-side logic sees it: which symbol its pages show, and reloading
// them after this logic changed a shown symbol's fields.
#pragma once

class SYMBOL;

// The symbol whose pages the property window shows; null when it shows none or does not exist.
SYMBOL* GetShownSymbol();
// Reloads the shown symbol's pages; nothing without a property window.
void RefreshShownSymbol();
