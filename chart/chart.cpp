#include "chart/chart.h"

#include "chart/chart_exceptions.h"
#include "chart/visitor.h"
#include "foundation/file_path.h"

CHART::CHART(const char* filePath) {
    SetFileName(filePath);
    name = path;
}

CHART::CHART(const char* subChartName, const char* basePath) : name(subChartName) {
    CString resolved;
    MakeAbsolutePath(resolved, subChartName, basePath);
    SetFileName(resolved);
}

CHART::~CHART() {
    delete hostChart;
    hostChart = nullptr;
}

int CHART::Accept(VISITOR& visitor) { return visitor.VisitChart(this); }

void CHART::SetFileName(const char* filePath) {
    const FILE_PATH parts{CString(filePath)};
    path = parts.directory + parts.baseName;
    fileName = parts.extension.IsEmpty() ? path : path + "." + parts.extension;
}

void CHART::MakeAbsolutePath(CString& result, const char* subChartName, const char* basePath) {
    const CString subName(subChartName);
    // A drive ("D:\...") or a path from the root ("\..." or "\\server\...") is absolute; a ':'
    // anywhere past the first character counts as a drive.
    if (subName.Find(':', 1) > 0 || subName.GetAt(0) == '\\') {
        result = subName;
        return;
    }
    CString folder = FILE_PATH(CString(basePath)).GetFolder();
    const FILE_PATH nameParts{subName};
    const CString nameFolder = nameParts.GetFolder();
    for (int start = 0; start <= nameFolder.GetLength() && !nameFolder.IsEmpty();) {
        int end = nameFolder.Find('\\', start);
        if (end < 0) end = nameFolder.GetLength();
        const CString component = nameFolder.Mid(start, end - start);
        if (component == "..") {
            const int cut = folder.ReverseFind('\\');
            if (cut > 0) folder = folder.Left(cut);
        } else if (!component.IsEmpty() && component != ".") {
            if (!folder.IsEmpty()) folder += '\\';
            folder += component;
        }
        start = end + 1;
    }
    // A base path without a folder (an unsaved chart) leaves the name relative: a leading '\'
    // would point at the drive's root instead.
    result = folder.IsEmpty() ? nameParts.GetFileName() : folder + '\\' + nameParts.GetFileName();
}

void CHART::AddSymbol(SYMBOL* symbol) {
    const bool current = IndexIsCurrent();
    symbol->SetChart(this);
    symbols.Add(symbol);
    if (!current) return;
    byId.Insert(symbol->GetId(), symbol);  // an earlier symbol of the id stays the one found
    indexedCount = symbols.GetCount();
}

void CHART::RebuildIndex() const {
    byId.Clear();
    byId.Reserve(symbols.GetCount());
    for (std::uint32_t i = 0; i < symbols.GetCount(); ++i) {
        SYMBOL* symbol = symbols.GetAt(i);
        byId.Insert(symbol->GetId(), symbol);
    }
    indexedCount = symbols.GetCount();
    indexCurrent = true;
}

// The index is stale, or an id changed behind the chart's back: index again and answer from that.
SYMBOL* CHART::LookupAfresh(std::uint32_t id) const {
    RebuildIndex();
    return byId.Find(id);
}

namespace {

[[noreturn]] void ThrowNotFound(std::uint32_t id) {
    CString message;
    message.Format("CHART::Find(id = %ld)\n\nSymbol not found.", static_cast<long>(static_cast<std::int32_t>(id)));
    throw xChartInternal(nullptr, message, kChartInconsistencyCaption);
}

}  // namespace

std::uint32_t CHART::Find(std::uint32_t id) const {
    SYMBOL* symbol = Lookup(id);
    if (symbol != nullptr) {
        for (std::uint32_t i = 0; i < symbols.GetCount(); ++i) {
            if (symbols.items[i] == symbol) return i;
        }
    }
    ThrowNotFound(id);
}

SYMBOL* CHART::FindSymbol(std::uint32_t id) const {
    SYMBOL* symbol = Lookup(id);
    if (symbol == nullptr) ThrowNotFound(id);
    return symbol;
}

SYMBOL* CHART::FindByName(const char* symbolName) const {
    for (std::uint32_t i = 0; i < symbols.GetCount(); ++i) {
        if (symbols.GetAt(i)->name == symbolName) return symbols.GetAt(i);
    }
    return nullptr;
}

void CHART::TakeOut(std::uint32_t id, SYMBOL* keep) {
    const bool current = IndexIsCurrent();
    for (std::uint32_t i = symbols.GetCount(); i-- > 0;) {
        if (symbols.GetAt(i)->GetId() != id) continue;
        SYMBOL* gone = symbols.RemoveAt(i);
        if (gone != keep) delete gone;
    }
    // Every entry of the id is gone, so the index loses just that id.
    if (!current) return;
    byId.Erase(id);
    indexedCount = symbols.GetCount();
}

void CHART::DeleteSymbol(SYMBOL* symbol) {
    const std::uint32_t id = symbol->GetId();
    symbol->Unlink();
    TakeOut(id, nullptr);
}

void CHART::RemoveSymbol(SYMBOL* symbol) {
    const std::uint32_t id = symbol->GetId();
    symbol->Unlink();
    TakeOut(id, symbol);
}

SYMBOL* CHART::ReplaceSymbol(std::uint32_t id, SYMBOL* newSymbol) {
    const std::uint32_t index = Find(id);
    SYMBOL* old = symbols.RemoveAt(index);
    newSymbol->SetChart(old->GetChart());
    symbols.InsertAt(newSymbol, index);
    // The old one was the first of its id; the new one takes its place in the index unless
    // it comes with another id, which may make a later symbol the first of the old one.
    if (newSymbol->GetId() == id && IndexIsCurrent()) {
        byId.Assign(id, newSymbol);
    } else {
        indexCurrent = false;
    }
    return old;
}

void CHART::SetHostChart(HostChartRef* host) {
    if (host != hostChart) delete hostChart;
    hostChart = host;
}
