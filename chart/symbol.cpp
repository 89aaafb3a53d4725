/*
 * Implements what all chart symbols share: identity, copying, lookup through the chart, and the
 * list of attached connection ids. The two directions of a link must agree, as a symbol lists its
 * connections and each connection names its end symbols by id; Unlink takes both apart. Broken
 * expectations, such as a duplicate id or a wrong cast, are raised as xChartInternal.
 */
#include "chart/symbol.h"

#include "chart/chart.h"
#include "chart/chart_exceptions.h"
#include "chart/conn_symbols.h"
#include "chart/symbol_lookup.h"
#include "chart/visitor.h"

// Keeps the ids unique, which lets Remove stop after one.
std::int32_t SYM_IDS::Add(const std::uint32_t& id) {
    if (Contains(id)) throw xChartInternal(nullptr, "SYM_IDS::Add() : Id already in list", kChartInconsistencyCaption);
    return OLIST<std::uint32_t>::Add(id);
}

// An absent id is an error, so callers that are unsure ask Contains first.
void SYM_IDS::Remove(std::uint32_t id) {
    const std::int32_t position = Find(id, 1);
    if (position < 0) throw xChartInternal(nullptr, "SYM_IDS::Remove() : Id not in list", kChartInconsistencyCaption);
    RemoveAt(static_cast<std::uint32_t>(position));
}

bool SYM_IDS::Contains(std::uint32_t id) const {
    for (std::uint32_t i = 0; i < GetCount(); ++i) {
        if (GetAt(i) == id) return true;
    }
    return false;
}

// links and trnObject are not taken over, so a copy has no attached connections and never shares
// the object the destructor may delete.
SYMBOL::SYMBOL(const SYMBOL& other)
    : id(other.id), type(other.type), category(other.category), chart(other.chart), name(other.name), logic(other.logic) {}

SYMBOL::~SYMBOL() {
    if (trnObject != nullptr && ownsTrnObject) delete trnObject;
}

void SYMBOL::SanitizeName() { name = MakeIdentifier(name); }

void SYMBOL::SetId(std::uint32_t newId) {
    // The chart is told before the id changes, and not at all when the id stays the same.
    if (newId != id && chart != nullptr) chart->SymbolIdChanged();
    id = newId;
}

void SYMBOL::CopyFrom(const SYMBOL& other) {
    SYMBOL& source = const_cast<SYMBOL&>(other);  // the casts are not const
    // Runs before chart is replaced, so the notice goes to the chart this symbol belonged to.
    SetId(other.id);
    category = other.category;
    chart = other.chart;
    name = other.name;
    // Logic passes just between two connections; otherwise this symbol keeps its own.
    if (AsConn() != nullptr && source.AsConn() != nullptr) logic = other.logic;
    links = other.links;
}

void SYMBOL::Unlink() {
    // Walk a copy: clearing an end changes links.
    const SYM_IDS attached = links;
    for (std::uint32_t i = 0; i < attached.GetCount(); ++i) {
        const std::uint32_t connId = attached.GetAt(i);
        SYMBOL* found = FindSymbolInChart(chart, connId);
        CONN* conn = found ? found->AsConn() : nullptr;
        if (conn != nullptr) {
            // Both ends are tested because a connection may start and finish at the same symbol.
            if (IsSourceOf(*conn)) conn->ClearSource();
            if (IsDestOf(*conn)) conn->ClearDest();
        }
        // A line that does not name this symbol (or is gone) must not stay listed either.
        if (links.Contains(connId)) links.Remove(connId);
    }
}

NODE* SYMBOL::ToNode() { throw xChartInternal(this, "NOT A NODE", kChartInconsistencyCaption); }

CONN* SYMBOL::ToConn() { throw xChartInternal(this, "NOT A CONN", kChartInconsistencyCaption); }

int SYMBOL::Accept(VISITOR& visitor) { return visitor.VisitSymbol(this); }

// Throws without a chart, whereas FindSymbolByName answers null then.
SYMBOL* SYMBOL::FindSymbol(std::uint32_t symbolId) const {
    if (chart == nullptr) {
        CString message;
        message.Format("CHART::Find(id = %ld)\n\nSymbol not found.", static_cast<long>(static_cast<std::int32_t>(symbolId)));
        throw xChartInternal(nullptr, message, kChartInconsistencyCaption);
    }
    return chart->FindSymbol(symbolId);
}

SYMBOL* SYMBOL::FindSymbolByName(const char* symbolName) const { return chart ? chart->FindByName(symbolName) : nullptr; }

// The ends are signed so that they can hold NOT_CONNECTED, hence the cast of the id.
bool SYMBOL::IsSourceOf(const CONN& conn) const { return static_cast<std::int32_t>(id) == conn.sourceId; }

bool SYMBOL::IsDestOf(const CONN& conn) const { return static_cast<std::int32_t>(id) == conn.destId; }

// Whitespace becomes an underscore and ASCII punctuation other than the underscore is dropped:
// "Part #2-a" gives "Part_2a". Null gives an empty text, and a leading digit is kept.
CString MakeIdentifier(const char* text) {
    CString result;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text ? text : ""); *p; ++p) {
        const unsigned char c = *p;
        const bool blank = c == ' ' || (c >= '\t' && c <= '\r');
        const bool alnum = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        // Bytes from 0x7F up are not punctuation here, so accented letters pass through unchanged.
        const bool punct = c > ' ' && c < 0x7F && !alnum;
        if (blank) {
            result += '_';
        } else if (!punct || c == '_') {
            result += static_cast<char>(c);
        }
    }
    return result;
}
