// The exchange records of the routings: SRoutingInfo carries the row of the table Routing,
// shared by every kind, and seven kinds add the columns of their own table. The key columns
// (Id, Type and the names of the two ends) are carried whatever the flags; an import never
// moves a routing's ends.
#pragma once

#include <cstdint>

#include "exchange/sinfo.h"
#include "platform/cstring.h"

class ATTACH_RTG;
class CONDITIONAL_RTG;
class CREATE_RTG;
class DETACH_RTG;
class ELSE_RTG;
class ExportFilter;
class ORDERED_RTG;
class PERCENT_RTG;
class PICKUP_RTG;
class RENEGE_RTG;
class ROUTE;

class SRoutingInfo : public SInfo {
public:
    // A free end, or one whose symbol the chart lacks, gives an empty name.
    SRoutingInfo(ROUTE* rtg, const ExportFilter* filter, const char* typeText);
    SRoutingInfo(std::uint32_t id, const CString& type, const CString& fromSymbol, const CString& toSymbol,
                 const CString& moveTime, const CString& moveTimeUnit, const CString& costPerMove,
                 const CString& actionLogic, const CString& connectionName);

    int HasData() const override { return generalOn || costOn || actionLogicOn || nameOn; }
    void UpdateSymbol() override;
    bool Matches(const SRoutingInfo& loaded) const { return id == loaded.id; }
    // The flagged sections; the key columns stay.
    void CopyValues(const SRoutingInfo& loaded);

    std::int32_t generalOn = 1, costOn = 1, actionLogicOn = 1, nameOn = 1;
    ROUTE* routing = nullptr;
    std::uint32_t id = 0;
    CString type, fromSymbol, toSymbol, moveTime, moveTimeUnit, costPerMove, actionLogic, connectionName;

protected:
    // The base's update with the kind's text for a record without a routing; the routing.
    ROUTE* UpdateRoute(const char* missingText);
};

// Each kind is built for the export from its routing, or from a row of its own table: the
// Routing row of the same Id (found by the table) and the kind's own columns in column order.
class SPercentageRtgInfo : public SRoutingInfo {
public:
    SPercentageRtgInfo(PERCENT_RTG* rtg, const ExportFilter* filter);
    SPercentageRtgInfo(const SRoutingInfo& row, const CString& percentage, const CString& newName);
    void UpdateSymbol() override;
    void CopyValues(const SPercentageRtgInfo& loaded);

    CString percentage, newName;
};

class SCreateRtgInfo : public SRoutingInfo {
public:
    SCreateRtgInfo(CREATE_RTG* rtg, const ExportFilter* filter);
    // The quantity is normalised.
    SCreateRtgInfo(const SRoutingInfo& row, const CString& qty, const CString& createActivity,
                   const CString& createdEntityName);
    void UpdateSymbol() override;
    void CopyValues(const SCreateRtgInfo& loaded);

    CString qty, createActivity, createdEntityName;
};

class SAttachRtgInfo : public SRoutingInfo {
public:
    SAttachRtgInfo(ATTACH_RTG* rtg, const ExportFilter* filter);
    // The quantity is normalised.
    SAttachRtgInfo(const SRoutingInfo& row, const CString& qty, const CString& attachTo);
    void UpdateSymbol() override;
    void CopyValues(const SAttachRtgInfo& loaded);

    CString qty, attachTo;
};

class SDetachRtgInfo : public SRoutingInfo {
public:
    SDetachRtgInfo(DETACH_RTG* rtg, const ExportFilter* filter);
    SDetachRtgInfo(const SRoutingInfo& row, const CString& detach, const CString& condition);
    void UpdateSymbol() override;
    void CopyValues(const SDetachRtgInfo& loaded);

    CString detach, condition;
};

class SConditionalRtgInfo : public SRoutingInfo {
public:
    SConditionalRtgInfo(CONDITIONAL_RTG* rtg, const ExportFilter* filter);
    SConditionalRtgInfo(const SRoutingInfo& row, const CString& condition, const CString& newName);
    void UpdateSymbol() override;
    void CopyValues(const SConditionalRtgInfo& loaded);

    CString condition, newName;
};

class SPickupRtgInfo : public SRoutingInfo {
public:
    SPickupRtgInfo(PICKUP_RTG* rtg, const ExportFilter* filter);
    SPickupRtgInfo(const SRoutingInfo& row, const CString& pickup);
    void UpdateSymbol() override;
    void CopyValues(const SPickupRtgInfo& loaded);

    CString pickup;
};

class SRenegeRtgInfo : public SRoutingInfo {
public:
    SRenegeRtgInfo(RENEGE_RTG* rtg, const ExportFilter* filter);
    SRenegeRtgInfo(const SRoutingInfo& row, const CString& renegeAfter, const CString& renegeAfterUnit,
                   const CString& newName);
    void UpdateSymbol() override;
    void CopyValues(const SRenegeRtgInfo& loaded);

    CString renegeAfter, renegeAfterUnit, newName;
};

class SOrderedRtgInfo : public SRoutingInfo {
public:
    SOrderedRtgInfo(ORDERED_RTG* rtg, const ExportFilter* filter);
    explicit SOrderedRtgInfo(const SRoutingInfo& row);
    void UpdateSymbol() override;
};

class SElseRtgInfo : public SRoutingInfo {
public:
    SElseRtgInfo(ELSE_RTG* rtg, const ExportFilter* filter);
    explicit SElseRtgInfo(const SRoutingInfo& row);
    void UpdateSymbol() override;
};
