// The subcharts of one model generation: each subchart file loaded once (Subchart), each use
// of one by an activity (SubchartRef, numbered from 1 per subchart), and the run's table of both.
#pragma once

#include "foundation/plist.h"
#include "platform/cstring.h"

class ACTIVITY_NODE;
class TRANSLATOR;
class TRN_SUBCHART;

class Subchart {
public:
    explicit Subchart(TRN_SUBCHART* trn) : trn(trn) {}
    Subchart(const Subchart&) = delete;
    Subchart& operator=(const Subchart&) = delete;
    virtual ~Subchart() = default;

    // One more use; its instance number.
    int NextInstance() { return ++count; }
    int GetIndex() const { return index; }
    void SetIndex(int value) { index = value; }
    TRN_SUBCHART* GetTrn() const { return trn; }
    // The loaded chart's path (folder and base name) and its name as the first activity gave it.
    const CString& GetChartPath() const;
    const CString& GetChartName() const;

    TRN_SUBCHART* trn;
    int count = 0;
    int index = -1;
};

class SubchartRef {
public:
    // user: the translator of the chart that holds the activity.
    SubchartRef(ACTIVITY_NODE* symbol, int index, int instance, TRANSLATOR* user = nullptr)
        : symbol(symbol), index(index), instance(instance), user(user) {}
    SubchartRef(const SubchartRef&) = delete;
    SubchartRef& operator=(const SubchartRef&) = delete;
    virtual ~SubchartRef() = default;

    ACTIVITY_NODE* GetSymbol() const { return symbol; }
    int GetIndex() const { return index; }
    int GetInstance() const { return instance; }

    ACTIVITY_NODE* symbol;
    int index;
    int instance;
    TRANSLATOR* user;
};

class SubchartTable {
public:
    SubchartTable() = default;
    SubchartTable(const SubchartTable&) = delete;
    SubchartTable& operator=(const SubchartTable&) = delete;
    virtual ~SubchartTable() { Clear(); }

    // The loaded subchart whose path is the resolved path without its extension, or whose name
    // is the resolved path, letter case aside; null when none.
    Subchart* FindSubchart(const CString& resolvedPath) const;
    // Takes the subchart and numbers it from 1 in the order added.
    void AddSubchart(Subchart* subchart);
    void AddRef(SubchartRef* ref) { refs.Add(ref); }
    int GetSubchartCount() const { return static_cast<int>(subcharts.GetCount()); }
    int GetSubchartIndex(int position) const;
    // The number of uses of the subchart of that index; 0 for none.
    int GetUseCount(int index) const;
    // The instance of the activity's use of that subchart; -1 when it has none.
    int FindInstance(const ACTIVITY_NODE* symbol, int index) const;
    // The activity of that use; null when none.
    ACTIVITY_NODE* FindSymbol(int index, int instance) const;
    // The translator of the chart that holds the activity of that use; null when none.
    TRANSLATOR* FindUser(int index, int instance) const;
    bool IsFirstUse(const ACTIVITY_NODE* symbol, int index) const { return FindInstance(symbol, index) == 1; }
    void Clear();

    PLIST<Subchart> subcharts;
    PLIST<SubchartRef> refs;
};
