// The remaining connection kinds: the routings (ROUTE and its kinds) that move entities between
// nodes, the resource connections (RESOURCE_CONN and its kinds) that tie a resource to an
// activity, and the order signal that places orders for entities.
#pragma once

#include <cstdint>

#include "chart/conn_symbols.h"
#include "foundation/time_values.h"

// The shared base of the routings. It has no MakeCopy of its own and its constructors are
// protected, so objects are made through the derived kinds.
class ROUTE : public CONN {
public:
    // Carries move time, quantity, new name and cost per move from another routing, then the
    // CONN part.
    void CopyFrom(const SYMBOL& other) override;
    // Answers for all kinds derived from ROUTE, which lets CopyFrom accept any of them as a
    // source.
    ROUTE* AsRoute() override { return this; }
    int Accept(VISITOR& visitor) override;

    // Starts at one minute.
    TIME_UNIT moveTime{"1", TIME_UNIT::MIN};
    // Held as text, as are newName and costPerMove, so code that needs a number has to convert it.
    CString quantity = "1";
    CString newName;
    CString costPerMove = "0";
    // When a create or detach routing acts: 0 after the activity, 1 before it.
    std::int32_t beforeAfter = 0;

protected:
    // Fixes the category to SC_ROUTE; the derived kind supplies just its symbol type.
    ROUTE(std::uint32_t hostId, SYMBOL_TYPE symbolType) : CONN(hostId, SC_ROUTE, symbolType) {}
    // Protected, so a routing is duplicated through MakeCopy and cannot be sliced to a plain ROUTE
    // by outside code.
    ROUTE(const ROUTE&) = default;
};

// Adds a percentage to the routing. CopyFrom is not overridden, so the percentage travels with
// MakeCopy but not with CopyFrom.
class PERCENT_RTG : public ROUTE {
public:
    explicit PERCENT_RTG(std::uint32_t hostId) : ROUTE(hostId, ST_PERCENT_RTG) {}
    PERCENT_RTG* AsPercentRtg() override { return this; }
    int Accept(VISITOR& visitor) override;
    // The caller owns the new object. It keeps the id and chart of the original, while the SYMBOL
    // copy constructor leaves links out. The other kinds below copy in the same way.
    SYMBOL* MakeCopy() const override { return new PERCENT_RTG(*this); }

    // Text that starts as the full hundred, so a newly made routing takes everything until it is
    // changed.
    CString percentage = "100";

protected:
    PERCENT_RTG(const PERCENT_RTG&) = default;
};

// Uses the inherited beforeAfter to tell when it acts, and adds one setting of its own.
class CREATE_RTG : public ROUTE {
public:
    explicit CREATE_RTG(std::uint32_t hostId) : ROUTE(hostId, ST_CREATE_RTG) {}
    CREATE_RTG* AsCreateRtg() override { return this; }
    int Accept(VISITOR& visitor) override;
    SYMBOL* MakeCopy() const override { return new CREATE_RTG(*this); }

    // Off in a new routing; CopyFrom does not carry it.
    std::int32_t reunite = 0;

protected:
    CREATE_RTG(const CREATE_RTG&) = default;
};

// Adds the choice of which entity to attach to, which starts as any entity.
class ATTACH_RTG : public ROUTE {
public:
    explicit ATTACH_RTG(std::uint32_t hostId) : ROUTE(hostId, ST_ATTACH_RTG) {}
    ATTACH_RTG* AsAttachRtg() override { return this; }
    int Accept(VISITOR& visitor) override;
    SYMBOL* MakeCopy() const override { return new ATTACH_RTG(*this); }

    // 0 the entity that created it, 1 any entity.
    std::int32_t attachTo = 1;

protected:
    ATTACH_RTG(const ATTACH_RTG&) = default;
};

// Shares beforeAfter with CREATE_RTG and adds a condition.
class DETACH_RTG : public ROUTE {
public:
    explicit DETACH_RTG(std::uint32_t hostId) : ROUTE(hostId, ST_DETACH_RTG) {}
    DETACH_RTG* AsDetachRtg() override { return this; }
    int Accept(VISITOR& visitor) override;
    SYMBOL* MakeCopy() const override { return new DETACH_RTG(*this); }

