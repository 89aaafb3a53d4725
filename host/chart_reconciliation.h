// The chart side of bringing a chart's symbols back in step with its host chart: making a new
// shape's node, correcting a shape's symbol of a kind no shape may have, updating a line's ends
// and re-deriving its kind, dropping the symbols whose host object is gone, and disposing of
// every symbol so replaced or dropped. The host side reads the host objects and calls these.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_set>
#include <vector>

#include "platform/cstring.h"

class CHART;
class NODE;
class SYMBOL;

// A symbol that has left its chart (replaced or dropped): when the property window shows it or a
// pending show request holds it, it goes to the session's symbols awaiting deletion, and the pages
// are sent to the replacement (or to no selection); otherwise it is deleted now.
void DisposeOfSymbol(SYMBOL* gone, SYMBOL* replacement);

// The node of a new shape, named and sized from its palette name and its text (nothing added to
// the chart): the kind from the palette name, the name from the text or the base name made unique
// in the chart, and the palette's "(n)" as its quantity.
std::unique_ptr<NODE> MakeShapeNode(CHART& chart, std::uint32_t id, const char* paletteName, const char* text);
// Both quantities of the node from the palette name: 1, or the palette's "(n)".
void SetNodeQuantityFromPalette(NODE& node, const char* paletteName);

// The kinds a shape's symbol may have: entity, activity, storage, resource, link node and 27.
bool IsShapeKind(std::int32_t kind);

// A line whose kind changed, for the host to restyle.
struct RestyledLine {
    std::uint32_t id;
    std::int32_t kind;
};

// A shape's symbol of another kind becomes an activity in its place, and the lines attached to it
// are re-derived. Answers whether the symbol stayed (its category set to node); the lines whose
// kind changed are appended to restyled. The symbol is disposed of when replaced.
bool CorrectShapeSymbol(SYMBOL& symbol, std::vector<RestyledLine>& restyled);

// One end of a line (0 start, 1 end) follows the host: the line's symbol in the chart gets the
// symbol of that end's object (an id of -1, or an id without a symbol, frees it), a percentage
// routing whose start changed takes its share anew, and the line's kind is re-derived from both
// ends. The new symbol when the kind changed (the old one disposed of), else null; null too when
// the chart has no connection of that id.
SYMBOL* ResolveLineEnds(CHART& chart, std::int32_t lineId, std::int32_t startId, std::int32_t endId, int whichEnd);

// Every symbol whose id is not among the host's objects is dropped from the chart, its
// connections detached first, and disposed of.
void DropAbsentSymbols(CHART& chart, const std::unordered_set<std::uint32_t>& hostIds);
