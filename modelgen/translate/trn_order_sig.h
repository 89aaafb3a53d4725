// TRN_ORDER_SIG: the translation object of an order signal.
#pragma once

#include "modelgen/translate/trn_conn.h"

class ORDER_SIG;
class ORDERED_ARV;
class ORDERED_RTG;
class PLACE_NODE;

class TRN_ORDER_SIG : public TRN_CONN {
public:
    // xTransUser when the signal ends at neither an ordered arrival nor an ordered routing.
    TRN_ORDER_SIG(ORDER_SIG* signal, int number);
    TRN_ORDER_SIG* AsOrderSig() override { return this; }

    int HasOrderedArv() const { return orderedArv != nullptr; }
    int HasOrderedRtg() const { return orderedRtg != nullptr; }
    TRN_PLACE_NODE* GetSourcePlace() const;
    TRN_ARRIVAL* GetOrderedArrival() const;
    TRN_ROUTE* GetOrderedRoute() const;

    PLACE_NODE* sourcePlace = nullptr;
    ORDERED_ARV* orderedArv = nullptr;
    ORDERED_RTG* orderedRtg = nullptr;
    int signalNumber;
};