    // Empty in a new routing. It is separate from the field of the same name in CONDITIONAL_RTG,
    // so the two are not reachable through a common base.
    CString condition;

protected:
    DETACH_RTG(const DETACH_RTG&) = default;
};

// Has no fields beyond those of ROUTE; the symbol type, the cast and the visitor method set it
// apart.
class MERGE_RTG : public ROUTE {
public:
    explicit MERGE_RTG(std::uint32_t hostId) : ROUTE(hostId, ST_MERGE_RTG) {}
    MERGE_RTG* AsMergeRtg() override { return this; }
    int Accept(VISITOR& visitor) override;
    SYMBOL* MakeCopy() const override { return new MERGE_RTG(*this); }

protected:
    MERGE_RTG(const MERGE_RTG&) = default;
};

// Adds the condition text, which starts empty and is not carried by CopyFrom.
class CONDITIONAL_RTG : public ROUTE {
public:
    explicit CONDITIONAL_RTG(std::uint32_t hostId) : ROUTE(hostId, ST_CONDITIONAL_RTG) {}
    CONDITIONAL_RTG* AsConditionalRtg() override { return this; }
    int Accept(VISITOR& visitor) override;
    SYMBOL* MakeCopy() const override { return new CONDITIONAL_RTG(*this); }

    CString condition;

protected:
    CONDITIONAL_RTG(const CONDITIONAL_RTG&) = default;
};

// The counterpart of ATTACH_RTG in its data: one choice between a related entity and any entity.
class PICKUP_RTG : public ROUTE {
public:
    explicit PICKUP_RTG(std::uint32_t hostId) : ROUTE(hostId, ST_PICKUP_RTG) {}
    PICKUP_RTG* AsPickupRtg() override { return this; }
    int Accept(VISITOR& visitor) override;
    SYMBOL* MakeCopy() const override { return new PICKUP_RTG(*this); }

    // 0 the entity that it created, 1 any entity.
    std::int32_t pickup = 1;

protected:
    PICKUP_RTG(const PICKUP_RTG&) = default;
};

// Differs from the other routings without fields in type and dispatch alone, so code that depends
// on the kind must ask AsOrderedRtg, the type or a visitor.
class ORDERED_RTG : public ROUTE {
public:
    explicit ORDERED_RTG(std::uint32_t hostId) : ROUTE(hostId, ST_ORDERED_RTG) {}
    ORDERED_RTG* AsOrderedRtg() override { return this; }
    int Accept(VISITOR& visitor) override;
    SYMBOL* MakeCopy() const override { return new ORDERED_RTG(*this); }

protected:
    ORDERED_RTG(const ORDERED_RTG&) = default;
};

// Like ORDERED_RTG, a kind without data of its own.
class ALTERNATE_RTG : public ROUTE {
public:
    explicit ALTERNATE_RTG(std::uint32_t hostId) : ROUTE(hostId, ST_ALTERNATE_RTG) {}
    ALTERNATE_RTG* AsAlternateRtg() override { return this; }
    int Accept(VISITOR& visitor) override;
    SYMBOL* MakeCopy() const override { return new ALTERNATE_RTG(*this); }

protected:
    ALTERNATE_RTG(const ALTERNATE_RTG&) = default;
};

// Holds a second duration besides the inherited moveTime.
class RENEGE_RTG : public ROUTE {
public:
    explicit RENEGE_RTG(std::uint32_t hostId) : ROUTE(hostId, ST_RENEGE_RTG) {}
    RENEGE_RTG* AsRenegeRtg() override { return this; }
    int Accept(VISITOR& visitor) override;
    SYMBOL* MakeCopy() const override { return new RENEGE_RTG(*this); }

    // Independent of moveTime, though both start at one minute; setting one leaves the other
    // alone.
    TIME_UNIT renegeAfter{"1", TIME_UNIT::MIN};

protected:
    RENEGE_RTG(const RENEGE_RTG&) = default;
};

// Carries no condition field, unlike CONDITIONAL_RTG.
class ELSE_RTG : public ROUTE {
public:
    explicit ELSE_RTG(std::uint32_t hostId) : ROUTE(hostId, ST_ELSE_RTG) {}
    ELSE_RTG* AsElseRtg() override { return this; }
    int Accept(VISITOR& visitor) override;
    SYMBOL* MakeCopy() const override { return new ELSE_RTG(*this); }

protected:
    ELSE_RTG(const ELSE_RTG&) = default;
};

