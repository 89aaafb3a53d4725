// What a host line means from what it joins: the connection class it should have (from the
// symbols at its two ends and its present class), the look of each class on the host line, and
// the shares of the percentage routings that leave one node.
//
// Symbols at a line's ends are looked up in the chart of the symbol given (its own chart), or the
// application's active chart when it has none yet.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/cstring.h"

class CHART;
class CONN;
class PERCENT_RTG;
class SYMBOL;

// The class a line from start to end should have, given its present class: a new symbol with
// the current one's id, in no chart yet, or null when the current class fits and stays. A new
// percentage routing already has its share (DefaultPercentage with start). The caller carries the
// current connection's values into it and puts it in the current one's place
// (ReplaceWithNewKind).
std::unique_ptr<CONN> InferConnectionKind(SYMBOL* start, SYMBOL* end, SYMBOL& current);

// Puts the new symbol in the old one's place in the old one's chart: it takes over the old one's
// values (CopyFrom) but keeps its own category. Hands the old symbol back, out of the chart but
// still counted in the links of its ends (which now name the new one by the same id); the caller
// disposes of it.
std::unique_ptr<SYMBOL> ReplaceWithNewKind(SYMBOL& old, std::unique_ptr<SYMBOL> fresh);

// A person's or a client's change of a symbol's kind: the shares stay sensible (the old routing's
// partner is rebalanced, a new percentage routing gets its default share from its source node in
// the old symbol's chart), the new symbol takes the old one's place (ReplaceWithNewKind) and the
// chart is marked modified. Hands the old symbol back as ReplaceWithNewKind does.
std::unique_ptr<SYMBOL> ChangeToNewKind(SYMBOL& old, std::unique_ptr<SYMBOL> fresh);

// A host line's look, set in this order: pattern, end arrow, start arrow.
struct LineStyle {
    std::int16_t pattern;
    std::int16_t endArrow;
    std::int16_t startArrow;
    friend bool operator==(const LineStyle&, const LineStyle&) = default;
};

// The look of a connection kind (SYMBOL::SYMBOL_TYPE); none for a kind that leaves the line as it is.
std::optional<LineStyle> ConnectionStyle(std::int32_t kind);
// A resource connection seen from the resource's side.
inline constexpr LineStyle kResourceSideStyle{3, 0, 9};
// The look after a page changed a resource connection to kind newKind: the resource's side for a
// get-and-keep from a node into a resource and for a free out of a resource, else the kind's own.
std::optional<LineStyle> ConnectionStyleForEnds(std::int32_t newKind, SYMBOL& connection);

// Sets the routing's share from the other percentage routings that leave start: "100" when there
// are none; with one, "50" for both when it holds 100 or more, else what it leaves of 100; with
// more, "0". Nothing without start.
void DefaultPercentage(PERCENT_RTG& routing, SYMBOL* start);
// The routing is about to leave its source node: when exactly one other percentage routing leaves
// that node, that one gets "100".
void RebalancePercentages(PERCENT_RTG& routing);

// The percentage routings in the node's links whose source is the node, in link order; their
// symbols are looked up as for a line's ends.
std::vector<PERCENT_RTG*> PercentRoutingsLeaving(SYMBOL& node);

// A share as a decimal number, whatever the locale: blanks around it are allowed; a text that is
// not a number (empty, "abc", "12abc", "inf", out of range) is 0.
double ParseShare(const char* text);
// The decimal number a share's text starts with, whatever the locale: leading blanks skipped, the
// longest prefix that is a number read ("12abc" is 12, "1e" is 1); 0 when the text does not start
// with one; a number too large for a double reads as infinite.
double ParseLeadingShare(const char* text);
// A share as "%g" writes it, whatever the locale.
CString FormatShare(double share);
