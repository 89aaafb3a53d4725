/*
 * Puts a connection's look on its host line. The kind-based functions look up a style and leave
 * the line untouched when there is none; everything ends in ApplyLineStyle, which alone sets the
 * three properties and their order.
 */
#include "host/win32/connection_styles.h"

void ApplyLineStyle(const ABCFlowLine& lineFormat, const LineStyle& style) {
    lineFormat.SetPattern(style.pattern);
    lineFormat.SetEndArrow(style.endArrow);
    lineFormat.SetStartArrow(style.startArrow);
}

void ApplyConnectionStyle(const ABCFlowLine& lineFormat, std::int32_t kind) {
    if (const std::optional<LineStyle> style = ConnectionStyle(kind)) ApplyLineStyle(lineFormat, *style);
}

void ApplyResourceSideStyle(const ABCFlowLine& lineFormat) { ApplyLineStyle(lineFormat, kResourceSideStyle); }

void ApplyConnectionStyleForEnds(const ABCFlowLine& lineFormat, std::int32_t newKind, SYMBOL& connection) {
    if (const std::optional<LineStyle> style = ConnectionStyleForEnds(newKind, connection)) ApplyLineStyle(lineFormat, *style);
}
