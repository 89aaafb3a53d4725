/*
 * Saves and loads a chart by passing a visitor to its Accept. Saving clears the modified flags
 * only after the commit, so a throw before that leaves them set. Loading fills a separate chart,
 * then moves its symbols and option lists here; the symbols join those already listed, while the
 * option lists are replaced.
 */
#include "chart/chart_file.h"

#include <vector>

#include "chart/chart.h"
#include "chart/chart_file_error.h"
#include "chart/read_visitor.h"
#include "chart/write_visitor.h"

namespace {

// Moves the elements of one item list into another, emptied first: the elements themselves,
// since a copy of some items (scenario values) keeps only part of them.
template <class List>
void TakeList(List& from, List& to) {
    to.DeleteAll();
    std::vector<decltype(from.RemoveAt(0))> taken;
    while (from.GetCount() != 0) taken.push_back(from.RemoveAt(from.GetCount() - 1));
    // Taken from the end, A B C arrives as C B A, so the reverse walk adds them in their first
    // order.
    for (auto it = taken.rbegin(); it != taken.rend(); ++it) to.Add(*it);
    to.current = from.current;
}

}  // namespace

CString chart_file::DataFilePath(const CString& chartPath) { return chartPath + ".qvd"; }

void CHART::SaveData() {
    WRITE_VISITOR visitor(chart_file::DataFilePath(path), 1);
    Accept(visitor);
    visitor.Commit();
    ClearModified();
}

void CHART::LoadData() {
    const CString dataFile = chart_file::DataFilePath(path);
    CHART fresh(path);
    try {
        READ_VISITOR visitor(dataFile);
        fresh.Accept(visitor);
    } catch (IOEXCEPTION& error) {
        if (error.GetFileName().IsEmpty()) error.SetFileName(dataFile);
        throw;
    }

    // The whole file was read: take it.
    SetOrigin(fresh.GetOrigin());
    SetExtent(fresh.GetExtent());
    // Emptying the fresh list keeps its destructor from deleting symbols this chart now owns.
    std::vector<SYMBOL*> read;
    read.reserve(fresh.symbols.GetCount());
    while (fresh.symbols.GetCount() != 0) read.push_back(fresh.symbols.RemoveAt(fresh.symbols.GetCount() - 1));
    for (auto it = read.rbegin(); it != read.rend(); ++it) AddSymbol(*it);
    // This chart's own options flag is kept, whatever the assignment does to it.
    const std::int32_t optionsModified = options.modified;
    options = fresh.options;
    options.modified = optionsModified;
    TakeList(fresh.options.extFiles, options.extFiles);
    TakeList(fresh.options.attributes, options.attributes);
    TakeList(fresh.options.variables, options.variables);
    TakeList(fresh.options.params, options.params);
    TakeList(fresh.options.scenarios, options.scenarios);
}
