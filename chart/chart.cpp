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
    symbol->SetChart(this);
    symbols.Add(symbol);
}

std::uint32_t CHART::Find(std::uint32_t id) const {
    for (std::uint32_t i = 0; i < symbols.GetCount(); ++i) {
        if (symbols.GetAt(i)->GetId() == id) return i;
    }
    CString message;
    message.Format("CHART::Find(id = %ld)\n\nSymbol not found.", static_cast<long>(static_cast<std::int32_t>(id)));
    throw xChartInternal(nullptr, message, kChartInconsistencyCaption);
}

SYMBOL* CHART::FindSymbol(std::uint32_t id) const { return symbols.GetAt(Find(id)); }

SYMBOL* CHART::FindByName(const char* symbolName) const {
    for (std::uint32_t i = 0; i < symbols.GetCount(); ++i) {
        if (symbols.GetAt(i)->name == symbolName) return symbols.GetAt(i);
    }
    return nullptr;
}

void CHART::TakeOut(std::uint32_t id, SYMBOL* keep) {
    for (std::uint32_t i = symbols.GetCount(); i-- > 0;) {
        if (symbols.GetAt(i)->GetId() != id) continue;
        SYMBOL* gone = symbols.RemoveAt(i);
        if (gone != keep) delete gone;
    }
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
    return old;
}

void CHART::SetHostChart(HostChartRef* host) {
    if (host != hostChart) delete hostChart;
    hostChart = host;
}
