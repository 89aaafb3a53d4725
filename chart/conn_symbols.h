// Connection symbols, one per host line: CONN holds the two ends, the line's points and the
// parent chart's connection name; UNKNOWN_CONN is a line of no decided kind; the arrivals bring
// entities into the model continuously, periodically, when ordered, by schedule or by pattern.
#pragma once

#include <cstdint>

#include "chart/daily_item.h"
#include "chart/sched_item.h"
#include "chart/symbol.h"
#include "foundation/geometry.h"
#include "foundation/lbslist.h"
#include "foundation/plist.h"
#include "foundation/time_values.h"

class CONN : public SYMBOL {
public:
    // Stores the end and lists this line in that symbol's links. When the symbol is unknown or
    // lists the line already (other than as the line's other end: a line back to the same
    // symbol is listed once), the end keeps its previous value and the exception passes on.
    void SetSource(std::int32_t symbolId);
    void SetDest(std::int32_t symbolId);
    // Takes this line out of the end symbol's links, unless the other end names the same
    // symbol (a missing symbol is passed over), and frees the end.
    void ClearSource();
    void ClearDest();

    // Carries ends, points and parent name from another connection, then the SYMBOL part.
    void CopyFrom(const SYMBOL& other) override;
    // Frees both ends.
    void Unlink() override;
    CONN* ToConn() override { return this; }
    CONN* AsConn() override { return this; }
    int Accept(VISITOR& visitor) override;

    std::int32_t GetSourceId() const { return sourceId; }
    std::int32_t GetDestId() const { return destId; }

    CString parentName;
    // Changed only by the end operations (and by a reader restoring a stored chart).
    std::int32_t sourceId = NOT_CONNECTED;
    std::int32_t destId = NOT_CONNECTED;
    PLIST<LPOINT> points;

protected:
    CONN(std::uint32_t hostId, SYMBOL_CATEGORY symbolCategory, SYMBOL_TYPE symbolType)
        : SYMBOL(hostId, symbolCategory, symbolType) {}
    // The copy's ends are free.
    CONN(const CONN& other);

private:
    void SetEnd(std::int32_t& end, std::int32_t symbolId);
    void ClearEnd(std::int32_t& end);
    std::int32_t OtherEnd(const std::int32_t& end) const;
};

class UNKNOWN_CONN : public CONN {
public:
    explicit UNKNOWN_CONN(std::uint32_t hostId) : CONN(hostId, SC_UNKNOWN_CONN, ST_UNKNOWN_CONN) {}
    int Accept(VISITOR& visitor) override;
    SYMBOL* MakeCopy() const override { return new UNKNOWN_CONN(*this); }

protected:
    UNKNOWN_CONN(const UNKNOWN_CONN&) = default;
};

class ARRIVAL : public CONN {
public:
    ARRIVAL* AsArrival() override { return this; }
    int Accept(VISITOR& visitor) override;

protected:
    ARRIVAL(std::uint32_t hostId, SYMBOL_TYPE symbolType) : CONN(hostId, SC_ARRIVAL, symbolType) {}
    ARRIVAL(const ARRIVAL&) = default;
};

class CONT_ARV : public ARRIVAL {
public:
    explicit CONT_ARV(std::uint32_t hostId) : ARRIVAL(hostId, ST_CONT_ARV) {}
    CONT_ARV* AsContArv() override { return this; }
    int Accept(VISITOR& visitor) override;
    SYMBOL* MakeCopy() const override { return new CONT_ARV(*this); }

protected:
    CONT_ARV(const CONT_ARV&) = default;
};

class PERIODIC_ARV : public ARRIVAL {
public:
    explicit PERIODIC_ARV(std::uint32_t hostId) : ARRIVAL(hostId, ST_PERIODIC_ARV) {}
    PERIODIC_ARV* AsPeriodicArv() override { return this; }
    int Accept(VISITOR& visitor) override;
    SYMBOL* MakeCopy() const override { return new PERIODIC_ARV(*this); }

    TIME_UNIT repeatEvery{"1", TIME_UNIT::MIN};
    CString qtyPerArrival = "1";
    TIME_UNIT firstTime{"0", TIME_UNIT::MIN};

protected:
    PERIODIC_ARV(const PERIODIC_ARV&) = default;
};

class ORDERED_ARV : public ARRIVAL {
public:
    explicit ORDERED_ARV(std::uint32_t hostId) : ARRIVAL(hostId, ST_ORDERED_ARV) {}
    ORDERED_ARV* AsOrderedArv() override { return this; }
    int Accept(VISITOR& visitor) override;
    SYMBOL* MakeCopy() const override { return new ORDERED_ARV(*this); }

    TIME_UNIT leadTime{"1", TIME_UNIT::MIN};

protected:
    ORDERED_ARV(const ORDERED_ARV&) = default;
};

class SCHED_ARV : public ARRIVAL {
public:
    explicit SCHED_ARV(std::uint32_t hostId) : ARRIVAL(hostId, ST_SCHED_ARV) {}
    SCHED_ARV* AsSchedArv() override { return this; }
    int Accept(VISITOR& visitor) override;
    SYMBOL* MakeCopy() const override { return new SCHED_ARV(*this); }

    LBSLIST<SCHED_ITEM> schedule;

protected:
    SCHED_ARV(const SCHED_ARV& other);
};

class DAILY_ARV : public ARRIVAL {
public:
    static constexpr int kDays = 7;

    explicit DAILY_ARV(std::uint32_t hostId) : ARRIVAL(hostId, ST_DAILY_ARV) {}
    DAILY_ARV* AsDailyArv() override { return this; }
    int Accept(VISITOR& visitor) override;
    SYMBOL* MakeCopy() const override { return new DAILY_ARV(*this); }

    // Index 0 Monday to 6 Sunday.
    LBSLIST<DAILY_ITEM> pattern[kDays];

protected:
    DAILY_ARV(const DAILY_ARV& other);
};
