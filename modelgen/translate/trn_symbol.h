// Translation objects: what the translation learns and makes for one chart symbol, linking the
// symbol with its model elements. TRN_SYMBOL is the base; TRN_NODE serves resources and
// TRN_ENTITY_NODE entities. The kinds are told apart by the virtual casts only.
#pragma once

#include <cstdint>

#include "chart/chart.h"
#include "chart/symbol.h"
#include "foundation/geometry.h"
#include "foundation/plist.h"
#include "modelgen/model/run_arena.h"
#include "platform/cstring.h"

class NODE;
class ENTITY_NODE;
class QV_ENTITY;
class TRN_NODE;
class TRN_ENTITY_NODE;
class TRN_PLACE_NODE;
class TRN_SUBCHART;
class TRN_CONN;
class TRN_ARRIVAL;
class TRN_ROUTE;
class TRN_RESOURCE_CONN;
class TRN_ORDER_SIG;

// What a place's checks ask of one of its lines: its kind, the casts asked of it and whether it
// leaves the place. Noted while the line is read anyway, when the place's object is made: the
// checks of pass 2 would otherwise read every line of the chart once more.
struct TRN_LINE_FACTS {
    enum : std::uint16_t {
        ROUTING = 1,        // AsRoute
        LEAVES = 2,         // the line's source is the place
        CONT_ARV = 4,       // AsContArv
        RENEGE = 8,         // AsRenegeRtg
        PICKUP = 16,        // AsPickupRtg
        PERCENT = 32,       // AsPercentRtg
        ORDER_SIG = 64,     // AsOrderSig
        RESOURCE_CONN = 128,  // AsResourceConn
        ELSE = 256,         // AsElseRtg
        // A routing that only comes in here, of a kind whose visit does all its work while the
        // place it leaves is translated: the place it comes into need not visit it.
        PASSES_IN = 512,
        ARRIVAL = 1024,     // AsArrival
    };
    // The line's facts; owner is the symbol whose line it is.
    static TRN_LINE_FACTS Of(CONN* conn, const SYMBOL* owner);
    bool Is(std::uint16_t flag) const { return (flags & flag) != 0; }

    SYMBOL::SYMBOL_TYPE type;
    std::uint16_t flags;
};

// The connections attached to a symbol, fixed when its object is made: one piece of the open
// arena (of the heap without one), not a list that grows a heap piece for every symbol.
class TRN_CONN_LIST {
public:
    TRN_CONN_LIST() = default;
    TRN_CONN_LIST(const TRN_CONN_LIST&) = delete;
    TRN_CONN_LIST& operator=(const TRN_CONN_LIST&) = delete;
    ~TRN_CONN_LIST();

    // Room for n connections, once, before any is added. Inline for the lines, which mostly
    // have nothing attached.
    void Reserve(std::uint32_t n) {
        if (!items && n != 0) MakeRoom(n);
    }
    // Within the room reserved.
    void Add(CONN* conn) { items[count++] = conn; }
    // Notes the facts of every line for owner (once, after the lines are added).
    void NoteFacts(const SYMBOL* owner);

    std::uint32_t GetCount() const { return count; }
    // The lines, GetCount of them, for a walk that asks for them ahead.
    CONN* const* Items() const { return items; }
    // True when nothing of the list lies outside the arena it was made in.
    bool InArena() const { return arenaDepth != 0 || (!items && !facts); }
    // X_LIST_OUTOFBOUNDS past the last, as the program's lists.
    CONN* GetAt(std::uint32_t position) const {
        if (position >= count) OutOfBounds();
        return items[position];
    }
    // The facts noted of that line; X_LIST_OUTOFBOUNDS past the last or before they are noted.
    const TRN_LINE_FACTS& FactsAt(std::uint32_t position) const {
        if (position >= count || !facts) OutOfBounds();
        return facts[position];
    }

private:
    [[noreturn]] static void OutOfBounds();
    void MakeRoom(std::uint32_t n);

    CONN** items = nullptr;
    TRN_LINE_FACTS* facts = nullptr;
    std::uint32_t count = 0;
    // The arena of both pieces by number (see RunArena::CurrentDepth), 0 for the heap: a byte
    // beside the count, where the arena's address made every translation object a word longer.
    std::uint8_t arenaDepth = 0;
};

