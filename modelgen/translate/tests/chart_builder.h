// Small charts built in code for the translator's tests: shapes and lines added with their ids,
// lines attached through the chart's own end operations.
#pragma once

#include <cstdint>

#include "chart/chart.h"
#include "chart/conn_symbols.h"
#include "chart/node_symbols.h"
#include "chart/route_symbols.h"

class ChartBuilder {
public:
    explicit ChartBuilder(CHART& target) : chart(target) {}

    template <class T>
    T* Node(const char* name, LRECT rect = LRECT(100, 100, 160, 140)) {
        T* node = new T(nextId++);
        node->name = name;
        node->rect = rect;
        chart.AddSymbol(node);
        return node;
    }

    // A line from source to dest; null for a free end.
    template <class T>
    T* Line(SYMBOL* source, SYMBOL* dest, const char* name = "") {
        T* conn = new T(nextId++);
        conn->name = name;
        chart.AddSymbol(conn);
        if (source) conn->SetSource(static_cast<std::int32_t>(source->GetId()));
        if (dest) conn->SetDest(static_cast<std::int32_t>(dest->GetId()));
        return conn;
    }

    CHART& chart;
    std::uint32_t nextId = 1;
};
