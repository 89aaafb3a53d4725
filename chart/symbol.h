// SYMBOL: the base of every chart symbol (one per host shape or line), its kind codes and
// categories, the ids of the lines attached to it, and the text-to-identifier rule for names.
// Kinds are told apart by SYMBOL::type or by the virtual casts, never by run-time type queries.
#pragma once

#include <cstdint>

#include "foundation/olist.h"
#include "platform/cstring.h"

class ACTIVITY_NODE;
class ALTERNATE_RES;
class ALTERNATE_RTG;
class ARRIVAL;
class ATTACH_RTG;
class CHART;
class CONDITIONAL_RTG;
class CONN;
class CONT_ARV;
class CREATE_RTG;
class DAILY_ARV;
class DETACH_RTG;
class ELSE_RTG;
class ENTITY_NODE;
class FREE_RES;
class GET_FREE_RES;
class GET_KEEP_RES;
class LINK_NODE;
class MERGE_RTG;
class NODE;
class ORDERED_ARV;
class ORDERED_RTG;
class ORDER_SIG;
class PERCENT_RTG;
class PERIODIC_ARV;
class PICKUP_RTG;
class PLACE_NODE;
class RENEGE_RTG;
class RESOURCE_CONN;
class RESOURCE_NODE;
class ROUTE;
class SCHED_ARV;
class STORAGE_NODE;
class UNKNOWN_CONN;
class VISITOR;

// What the model generation keeps for a symbol while it translates it; the translator's own
// class derives from this, so the chart can delete an object it owns without knowing it.
class SymbolTranslation {
public:
    virtual ~SymbolTranslation() = default;
};

// The value of a connection end that is attached to no symbol.
inline constexpr std::int32_t NOT_CONNECTED = -2;

enum SYMBOL_CATEGORY : std::int32_t {
    SC_NODE = 1,
    SC_ARRIVAL = 2,
    SC_ROUTE = 3,
    SC_RESOURCE_CONN = 4,
    SC_ORDER_SIG = 5,
    SC_UNKNOWN_CONN = 10,
};

// The ids of the connections attached to a symbol, each once, in the order attached.
class SYM_IDS : public OLIST<std::uint32_t> {
public:
    // Appends the id and answers its position; throws xChartInternal when it is there already.
    std::int32_t Add(const std::uint32_t& id) override;
    // Removes the id; throws xChartInternal when it is not there.
    void Remove(std::uint32_t id);
    bool Contains(std::uint32_t id) const;
};

class SYMBOL {
public:
    enum SYMBOL_TYPE : std::int32_t {
        ST_ENTITY_NODE = 0,
        ST_ACTIVITY_NODE = 1,
        ST_STORAGE_NODE = 2,
        ST_RESOURCE_NODE = 3,
        ST_UNKNOWN_CONN = 4,
        ST_CONT_ARV = 5,
        ST_PERIODIC_ARV = 6,
        ST_ORDERED_ARV = 7,
        ST_SCHED_ARV = 8,
        ST_DAILY_ARV = 9,
        ST_PERCENT_RTG = 10,
        ST_CREATE_RTG = 11,
        ST_ATTACH_RTG = 12,
        ST_DETACH_RTG = 13,
        ST_MERGE_RTG = 14,
        ST_CONDITIONAL_RTG = 15,
        ST_PICKUP_RTG = 16,
        ST_ORDERED_RTG = 17,
        ST_ALTERNATE_RTG = 18,
        ST_RENEGE_RTG = 19,
        ST_GET_KEEP_RES = 21,
        ST_GET_FREE_RES = 22,
        ST_FREE_RES = 23,
        ST_ORDER_SIG = 24,
        ST_ELSE_RTG = 25,
        ST_ALTERNATE_RES = 26,
        ST_LINK_NODE = 28,
    };

    virtual ~SYMBOL();
    SYMBOL& operator=(const SYMBOL&) = delete;

    // name becomes MakeIdentifier(name).
    void SanitizeName();
    // Takes over the values of another symbol, of this class or another: id, category, chart,
    // name and links, the logic only between connections; subclasses add their own fields.
    virtual void CopyFrom(const SYMBOL& other);
    // Detaches every connection attached to this symbol (the end naming it becomes free).
    virtual void Unlink();

