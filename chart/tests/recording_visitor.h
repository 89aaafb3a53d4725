// A visitor that records which operations ran, for the tests of Accept.
#pragma once

#include <string>
#include <vector>

#include "chart/visitor.h"

// Turns each visit into evidence a test can read: an override hands its own name and number to
// Record, which appends the name to calls and gives the number back as the visit's result. The
// symbol pointers are left unnamed because they are never read, so a visit needs no valid object
// behind them. No result is 0, which keeps a recorded visit apart from the 0 that
// symbol_kinds_test.cpp expects from a plain VISITOR.
class RecordingVisitor : public VISITOR {
public:
    // Each operation answers its slot number plus one, so Accept's result shows the slot too.
    int VisitTimeUnit(TIME_UNIT*) override { return Record("VisitTimeUnit", 1); }
    int VisitTimeAmPm(TIME_AMPM*) override { return Record("VisitTimeAmPm", 2); }
    // Slot 2, hence the 3. The numbers run from 1 to 47 without a gap or a repeat, so a result
    // alone names one operation; an operation added here needs a number of its own.
    int VisitChart(CHART*) override { return Record("VisitChart", 3); }
    int VisitGeneralOptions(GENERAL_OPTIONS*) override { return Record("VisitGeneralOptions", 4); }
    int VisitGlibOptions(GLIB_OPTIONS*) override { return Record("VisitGlibOptions", 5); }
    int VisitGlibInfo(GLIB_INFO*) override { return Record("VisitGlibInfo", 6); }
    int VisitMapItem(MAP_ITEM*) override { return Record("VisitMapItem", 7); }
    int VisitScenItem(SCEN_ITEM*) override { return Record("VisitScenItem", 8); }
    int VisitParamItem(PARAM_ITEM*) override { return Record("VisitParamItem", 9); }
    int VisitVariableItem(VARIABLE_ITEM*) override { return Record("VisitVariableItem", 10); }
    int VisitAttributeItem(ATTRIBUTE_ITEM*) override { return Record("VisitAttributeItem", 11); }
    int VisitExtFile(EXT_FILE*) override { return Record("VisitExtFile", 12); }
    int VisitSymbol(SYMBOL*) override { return Record("VisitSymbol", 13); }
    // The operations of the broader classes, such as this one, record as well. An Accept that
    // ended up here for an entity node would leave "VisitNode" in calls instead of
    // "VisitEntityNode", and answer 14 instead of 16.
    int VisitNode(NODE*) override { return Record("VisitNode", 14); }
    int VisitLinkNode(LINK_NODE*) override { return Record("VisitLinkNode", 15); }
    int VisitEntityNode(ENTITY_NODE*) override { return Record("VisitEntityNode", 16); }
    int VisitResourceNode(RESOURCE_NODE*) override { return Record("VisitResourceNode", 17); }
    int VisitPlaceNode(PLACE_NODE*) override { return Record("VisitPlaceNode", 18); }
    int VisitActivityNode(ACTIVITY_NODE*) override { return Record("VisitActivityNode", 19); }
    int VisitStorageNode(STORAGE_NODE*) override { return Record("VisitStorageNode", 20); }
    int VisitConn(CONN*) override { return Record("VisitConn", 21); }
    int VisitUnknownConn(UNKNOWN_CONN*) override { return Record("VisitUnknownConn", 22); }
    int VisitArrival(ARRIVAL*) override { return Record("VisitArrival", 23); }
    int VisitContArv(CONT_ARV*) override { return Record("VisitContArv", 24); }
    int VisitPeriodicArv(PERIODIC_ARV*) override { return Record("VisitPeriodicArv", 25); }
    int VisitOrderedArv(ORDERED_ARV*) override { return Record("VisitOrderedArv", 26); }
    int VisitSchedArv(SCHED_ARV*) override { return Record("VisitSchedArv", 27); }
    int VisitDailyArv(DAILY_ARV*) override { return Record("VisitDailyArv", 28); }
    int VisitRoute(ROUTE*) override { return Record("VisitRoute", 29); }
    int VisitPercentRtg(PERCENT_RTG*) override { return Record("VisitPercentRtg", 30); }
    int VisitCreateRtg(CREATE_RTG*) override { return Record("VisitCreateRtg", 31); }
    int VisitAttachRtg(ATTACH_RTG*) override { return Record("VisitAttachRtg", 32); }
    int VisitDetachRtg(DETACH_RTG*) override { return Record("VisitDetachRtg", 33); }
    int VisitMergeRtg(MERGE_RTG*) override { return Record("VisitMergeRtg", 34); }
    int VisitConditionalRtg(CONDITIONAL_RTG*) override { return Record("VisitConditionalRtg", 35); }
    int VisitPickupRtg(PICKUP_RTG*) override { return Record("VisitPickupRtg", 36); }
    int VisitOrderedRtg(ORDERED_RTG*) override { return Record("VisitOrderedRtg", 37); }
    int VisitAlternateRtg(ALTERNATE_RTG*) override { return Record("VisitAlternateRtg", 38); }
    int VisitRenegeRtg(RENEGE_RTG*) override { return Record("VisitRenegeRtg", 39); }
    int VisitElseRtg(ELSE_RTG*) override { return Record("VisitElseRtg", 40); }
    int VisitResourceConn(RESOURCE_CONN*) override { return Record("VisitResourceConn", 41); }
    int VisitGetFreeRes(GET_FREE_RES*) override { return Record("VisitGetFreeRes", 42); }
    int VisitGetKeepRes(GET_KEEP_RES*) override { return Record("VisitGetKeepRes", 43); }
    int VisitFreeRes(FREE_RES*) override { return Record("VisitFreeRes", 44); }
    int VisitAlternateRes(ALTERNATE_RES*) override { return Record("VisitAlternateRes", 45); }
    int VisitOrderSig(ORDER_SIG*) override { return Record("VisitOrderSig", 46); }
    int VisitNoSelection(NOSELECTION*) override { return Record("VisitNoSelection", 47); }

    // One entry for each visit, oldest first, repeats included. Nothing here empties it, so a test
    // that counts visits starts with a fresh visitor or clears the list itself.
    std::vector<std::string> calls;

private:
    // The name is copied into a std::string, so tests compare text rather than addresses;
    // operation must not be null. The result is passed through untouched.
    int Record(const char* operation, int result) {
        calls.push_back(operation);
        return result;
    }
};
