#include "chart/chart_file.h"

#include <vector>

#include "chart/chart.h"
#include "chart/chart_file_error.h"
#include "chart/read_visitor.h"
#include "chart/write_visitor.h"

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
    std::vector<SYMBOL*> taken;
    taken.reserve(fresh.symbols.GetCount());
    while (fresh.symbols.GetCount() != 0) taken.push_back(fresh.symbols.RemoveAt(fresh.symbols.GetCount() - 1));
    for (auto it = taken.rbegin(); it != taken.rend(); ++it) AddSymbol(*it);
    const std::int32_t optionsModified = options.modified;
    options = fresh.options;
    options.modified = optionsModified;
}
