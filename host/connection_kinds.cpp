/*
 * Decides which connection class a line should have from the symbols at its ends, swaps symbols in
 * the chart, and keeps the shares of percentage routings. InferConnectionKind asks the start first
 * and falls back to the end; an empty answer means the present class stays. The share code finds a
 * node's outgoing routings through its links, reads their text with ParseShare and writes results
 * with FormatShare. It recognises a routing that is being replaced by its id, so a replacement
 * must carry the same id as the line it stands in for.
 */
#include "host/connection_kinds.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <system_error>
#include <vector>

#include "chart/active_chart.h"
#include "chart/chart.h"
#include "chart/chart_exceptions.h"
#include "chart/symbol_kinds.h"
#include "chart/symbol_lookup.h"
#include "platform/services/app_services.h"
#include "session/session.h"

namespace {

CHART* ChartOf(const SYMBOL& symbol) { return symbol.GetChart() ? symbol.GetChart() : tv::ActiveChart(); }

bool IsKind(const SYMBOL* symbol, SYMBOL::SYMBOL_TYPE kind) { return symbol != nullptr && symbol->GetType() == kind; }
bool IsPlace(const SYMBOL* symbol) {
    return IsKind(symbol, SYMBOL::ST_ACTIVITY_NODE) || IsKind(symbol, SYMBOL::ST_STORAGE_NODE);
}
bool IsResourceConn(SYMBOL* symbol) { return symbol != nullptr && symbol->AsResourceConn() != nullptr; }

// A connection of that kind with the current line's id.
std::unique_ptr<CONN> MakeConnection(SYMBOL::SYMBOL_TYPE kind, std::uint32_t id) {
    std::unique_ptr<SYMBOL> made = NewSymbolOfType(kind, id);
    // A kind that yields no connection gives null, and InferConnectionKind then returns null too,
    // which its caller treats as a line that stays as it is.
    if (!made || made->AsConn() == nullptr) return nullptr;
    return std::unique_ptr<CONN>(made.release()->AsConn());
}

// The kind from the end alone, once the start has not decided.
std::optional<SYMBOL::SYMBOL_TYPE> KindFromEnd(SYMBOL* start, SYMBOL* end, SYMBOL& current) {
    using K = SYMBOL::SYMBOL_TYPE;
    if (end == nullptr) return std::nullopt;
    const bool currentIsAltRes = IsKind(&current, SYMBOL::ST_ALTERNATE_RES);
    if (IsResourceConn(end)) return currentIsAltRes ? std::nullopt : std::optional<K>(SYMBOL::ST_ALTERNATE_RES);
    if (IsKind(end, SYMBOL::ST_RESOURCE_NODE)) {
        // Any resource connection except an alternate one may stay on a line into a resource; only
        // other classes are turned into a free.
        if (!IsResourceConn(&current) || currentIsAltRes) return SYMBOL::ST_FREE_RES;
        return std::nullopt;
    }
    if (end->AsRoute() != nullptr || end->AsArrival() != nullptr) {
        return IsKind(&current, SYMBOL::ST_ORDER_SIG) ? std::nullopt : std::optional<K>(SYMBOL::ST_ORDER_SIG);
    }
    if (IsPlace(end)) {
        // With no start, a line into an activity or storage is an arrival. A start that gets this
        // far is of a kind none of InferKind's cases settled, and then the line is a routing.
        if (start == nullptr) return current.AsArrival() ? std::nullopt : std::optional<K>(SYMBOL::ST_CONT_ARV);
        return current.AsRoute() ? std::nullopt : std::optional<K>(SYMBOL::ST_PERCENT_RTG);
    }
    return std::nullopt;
}

// The kind the start decides, or the end's when the start leaves it open; none when the current
// class fits.
std::optional<SYMBOL::SYMBOL_TYPE> InferKind(SYMBOL* start, SYMBOL* end, SYMBOL& current) {
    using K = SYMBOL::SYMBOL_TYPE;
    // The order of the cases matters, as the first match wins. An entity start gives an arrival
    // whatever the end is, even an open one, while a resource start leaves the choice to the end
    // only when that end is itself a resource connection.
    if (start != nullptr) {
        const bool currentIsAltRes = IsKind(&current, SYMBOL::ST_ALTERNATE_RES);
        if (IsResourceConn(start)) return currentIsAltRes ? std::nullopt : std::optional<K>(SYMBOL::ST_ALTERNATE_RES);
        if (IsKind(start, SYMBOL::ST_ENTITY_NODE)) {
            return current.AsArrival() ? std::nullopt : std::optional<K>(SYMBOL::ST_CONT_ARV);
        }
        if (IsKind(start, SYMBOL::ST_RESOURCE_NODE)) {
            if (!IsResourceConn(end)) {
                if (!IsResourceConn(&current) || currentIsAltRes) return SYMBOL::ST_GET_FREE_RES;
                return std::nullopt;
            }
        } else if (IsPlace(start)) {
            // From an activity to another activity, or to nothing, the start decides: an arrival
            // there becomes a percentage routing, while an order signal stays. From an activity to
            // a resource the end decides, and KindFromEnd makes the same arrival a free.
            const bool endDecides = end != nullptr && (end->AsConn() != nullptr || IsKind(end, SYMBOL::ST_RESOURCE_NODE));
            if (!endDecides) {
                const bool fits = (current.AsRoute() != nullptr && !IsKind(&current, SYMBOL::ST_ALTERNATE_RTG)) ||
                                  current.AsOrderSig() != nullptr;
                return fits ? std::nullopt : std::optional<K>(SYMBOL::ST_PERCENT_RTG);
            }
        } else if (start->AsRoute() != nullptr) {
            if (!IsKind(end, SYMBOL::ST_RESOURCE_NODE)) {
                return IsKind(&current, SYMBOL::ST_ALTERNATE_RTG) ? std::nullopt : std::optional<K>(SYMBOL::ST_ALTERNATE_RTG);
            }
        }
    }
    return KindFromEnd(start, end, current);
}

}  // namespace

