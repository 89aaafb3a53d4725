// Subcharts saved beside the test's chart (their chart data file and an empty metafile) and
// activities that use them.
#pragma once

#include <string>

#include "modelgen/graphics/tests/emf_builder.h"
#include "modelgen/translate/tests/place_elements.h"

class SubchartFiles : public PlaceElements {
protected:
    // Saves the subchart "<name>.flo" with that extent, filled by fill (a ChartBuilder&).
    template <class F>
    void SaveSubchart(const char* name, LRECT extent, F fill) {
        CHART sub(folder.Path(std::string(name) + ".flo").c_str());
        sub.SetExtent(extent);
        ChartBuilder parts(sub);
        fill(parts);
        sub.SaveData();
        folder.Write(std::string(name) + ".emf", EmfBuilder().Bytes());
    }

    ACTIVITY_NODE* Use(const char* activity, const char* subchart) {
        ACTIVITY_NODE* node = build.Node<ACTIVITY_NODE>(activity);
        node->subChart = subchart;
        node->simulateSubChart = 1;
        return node;
    }
};
