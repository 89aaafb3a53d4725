// Turning a symbol into one of another kind for the same host object: the type combos of the
// pages (ChangeSymbolType) and the automation method Chart.ChangeType (ReplaceSymbolKind) use it.
//
// The replaced symbol is never deleted at once: it waits for deletion in the session's pending
// work, and a page or pending show that held it shows its replacement after the next idle pass.
// Until then a page exchanges nothing with it (IsLiveSymbol).
#pragma once

#include <cstdint>
#include <memory>

class PAGE_CORE;
class SYMBOL;

// A new symbol of the kind with that id; null for a kind no class can be made for (untyped
// connection 4, order signal 24, the unused 20 and 27, and anything above 28).
std::unique_ptr<SYMBOL> NewSymbolOfKind(std::int32_t kind, std::uint32_t id);

// Replaces the symbol in its chart by a new one of the kind: the shares of percentage routings
// are rebalanced (old) or defaulted (new) first, the new symbol takes over the common values and
// the old one's place, the chart is marked modified, and the old symbol is retired
// (RetireReplacedSymbol, session/session.h); a pending show or a shown page set of the old symbol
// then shows the new one. Null, and nothing changed, when the kind is the present one, has no
// class, or the symbol is in no chart.
SYMBOL* ReplaceSymbolKind(SYMBOL& old, std::int32_t newKind);

// What a type change asks of the host: the look of a host line after its symbol's kind changed.
class HostLineStyler {
public:
    virtual ~HostLineStyler() = default;
    // The host line with that id gets the look of the kind; nothing when the host has no such line.
    virtual void StyleLine(std::uint32_t lineId, std::int32_t kind) = 0;
};

// The type combo of a page changed: the page is applied (its combo index among its fields), and
// when the table's kind at that index differs from the old symbol's, the symbol is replaced
// (ReplaceSymbolKind), the page's symbol becomes the new one, the new symbol's pages are queued
// for the idle pass, and, for a node, every attached line whose kind its ends now call for is
// re-typed, retired and its host line restyled through styler (when given). *changed is 1 when
// the symbol was replaced, else 0.
void ChangeSymbolType(PAGE_CORE& page, const std::int32_t* table, const int* comboIndex, SYMBOL* old, int* changed,
                      HostLineStyler* styler = nullptr);
