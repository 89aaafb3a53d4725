// Every kind of chart symbol, for code that makes or tells apart symbols of any kind.
#pragma once

#include <cstdint>
#include <memory>

#include "chart/conn_symbols.h"
#include "chart/node_symbols.h"
#include "chart/route_symbols.h"
#include "chart/symbol.h"

// A new symbol of the class of that kind code with the host id; null for a code no class has
// (20, 27, anything outside 0 to 28).
std::unique_ptr<SYMBOL> NewSymbolOfType(std::int32_t type, std::uint32_t id);