std::unique_ptr<CONN> InferConnectionKind(SYMBOL* start, SYMBOL* end, SYMBOL& current) {
    const std::optional<SYMBOL::SYMBOL_TYPE> kind = InferKind(start, end, current);
    if (!kind) return nullptr;
    std::unique_ptr<CONN> fresh = MakeConnection(*kind, current.GetId());
    // This can change the chart before the new line is in it: when the only other routing from
    // start holds 100, that one is set to 50 here.
    if (PERCENT_RTG* routing = fresh ? fresh->AsPercentRtg() : nullptr) DefaultPercentage(*routing, start);
    return fresh;
}

std::unique_ptr<SYMBOL> ReplaceWithNewKind(SYMBOL& old, std::unique_ptr<SYMBOL> fresh) {
    CHART* chart = old.GetChart();
    if (chart == nullptr) throw xChartInternal(&old, "The symbol to replace is in no chart", kChartInconsistencyCaption);
    // CopyFrom would bring the old symbol's category along, so the new symbol's own is saved first
    // and put back afterwards.
    const SYMBOL_CATEGORY ownCategory = fresh->GetCategory();
    fresh->CopyFrom(old);
    fresh->SetCategory(ownCategory);
    SYMBOL* replaced = chart->ReplaceSymbol(old.GetId(), fresh.get());
    // Ownership is given up only once ReplaceSymbol has returned, so an exception thrown from it
    // still frees the new symbol here.
    fresh.release();
    return std::unique_ptr<SYMBOL>(replaced);
}

std::unique_ptr<SYMBOL> ChangeToNewKind(SYMBOL& old, std::unique_ptr<SYMBOL> fresh) {
    CHART* chart = old.GetChart();
    if (chart == nullptr) throw xChartInternal(&old, "The symbol to replace is in no chart", kChartInconsistencyCaption);
    // This has to run while the old routing is still in the chart, because RebalancePercentages
    // counts it among those leaving the node.
    if (PERCENT_RTG* leaving = old.AsPercentRtg()) RebalancePercentages(*leaving);
    if (PERCENT_RTG* arriving = fresh->AsPercentRtg()) {
        const CONN* line = old.AsConn();
        // The source comes from the old line, as the new symbol receives its values only in
        // ReplaceWithNewKind. If the old symbol is no connection, or has no source,
        // DefaultPercentage gets null and sets nothing.
        const std::int32_t source = line ? line->GetSourceId() : NOT_CONNECTED;
        DefaultPercentage(*arriving,
                          source == NOT_CONNECTED ? nullptr : FindSymbolInChart(chart, static_cast<std::uint32_t>(source)));
    }
    std::unique_ptr<SYMBOL> replaced = ReplaceWithNewKind(old, std::move(fresh));
    chart->SetModified();
    return replaced;
}