// Made in the generation's arena when one is open.
class TRN_SYMBOL : public SymbolTranslation, public tv::RunAllocated {
public:
    // Lists the connections attached to the symbol.
    explicit TRN_SYMBOL(SYMBOL* symbol);
    TRN_SYMBOL(const TRN_SYMBOL&) = delete;
    TRN_SYMBOL& operator=(const TRN_SYMBOL&) = delete;
    ~TRN_SYMBOL() override = default;

    virtual void Deactivate() { active = 0; }
    virtual TRN_NODE* AsNode() { return nullptr; }
    virtual TRN_ENTITY_NODE* AsEntityNode() { return nullptr; }
    virtual TRN_PLACE_NODE* AsPlaceNode() { return nullptr; }
    virtual TRN_SUBCHART* AsSubchart() { return nullptr; }
    virtual TRN_CONN* AsConn() { return nullptr; }
    virtual TRN_ARRIVAL* AsArrival() { return nullptr; }
    virtual TRN_ROUTE* AsRoute() { return nullptr; }
    virtual TRN_RESOURCE_CONN* AsResourceConn() { return nullptr; }
    virtual TRN_ORDER_SIG* AsOrderSig() { return nullptr; }

    int IsActive() const { return active; }
    // The object took a part from outside the arena: the teardown destroys it.
    void HoldsHeapPart() {
        if (!leftToArena) return;
        leftToArena = false;
        symbol->SetOwnsTrnObject(1);
    }

    // Made in the generation's arena and holding nothing outside it (MadeForRun says so), the
    // object is left to the arena: its teardown would read every line of it once more. Beside
    // the object's first words, which the teardown reads anyway; first, in the padding after
    // madeInArena.
    bool leftToArena = false;
    int active = 1;
    SYMBOL* symbol;
    // The connections attached to the symbol (null entries for linked symbols that are no
    // connection are left out).
    TRN_CONN_LIST conns;
};

// SYMBOL::FindSymbol's answer for an id the chart's lookup did not find.
SYMBOL* EndNotLookedUp(const SYMBOL* symbol, std::uint32_t id);

// The symbol of that id in the chart of symbol (a line's end or a shape's line); xChartInternal
// "Symbol not found" as SYMBOL::FindSymbol when there is none. Inline: asked for both ends of
// every line when its object is made.
inline SYMBOL* EndOf(const SYMBOL* symbol, std::uint32_t id) {
    const CHART* chart = symbol->GetChart();
    SYMBOL* found = chart ? chart->Lookup(id) : nullptr;
    return found ? found : EndNotLookedUp(symbol, id);
}

// True when the text keeps its characters in place, in no heap piece of their own.
bool TextInPlace(const CString& text);

// The object of the translator's kind T for the symbol, left to the arena (leftToArena) when one
// is open and T::PartsInArena finds every part of it there. T is the object's own class. An
// object left to the arena is not the symbol's to delete: the teardown, which reads every symbol
// anyway, need not read the object too to find that out.
template <class T, class S>
T* MadeForRun(S* symbol) {
    T* object = new T(symbol);
    object->leftToArena = tv::RunArena::Current() != nullptr && object->T::PartsInArena();
    if (object->leftToArena) symbol->SetOwnsTrnObject(0);
    return object;
}

// The translation object of a symbol, or null when it has none (or is of another class).
inline TRN_SYMBOL* TrnOf(const SYMBOL* symbol) {
    return symbol ? static_cast<TRN_SYMBOL*>(symbol->trnObject) : nullptr;
}

class TRN_NODE : public TRN_SYMBOL {
public:
    explicit TRN_NODE(NODE* node);
    TRN_NODE* AsNode() override { return this; }
    // Every part in the arena (see MadeForRun); a class that adds parts says so of its own.
    bool PartsInArena() const { return conns.InArena(); }

    // The shape's rectangle in model coordinates (its chart's origin added).
    LRECT rect;
};

class TRN_ENTITY_NODE : public TRN_NODE {
public:
    explicit TRN_ENTITY_NODE(ENTITY_NODE* node);
    TRN_ENTITY_NODE* AsEntityNode() override { return this; }
    bool PartsInArena() const { return TRN_NODE::PartsInArena(); }

    QV_ENTITY* entity = nullptr;
    // The entity's graphic number for this run and its picture's id in the run's library:
    // the shape's own quantities until the run adds its picture to the library. Kept here so
    // the run never changes what the chart stores.
    std::int32_t graphicNumber;
    std::int32_t libraryId;
};