    // This symbol as a node or connection; throws xChartInternal "NOT A NODE" / "NOT A CONN".
    virtual NODE* ToNode();
    virtual CONN* ToConn();
    // This symbol when it is of that class (or derives from it), else null.
    virtual NODE* AsNode() { return nullptr; }
    virtual CONN* AsConn() { return nullptr; }
    virtual ARRIVAL* AsArrival() { return nullptr; }
    virtual ROUTE* AsRoute() { return nullptr; }
    virtual RESOURCE_CONN* AsResourceConn() { return nullptr; }
    virtual ORDER_SIG* AsOrderSig() { return nullptr; }
    virtual ENTITY_NODE* AsEntityNode() { return nullptr; }
    virtual RESOURCE_NODE* AsResourceNode() { return nullptr; }
    virtual PLACE_NODE* AsPlaceNode() { return nullptr; }
    virtual ACTIVITY_NODE* AsActivityNode() { return nullptr; }
    virtual STORAGE_NODE* AsStorageNode() { return nullptr; }
    virtual CONT_ARV* AsContArv() { return nullptr; }
    virtual PERIODIC_ARV* AsPeriodicArv() { return nullptr; }
    virtual ORDERED_ARV* AsOrderedArv() { return nullptr; }
    virtual SCHED_ARV* AsSchedArv() { return nullptr; }
    virtual DAILY_ARV* AsDailyArv() { return nullptr; }
    virtual PERCENT_RTG* AsPercentRtg() { return nullptr; }
    virtual CREATE_RTG* AsCreateRtg() { return nullptr; }
    virtual ATTACH_RTG* AsAttachRtg() { return nullptr; }
    virtual DETACH_RTG* AsDetachRtg() { return nullptr; }
    virtual MERGE_RTG* AsMergeRtg() { return nullptr; }
    virtual CONDITIONAL_RTG* AsConditionalRtg() { return nullptr; }
    virtual PICKUP_RTG* AsPickupRtg() { return nullptr; }
    virtual ORDERED_RTG* AsOrderedRtg() { return nullptr; }
    virtual ALTERNATE_RTG* AsAlternateRtg() { return nullptr; }
    virtual RENEGE_RTG* AsRenegeRtg() { return nullptr; }
    virtual ELSE_RTG* AsElseRtg() { return nullptr; }

    // Calls the visitor's operation for this symbol's own class and returns its result.
    virtual int Accept(VISITOR& visitor);

    // A new symbol of the same class with every value of this one but its links and
    // translation object; a connection's ends are free in the copy.
    virtual SYMBOL* MakeCopy() const = 0;

    std::uint32_t GetId() const { return id; }
    // Tells the owning chart, whose index goes by id.
    void SetId(std::uint32_t newId);
    SYMBOL_TYPE GetType() const { return type; }
    SYMBOL_CATEGORY GetCategory() const { return category; }
    void SetCategory(SYMBOL_CATEGORY newCategory) { category = newCategory; }
    CHART* GetChart() const { return chart; }
    void SetChart(CHART* owner) { chart = owner; }
    int OwnsTrnObject() const { return ownsTrnObject; }
    void SetOwnsTrnObject(int owns) { ownsTrnObject = owns; }
    const SYM_IDS& GetLinks() const { return links; }

    // The symbol of that id in the owning chart; throws xChartInternal when there is none
    // (or no chart).
    SYMBOL* FindSymbol(std::uint32_t symbolId) const;
    // The first symbol of the owning chart with exactly that name, or null.
    SYMBOL* FindSymbolByName(const char* symbolName) const;
    bool IsSourceOf(const CONN& conn) const;
    bool IsDestOf(const CONN& conn) const;

    // What the walks over a large chart read of every symbol comes first, beside the vtable
    // pointer that their virtual calls read anyway: the id (a lookup by id checks the one it
    // finds) and the type, then the translation object with its ownership in one 16 bytes.
protected:
    std::uint32_t id;
    SYMBOL_TYPE type;

public:
    SymbolTranslation* trnObject = nullptr;

protected:
    int ownsTrnObject = 1;
    SYMBOL_CATEGORY category;
    CHART* chart = nullptr;

public:
    CString name;
    CString logic;
    // Changed only by the end operations of CONN.
    SYM_IDS links;

protected:
    SYMBOL(std::uint32_t hostId, SYMBOL_CATEGORY symbolCategory, SYMBOL_TYPE symbolType)
        : id(hostId), type(symbolType), category(symbolCategory) {}
    // For MakeCopy: the copy has no links and no translation object.
    SYMBOL(const SYMBOL& other);

    friend class CONN;
};

// A name made an identifier: blanks become '_', ASCII punctuation but '_' is dropped,
// everything else (letters, digits, control and high bytes) is kept.
CString MakeIdentifier(const char* text);