std::optional<LineStyle> ConnectionStyle(std::int32_t kind) {
    switch (kind) {
        case SYMBOL::ST_CONT_ARV: return LineStyle{1, 12, 0};
        case SYMBOL::ST_PERCENT_RTG: return LineStyle{1, 3, 0};
        case SYMBOL::ST_ALTERNATE_RTG: return LineStyle{1, 3, 9};
        case SYMBOL::ST_GET_KEEP_RES: return LineStyle{3, 9, 0};
        case SYMBOL::ST_GET_FREE_RES: return LineStyle{3, 9, 9};
        case SYMBOL::ST_FREE_RES: return LineStyle{3, 9, 0};
        case SYMBOL::ST_ORDER_SIG: return LineStyle{2, 6, 0};
        case SYMBOL::ST_ALTERNATE_RES: return LineStyle{3, 9, 9};
        default: return std::nullopt;
    }
}

std::optional<LineStyle> ConnectionStyleForEnds(std::int32_t newKind, SYMBOL& connection) {
    RESOURCE_CONN* resourceConn = connection.AsResourceConn();
    // Both ends must be connected before their ids are cast and looked up. The connection supplies
    // only its ends here; the kind being styled is newKind, which may differ from its present one.
    if (resourceConn != nullptr && resourceConn->GetSourceId() != NOT_CONNECTED && resourceConn->GetDestId() != NOT_CONNECTED) {
        CHART* chart = ChartOf(connection);
        const bool startIsResource =
            IsKind(FindSymbolInChart(chart, static_cast<std::uint32_t>(resourceConn->GetSourceId())), SYMBOL::ST_RESOURCE_NODE);
        const bool endIsResource =
            IsKind(FindSymbolInChart(chart, static_cast<std::uint32_t>(resourceConn->GetDestId())), SYMBOL::ST_RESOURCE_NODE);
        if (!startIsResource && endIsResource && newKind == SYMBOL::ST_GET_KEEP_RES) return kResourceSideStyle;
        // A free that starts at a resource gets 3, 0, 9 instead of 3, 9, 0, so the arrow moves
        // from the line's end to its start.
        if (startIsResource && newKind == SYMBOL::ST_FREE_RES) return kResourceSideStyle;
    }
    return ConnectionStyle(newKind);
}

std::vector<PERCENT_RTG*> PercentRoutingsLeaving(SYMBOL& node) {
    CHART* chart = ChartOf(node);
    const auto nodeId = static_cast<std::int32_t>(node.GetId());
    std::vector<PERCENT_RTG*> leaving;
    const SYM_IDS& links = node.GetLinks();
    for (std::uint32_t i = 0; i < links.GetCount(); ++i) {
        SYMBOL* linked = FindSymbolInChart(chart, links.GetAt(i));
        PERCENT_RTG* routing = linked ? linked->AsPercentRtg() : nullptr;
        // A node's links also name lines that end at it, so the source is compared. The returned
        // pointers belong to the chart and go stale once a routing is replaced or deleted.
        if (routing != nullptr && routing->GetSourceId() == nodeId) leaving.push_back(routing);
    }
    return leaving;
}

void DefaultPercentage(PERCENT_RTG& routing, SYMBOL* start) {
    if (start == nullptr) return;
    int found = 0;
    double sum = 0;
    PERCENT_RTG* other = nullptr;
    for (PERCENT_RTG* candidate : PercentRoutingsLeaving(*start)) {
        // The routing itself, or the line it is about to replace, has the same id.
        if (candidate->GetId() == routing.GetId()) continue;
        ++found;
        sum += ParseShare(candidate->percentage);
        other = candidate;
    }
    // The sum matters only when there is exactly one other routing. If that one holds 30, this one
    // gets 70; if it holds 100, both get 50. With two others at 60 and 40, this one gets 0 and
    // theirs stay. A share that is not a number counts as 0, which leaves 100.
    if (found == 0) {
        routing.percentage = "100";
    } else if (found == 1) {
        if (sum >= 100) {
            routing.percentage = "50";
            other->percentage = "50";
            // Needed because a routing other than the one passed in has changed, and it may be the
            // symbol on show.
            RefreshShownSymbol();
        } else {
            routing.percentage = FormatShare(100 - sum);
        }
    } else {
        routing.percentage = "0";
    }
}

