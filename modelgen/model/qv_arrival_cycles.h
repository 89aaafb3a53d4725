// QV_ARRIVAL_CYCLES: a table of arrival cycles (when, and how many of a day's arrivals) used by
// daily-pattern arrivals.
#pragma once

#include "modelgen/model/elem_list.h"
#include "modelgen/model/qv_element.h"

// One entry of a cycle table; not a model element.
class QV_CYCLE_ENTRY {
public:
    QV_CYCLE_ENTRY(const char* first, const char* second) : first(first), second(second) {}
    virtual ~QV_CYCLE_ENTRY() = default;
    virtual void Write(MODEL_FILE& file) const;

    CString first;
    CString second;
};

class QV_ARRIVAL_CYCLES : public QV_ELEMENT {
public:
    // An empty name becomes Attribute<n>, counted apart from the attributes.
    explicit QV_ARRIVAL_CYCLES(const char* name);

    void Write(MODEL_FILE& file) const override;

    void AddEntry(const char* first, const char* second) { entries.Add(new QV_CYCLE_ENTRY(first, second)); }

    CString name;
    ELEM_LIST<QV_CYCLE_ENTRY> entries;
};
