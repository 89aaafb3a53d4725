// TRN_SUBCHART: the translation object of an activity whose subchart is simulated. One object
// per subchart file, shared by every activity that uses the file; it owns the loaded chart and
// the child translator that translates it. Its behaviour lives with the subcharts (subcharts.cpp).
#pragma once

#include "modelgen/translate/trn_symbol.h"

class ACTIVITY_NODE;
class CHART;
class CHILD_TRANSLATOR;
class TRANSLATOR;

class TRN_SUBCHART : public TRN_NODE {
public:
    // Loads, places and prepares the subchart for the parent translator.
    TRN_SUBCHART(ACTIVITY_NODE* activity, TRANSLATOR* parent);
    // Deletes the child translator, then the chart.
    ~TRN_SUBCHART() override;
    TRN_SUBCHART* AsSubchart() override { return this; }

    void RunChildPass0();
    int GetIndex() const { return index; }
    // index, and the child translator's index with its text.
    void SetIndex(int newIndex);
    void MapChildConnections();
    void TranslateChildNodes();
    void TranslateChildConnections();
    void TranslateChildUserElements();

    CHART* chart = nullptr;
    CHILD_TRANSLATOR* child = nullptr;
    TRANSLATOR* parent;
    int index = -1;
};