void RebalancePercentages(PERCENT_RTG& routing) {
    const std::int32_t sourceId = routing.GetSourceId();
    if (sourceId == NOT_CONNECTED) return;
    SYMBOL* node = FindSymbolInChart(ChartOf(routing), static_cast<std::uint32_t>(sourceId));
    if (node == nullptr) return;
    const std::vector<PERCENT_RTG*> leaving = PercentRoutingsLeaving(*node);
    PERCENT_RTG* remaining = nullptr;
    for (PERCENT_RTG* candidate : leaving) {
        if (candidate != &routing) remaining = candidate;
    }
    // The count of 2 includes the routing that is leaving. Of two routings at 30 and 70, when the
    // first goes the second becomes 100; with three or more, the remaining shares are left alone.
    if (leaving.size() == 2 && remaining != nullptr) {
        remaining->percentage = "100";
        RefreshShownSymbol();
    }
}

namespace {

// The end of the plain decimal ("-12.5e3") that starts at first, or first when none does. Only
// plain decimals: from_chars alone would take "inf", "nan" and hexadecimal forms.
const char* DecimalEnd(const char* first, const char* last) {
    const char* p = first;
    if (p < last && (*p == '+' || *p == '-')) ++p;
    bool digits = false;
    while (p < last && *p >= '0' && *p <= '9') ++p, digits = true;
    if (p < last && *p == '.') {
        ++p;
        while (p < last && *p >= '0' && *p <= '9') ++p, digits = true;
    }
    // Checked after both digit runs, so ".5" and "5." are numbers, but a lone sign or point is
    // not.
    if (!digits) return first;
    if (p < last && (*p == 'e' || *p == 'E')) {
        const char* mantissaEnd = p;
        ++p;
        if (p < last && (*p == '+' || *p == '-')) ++p;
        bool exponentDigits = false;
        while (p < last && *p >= '0' && *p <= '9') ++p, exponentDigits = true;
        // An "e" without digits after it is not part of the number: for "1e+" the end lies just
        // after the 1.
        if (!exponentDigits) return mantissaEnd;
    }
    return p;
}

// The decimal DecimalEnd found; nothing when it does not fit a double.
std::optional<double> ReadDecimal(const char* first, const char* end) {
    // from_chars does not accept a leading plus sign, so it is stepped over. The text must not be
    // empty, since its first character is read; both callers return early when DecimalEnd finds
    // nothing.
    const char* number = *first == '+' ? first + 1 : first;
    double value = 0;
    const std::from_chars_result read = std::from_chars(number, end, value, std::chars_format::general);
    if (read.ec != std::errc() || read.ptr != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

}  // namespace

double ParseShare(const char* text) {
    if (text == nullptr) return 0;
    const char* first = text;
    while (*first == ' ' || *first == '\t') ++first;
    const char* last = first + std::strlen(first);
    while (last > first && (last[-1] == ' ' || last[-1] == '\t')) --last;
    const char* end = DecimalEnd(first, last);
    // The number must fill the whole trimmed text: " 12.5 " is 12.5, but "12 34" is 0, where
    // ParseLeadingShare gives 12.
    if (end == first || end != last) return 0;
    return ReadDecimal(first, end).value_or(0);
}

double ParseLeadingShare(const char* text) {
    if (text == nullptr) return 0;
    const char* first = text;
    while (*first == ' ' || *first == '\t') ++first;
    const char* end = DecimalEnd(first, first + std::strlen(first));
    if (end == first) return 0;
    // Too large for a double: as large as it can be, so it lies outside any range of shares.
    return ReadDecimal(first, end).value_or(*first == '-' ? -HUGE_VAL : HUGE_VAL);
}

CString FormatShare(double share) {
    char text[64];
    // Six significant digits, with no trailing zeros: 66.6666667 becomes "66.6667" and 70.0
    // becomes "70". to_chars writes no terminating null, so the length is passed to CString
    // explicitly.
    const std::to_chars_result written = std::to_chars(text, text + sizeof text, share, std::chars_format::general, 6);
    if (written.ec != std::errc()) return CString("0");
    return CString(text, static_cast<int>(written.ptr - text));
}
