// CHART: the simulation data of one host chart: its symbols, options, name table, path,
// geometry and modified flag. DBChart is the chart of a chart open in the host, kept by the
// application under a number.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <utility>

#include "chart/general_options.h"
#include "chart/host_chart_ref.h"
#include "chart/name_table.h"
#include "chart/symbol.h"
#include "chart/symbol_id_index.h"
#include "foundation/geometry.h"
#include "foundation/plist.h"
#include "platform/cstring.h"

class MODEL;
class VISITOR;

class CHART {
public:
    // A host chart: its file path.
    explicit CHART(const char* filePath);
    // A sub-chart: its name as the activity gives it, resolved against the parent's path.
    CHART(const char* subChartName, const char* basePath);
    // Deletes the host chart wrapper, then the names, options and symbols.
    virtual ~CHART();
    CHART(const CHART&) = delete;
    CHART& operator=(const CHART&) = delete;

    virtual int Accept(VISITOR& visitor);

    // path = folder and base name; fileName with the extension when there is one.
    void SetFileName(const char* filePath);
    const CString& GetPath() const { return path; }
    const CString& GetName() const { return name; }
    const CString& GetFileName() const { return fileName; }
    // A sub-chart's file resolved against the parent's path: a drive or a leading '\' makes
    // the name absolute; ".." and "." components step through the base folder.
    static void MakeAbsolutePath(CString& result, const char* subChartName, const char* basePath);

    // The chart owns the symbol from here on.
    void AddSymbol(SYMBOL* symbol);
    // Index of the first symbol with the id; throws xChartInternal "Symbol not found".
    std::uint32_t Find(std::uint32_t id) const;
    SYMBOL* FindSymbol(std::uint32_t id) const;
    // The first symbol with the id, or null; raises nothing of its own. Inline: the translation
    // of a large chart asks it for every end of every line.
    SYMBOL* Lookup(std::uint32_t id) const {
        if (IndexIsCurrent()) {
            SYMBOL* hit = byId.Find(id);
            if (!hit || hit->GetId() == id) return hit;
        }
        return LookupAfresh(id);
    }
    // A symbol of this chart took another id (SYMBOL::SetId).
    void SymbolIdChanged() { indexCurrent = false; }
    SYMBOL* GetSymbol(std::uint32_t index) const { return symbols.GetAt(index); }
    std::uint32_t GetSymbolCount() const { return symbols.GetCount(); }
    // The first symbol with exactly that name (case-sensitive), or null.
    SYMBOL* FindByName(const char* symbolName) const;
    // Unlinks the symbol and deletes every entry of its id.
    void DeleteSymbol(SYMBOL* symbol);
    // Unlinks the symbol and takes it out of the list for the caller; other entries of its id
    // are deleted.
    void RemoveSymbol(SYMBOL* symbol);
    // Puts the new symbol in the place of the one with that id and hands the old one back,
    // neither deleted nor unlinked.
    SYMBOL* ReplaceSymbol(std::uint32_t id, SYMBOL* newSymbol);

    LPOINT GetOrigin() const { return origin; }
    void SetOrigin(const LPOINT& point) { origin = point; }
    LRECT GetExtent() const { return extent; }
    void SetExtent(LRECT rect) { extent = rect; }

    // True when the chart or its options changed since the last save.
    bool IsModified() const { return modified || options.modified; }
    void SetModified() { modified = 1; }
    void ClearModified() {
        modified = 0;
        options.modified = 0;
    }

    HostChartRef* GetHostChart() const { return hostChart; }
    // The chart owns the wrapper; a wrapper it held before is deleted.
    void SetHostChart(HostChartRef* host);

    // Written with the chart data file (its own files); the model generation is GenerateModel
    // (modelgen/translate/generate_model.h).
    void SaveData();
    void LoadData();

    CString path;
    CString name;
    CString fileName;
    // Changed through the chart's own operations, which keep the id index right; any other
    // change of the count makes the next lookup index the list afresh.
    PLIST<SYMBOL> symbols;
    LPOINT origin;
    LRECT extent;
    std::int32_t modified = 0;
    HostChartRef* hostChart = nullptr;
    // Non-null only while the model generation runs.
    MODEL* model = nullptr;
    GENERAL_OPTIONS options;
    NAME_TABLE names{20, nullptr};

private:
    // Takes every entry of the id out of the list, deleting them when asked.
    void TakeOut(std::uint32_t id, SYMBOL* keep);
    // True when the index holds the list as it is (an add or removal keeps it so).
    bool IndexIsCurrent() const { return indexCurrent && indexedCount == symbols.GetCount(); }
    void RebuildIndex() const;
    // Lookup with the index made again first.
    SYMBOL* LookupAfresh(std::uint32_t id) const;

    // id -> first symbol of that id in list order: lookups by id are hashed, not scanned.
    mutable SymbolIdIndex byId;
    mutable std::uint32_t indexedCount = 0;
    mutable bool indexCurrent = false;
};

class DBChart;

// A reference to a DBChart that does not keep it alive and answers null once the chart is gone,
// for holders that may outlive the chart (an automation client's objects).
class DBChartRef {
public:
    DBChartRef() = default;
    DBChart* Get() const { return cell_ ? *cell_ : nullptr; }
    // False for a reference that was never given a chart.
    bool IsBound() const { return cell_ != nullptr; }

private:
    friend class DBChart;
    explicit DBChartRef(std::shared_ptr<DBChart*> cell) : cell_(std::move(cell)) {}
    std::shared_ptr<DBChart*> cell_;
};

class DBChart : public CHART {
public:
    DBChart(const char* filePath, std::int32_t chartId)
        : CHART(filePath), id(chartId), self_(std::make_shared<DBChart*>(this)) {}
    ~DBChart() override { *self_ = nullptr; }

    std::int32_t GetId() const { return id; }
    DBChartRef Ref() const { return DBChartRef(self_); }

    std::int32_t id;
    // The chart counted as modified when the host was last told of its changes.
    bool hostToldModified = false;

private:
    std::shared_ptr<DBChart*> self_;
};
