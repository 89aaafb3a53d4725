// What a new shape's palette name says about its symbol: the node kind, an optional "(n)"
// quantity and the base name new symbols are named after, and the name a new node takes so that
// no two symbols of a chart share one.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "chart/symbol.h"
#include "platform/cstring.h"

// "Entity" or "entity" gives an entity; else "Storage"/"storage" a storage; else
// "Resource"/"resource" a resource; anything else an activity.
SYMBOL::SYMBOL_TYPE NodeKindForPaletteName(const char* paletteName);

// True when the name holds a "(" before a ")".
bool HasPalettePart(const char* paletteName);
// The run of digits that ends just before the ")" of a "(...)" part; none without one, or when
// the number is too large for a quantity.
std::optional<std::int32_t> PaletteQuantity(const char* paletteName);
// The name without its "(...)" part and the character before it (normally a blank); the whole
// name when it has no such part.
CString PaletteBaseName(const char* paletteName);

// The name of a new node: its text, or the base name when the text is empty, followed by 2, 3,
// ... after the base name for as long as taken(MakeIdentifier(candidate)) says the chart already
// has a symbol of that name.
CString UniqueNodeName(const char* text, const char* baseName, const std::function<bool(const char*)>& taken);
