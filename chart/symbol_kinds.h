// Every kind of chart symbol, for code that makes or tells apart symbols of any kind.
#pragma once

#include "chart/conn_symbols.h"
#include "chart/node_symbols.h"
#include "chart/route_symbols.h"
#include "chart/symbol.h"