// The shared base of the resource connections. The derived kinds add no fields, so CopyFrom
// between any two of them carries all the resource settings.
class RESOURCE_CONN : public CONN {
public:
    // Carries the four resource fields from another resource connection, then the CONN part.
    void CopyFrom(const SYMBOL& other) override;
    // The derived kinds have no casts of their own; after this one, tell them apart by symbol type
    // or through a visitor.
    RESOURCE_CONN* AsResourceConn() override { return this; }
    int Accept(VISITOR& visitor) override;

    // The resource node at either end; an end that is free or names no symbol is passed over.
    // Throws xChartInternal when neither end is a resource node.
    RESOURCE_NODE* GetResourceNode() const;

    // Text, like priority, and separate from the quantity fields of RESOURCE_NODE and ROUTE.
    CString quantity = "1";
    CString priority = "0";
    // This flag and respondImmediately are off in a new connection.
    std::int32_t useAsAlternate = 0;
    std::int32_t respondImmediately = 0;

protected:
    // Sets the category SC_RESOURCE_CONN for all the kinds below.
    RESOURCE_CONN(std::uint32_t hostId, SYMBOL_TYPE symbolType) : CONN(hostId, SC_RESOURCE_CONN, symbolType) {}
    RESOURCE_CONN(const RESOURCE_CONN&) = default;
};

// Distinguished from GET_FREE_RES just by its symbol type and visitor method; the data is the
// same.
class GET_KEEP_RES : public RESOURCE_CONN {
public:
    explicit GET_KEEP_RES(std::uint32_t hostId) : RESOURCE_CONN(hostId, ST_GET_KEEP_RES) {}
    int Accept(VISITOR& visitor) override;
    SYMBOL* MakeCopy() const override { return new GET_KEEP_RES(*this); }

protected:
    GET_KEEP_RES(const GET_KEEP_RES&) = default;
};

class GET_FREE_RES : public RESOURCE_CONN {
public:
    explicit GET_FREE_RES(std::uint32_t hostId) : RESOURCE_CONN(hostId, ST_GET_FREE_RES) {}
    int Accept(VISITOR& visitor) override;
    SYMBOL* MakeCopy() const override { return new GET_FREE_RES(*this); }

protected:
    GET_FREE_RES(const GET_FREE_RES&) = default;
};

// Inherits quantity, priority and both flags like its siblings, even though its visitor method is
// its own.
class FREE_RES : public RESOURCE_CONN {
public:
    explicit FREE_RES(std::uint32_t hostId) : RESOURCE_CONN(hostId, ST_FREE_RES) {}
    int Accept(VISITOR& visitor) override;
    SYMBOL* MakeCopy() const override { return new FREE_RES(*this); }

protected:
    FREE_RES(const FREE_RES&) = default;
};

// A kind of its own, not to be confused with the useAsAlternate flag, which any resource
// connection has.
class ALTERNATE_RES : public RESOURCE_CONN {
public:
    explicit ALTERNATE_RES(std::uint32_t hostId) : RESOURCE_CONN(hostId, ST_ALTERNATE_RES) {}
    int Accept(VISITOR& visitor) override;
    SYMBOL* MakeCopy() const override { return new ALTERNATE_RES(*this); }

protected:
    ALTERNATE_RES(const ALTERNATE_RES&) = default;
};

// Derives straight from CONN, so it has neither the routing fields nor the resource fields.
// CopyFrom is the inherited one and leaves the four fields below alone; MakeCopy copies them.
class ORDER_SIG : public CONN {
public:
    explicit ORDER_SIG(std::uint32_t hostId) : CONN(hostId, SC_ORDER_SIG, ST_ORDER_SIG) {}
    ORDER_SIG* AsOrderSig() override { return this; }
    int Accept(VISITOR& visitor) override;
    SYMBOL* MakeCopy() const override { return new ORDER_SIG(*this); }

    // Text, as is orderQuantity, while orderAtStart is a number used as a flag.
    CString reorderLevel = "0";
    CString orderQuantity = "1";
    // Starts empty, so a new signal names no entity.
    CString entityToOrder;
    std::int32_t orderAtStart = 1;

protected:
    ORDER_SIG(const ORDER_SIG&) = default;
};
