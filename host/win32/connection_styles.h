// The look of a connection kind put on its host line: pattern, end arrow and start arrow, in that
// order.
#pragma once

#include <cstdint>

#include "host/win32/abcflow_line.h"
#include "host/connection_kinds.h"

class SYMBOL;

void ApplyLineStyle(const ABCFlowLine& lineFormat, const LineStyle& style);
// The kind's style; a kind without one leaves the line as it is.
void ApplyConnectionStyle(const ABCFlowLine& lineFormat, std::int32_t kind);
void ApplyResourceSideStyle(const ABCFlowLine& lineFormat);
// After a page changed a resource connection's kind (ConnectionStyleForEnds).
void ApplyConnectionStyleForEnds(const ABCFlowLine& lineFormat, std::int32_t newKind, SYMBOL& connection);
