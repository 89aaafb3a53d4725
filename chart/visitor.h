// VISITOR: one operation per visitable class of the chart model; every pass over a chart
// (file writer and reader, exporter, pages, translator) derives from it and overrides only the
// classes it cares about. An object's Accept calls the operation of its own class only.
#pragma once

// Lets a pass over a chart be written apart from the model classes: an object's Accept hands the
// object to the operation for its class, and an override there does the work. The model classes
// are only declared here, because the operations take pointers and do not look inside, so a pass
// includes the definitions it needs itself. An operation that is not overridden does nothing and
// returns 0. The inline Accept functions at the end give two value types the entry point that
// other objects have as a member.
class TIME_UNIT;
class TIME_AMPM;
class CHART;
class GENERAL_OPTIONS;
class GLIB_OPTIONS;
class GLIB_INFO;
class MAP_ITEM;
class SCEN_ITEM;
class PARAM_ITEM;
class VARIABLE_ITEM;
class ATTRIBUTE_ITEM;
class EXT_FILE;
class SYMBOL;
class NODE;
class LINK_NODE;
class ENTITY_NODE;
class RESOURCE_NODE;
class PLACE_NODE;
class ACTIVITY_NODE;
class STORAGE_NODE;
class CONN;
class UNKNOWN_CONN;
class ARRIVAL;
class CONT_ARV;
class PERIODIC_ARV;
class ORDERED_ARV;
class SCHED_ARV;
class DAILY_ARV;
class ROUTE;
class PERCENT_RTG;
class CREATE_RTG;
class ATTACH_RTG;
class DETACH_RTG;
class MERGE_RTG;
class CONDITIONAL_RTG;
class PICKUP_RTG;
class ORDERED_RTG;
class ALTERNATE_RTG;
class RENEGE_RTG;
class ELSE_RTG;
class RESOURCE_CONN;
class GET_FREE_RES;
class GET_KEEP_RES;
class FREE_RES;
class ALTERNATE_RES;
class ORDER_SIG;
class NOSELECTION;

// Each operation has its own name, so an override with a misspelt name or another parameter type
// is a new function and the default keeps running; the override keyword makes the compiler catch
// this. A class added to the model needs its declaration above and an operation here.
class VISITOR {
public:
    VISITOR() = default;
    // Virtual, so that a pass deleted through a VISITOR pointer also runs its own destructor.
    virtual ~VISITOR() = default;

    virtual int VisitTimeUnit(TIME_UNIT*) { return 0; }
    virtual int VisitTimeAmPm(TIME_AMPM*) { return 0; }
    virtual int VisitChart(CHART*) { return 0; }
    virtual int VisitGeneralOptions(GENERAL_OPTIONS*) { return 0; }
    virtual int VisitGlibOptions(GLIB_OPTIONS*) { return 0; }
    virtual int VisitGlibInfo(GLIB_INFO*) { return 0; }
    virtual int VisitMapItem(MAP_ITEM*) { return 0; }
    virtual int VisitScenItem(SCEN_ITEM*) { return 0; }
    virtual int VisitParamItem(PARAM_ITEM*) { return 0; }
    virtual int VisitVariableItem(VARIABLE_ITEM*) { return 0; }
    virtual int VisitAttributeItem(ATTRIBUTE_ITEM*) { return 0; }
    virtual int VisitExtFile(EXT_FILE*) { return 0; }
    virtual int VisitSymbol(SYMBOL*) { return 0; }
    virtual int VisitNode(NODE*) { return 0; }
    // The defaults do not fall back on a base class's operation: with only VisitNode overridden, a
    // call of VisitLinkNode returns 0 and VisitNode is not reached.
    virtual int VisitLinkNode(LINK_NODE*) { return 0; }
    virtual int VisitEntityNode(ENTITY_NODE*) { return 0; }
    virtual int VisitResourceNode(RESOURCE_NODE*) { return 0; }
    virtual int VisitPlaceNode(PLACE_NODE*) { return 0; }
    virtual int VisitActivityNode(ACTIVITY_NODE*) { return 0; }
    virtual int VisitStorageNode(STORAGE_NODE*) { return 0; }
    virtual int VisitConn(CONN*) { return 0; }
    virtual int VisitUnknownConn(UNKNOWN_CONN*) { return 0; }
    virtual int VisitArrival(ARRIVAL*) { return 0; }
    virtual int VisitContArv(CONT_ARV*) { return 0; }
    virtual int VisitPeriodicArv(PERIODIC_ARV*) { return 0; }
    virtual int VisitOrderedArv(ORDERED_ARV*) { return 0; }
    virtual int VisitSchedArv(SCHED_ARV*) { return 0; }
    virtual int VisitDailyArv(DAILY_ARV*) { return 0; }
    virtual int VisitRoute(ROUTE*) { return 0; }
    virtual int VisitPercentRtg(PERCENT_RTG*) { return 0; }
    virtual int VisitCreateRtg(CREATE_RTG*) { return 0; }
    virtual int VisitAttachRtg(ATTACH_RTG*) { return 0; }
    virtual int VisitDetachRtg(DETACH_RTG*) { return 0; }
    virtual int VisitMergeRtg(MERGE_RTG*) { return 0; }
    virtual int VisitConditionalRtg(CONDITIONAL_RTG*) { return 0; }
    virtual int VisitPickupRtg(PICKUP_RTG*) { return 0; }
    virtual int VisitOrderedRtg(ORDERED_RTG*) { return 0; }
    virtual int VisitAlternateRtg(ALTERNATE_RTG*) { return 0; }
    virtual int VisitRenegeRtg(RENEGE_RTG*) { return 0; }
    virtual int VisitElseRtg(ELSE_RTG*) { return 0; }
    virtual int VisitResourceConn(RESOURCE_CONN*) { return 0; }
    virtual int VisitGetFreeRes(GET_FREE_RES*) { return 0; }
    virtual int VisitGetKeepRes(GET_KEEP_RES*) { return 0; }
    virtual int VisitFreeRes(FREE_RES*) { return 0; }
    virtual int VisitAlternateRes(ALTERNATE_RES*) { return 0; }
    virtual int VisitOrderSig(ORDER_SIG*) { return 0; }
    virtual int VisitNoSelection(NOSELECTION*) { return 0; }
};

// The time values are the foundation's and know no visitor: their visits are made here.
inline int Accept(TIME_UNIT& value, VISITOR& visitor) { return visitor.VisitTimeUnit(&value); }
// A free function, called as Accept(value, visitor). The value comes by reference and its address
// is passed on, so a visitor that reads can fill it in place.
inline int Accept(TIME_AMPM& value, VISITOR& visitor) { return visitor.VisitTimeAmPm(&value); }
