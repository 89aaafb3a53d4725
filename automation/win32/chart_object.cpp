/*
 * Implements the automation object that stands for one open chart. It holds a ChartBinding rather
 * than the chart itself, so calls that touch the chart first go through Resolve, which either
 * finds it again or yields the failure to return. Init must run before the object is handed out:
 * it binds the chart and fills the child slots that Child later serves by number. Closing and
 * saving go through the host's chart, while export and import go through the session, whose error
 * text becomes the client's error. NewChartObject joins creation and Init, so a half-made object
 * is not given to a caller.
 */
#include "automation/win32/chart_object.h"

#include "automation/kind_change.h"
#include "automation/symbol_collections.h"
#include "automation/win32/client_values.h"
#include "automation/win32/collections.h"
#include "automation/win32/options.h"
#include "chart/symbol_lookup.h"
#include "foundation/file_path.h"
#include "host/win32/abcflow_chart.h"
#include "host/win32/abcflow_object.h"
#include "platform/services/app_services.h"
#include "session/session.h"

namespace tv::automation {
namespace {

// The children in the order the Chart object makes them (Options first) and their slots.
constexpr const char* kCollectionsInOrder[] = {
    "Entities",       "Resources",      "Activities",   "ContinuousArrivals", "PeriodicArrivals",
    "AttachRoutings", "ConditionalRoutings", "CreateRoutings", "DetachRoutings", "ElseRoutings",
    "OrderedRoutings", "PercentageRoutings", "GetAndFreeResourceConnections",
};
// Equals the number of names above, so Init's loop fills slots 0 to 12 from them and slot 13 stays
// for Options. The getters in the header pass these same numbers to Child: "PeriodicArrivals" is
// the fifth name and is served by Child(4). Reordering the names without the getters would hand
// out the wrong collection.
constexpr int kOptionsSlot = 13;

// A host chart of another class, a missing one and an empty one all give null with a failed hr, so
// callers test the pointer and return hr.
ABCFlowChart* HostChartOf(DBChart& chart, HRESULT& hr) {
    auto* host = dynamic_cast<ABCFlowChart*>(chart.GetHostChart());
    hr = host && !host->IsEmpty() ? S_OK : Fail(E_FAIL, "The chart \"" + chart.GetPath() + "\" has no host chart.");
    return host && !host->IsEmpty() ? host : nullptr;
}

}  // namespace

// Each filled slot owns one reference. Slots may still be null when Init stopped early, hence the
// test.
CChart::~CChart() {
    for (IDispatch*& child : children_) {
        if (child) child->Release();
        child = nullptr;
    }
    if (charts_) charts_->Release();
}

HRESULT CChart::Init(IDispatch* charts, const DBChart& chart) {
    if (charts_) charts_->Release();
    charts_ = charts;
    if (charts_) charts_->AddRef();
    chart_ = ChartBinding(chart);
    // NewObject gives an object without a reference, so the one this slot owns is added here. The
    // results of NewCollection below are stored as they come and released in the same way by the
    // destructor.
    tv::com::ComObject<COptions>* options = NewObject<COptions>();
    if (!options) return E_OUTOFMEMORY;
    options->Bind(chart);
    options->AddRef();
    children_[kOptionsSlot] = options;
    for (int i = 0; i < kOptionsSlot; ++i) {
        children_[i] = NewCollection(kCollectionsInOrder[i], chart);
        // The slots filled so far stay filled; the destructor releases them once the caller drops
        // the object.
        if (!children_[i]) return E_OUTOFMEMORY;
    }
    return S_OK;
}

// Looks the chart up afresh for each call. The pointer is meant for the current call only, since
// the chart can be closed between two calls; on null, hr holds the failure to return.
DBChart* CChart::Resolve(HRESULT& hr) {
    CString error;
    DBChart* chart = chart_.Resolve("Chart", error);
    hr = chart ? S_OK : Fail(E_FAIL, error);
    return chart;
}

HRESULT CChart::Child(int which, IDispatch** out, const char* member) {
    return AutomationCall([&] {
        if (!out) return NoOutArgument(member);
        *out = nullptr;
        HRESULT hr = S_OK;
        // The children outlive the chart, because this object holds them. Without this check a
        // client could still fetch a collection after the chart was closed.
        if (!Resolve(hr)) return hr;
        return HandOut(children_[which], out, member);
    });
}

// Does not resolve the chart, so it answers even when the chart is closed.
STDMETHODIMP CChart::Ping() {
    return AutomationCall([] { return PingBox("Tallyvorence.Application.Charts.Chart"); });
}

STDMETHODIMP CChart::ChangeType(IDispatch* shape, LONG newType) {
    return AutomationCall([&] {
        if (!shape) return Fail(E_INVALIDARG, "ChangeType needs the host shape or line.");
        HRESULT hr = S_OK;
        DBChart* chart = Resolve(hr);
        if (!chart) return hr;
        // The host shape is tied to the chart's data only by this number, which is then looked up
        // in this object's own chart.
        const long id = ABCFlowObject(shape).GetSymbolID();
        SYMBOL* symbol = FindSymbolInChart(chart, static_cast<std::uint32_t>(id));
        if (!symbol) {
            CString text;
            text.Format("ChangeType: the chart \"%s\" has no symbol %ld.", chart->GetPath().c_str(), id);
            return Fail(E_FAIL, text);
        }
        KindChange change = ChangeSymbolKind(*chart, *symbol, newType);
        // Only the two refusals are errors for the client. Any other outcome short of kChanged
        // returns S_OK below, with no old symbol to retire.
        if (change.outcome == KindChangeOutcome::kRefusedKind || change.outcome == KindChangeOutcome::kRefusedFamily) {
            return Fail(E_FAIL, change.error);
        }
        if (change.outcome != KindChangeOutcome::kChanged) return S_OK;
        // The pages that show the old symbol show the new one at the next idle pass; only then
        // is the old one deleted.
        RetireReplacedSymbol(std::move(change.old), change.symbol);
        return S_OK;
    });
}

STDMETHODIMP CChart::get_Name(BSTR* name) {
    return AutomationCall([&] {
        if (!name) return NoOutArgument("Name");
        *name = nullptr;
        HRESULT hr = S_OK;
        DBChart* chart = Resolve(hr);
        // Resolve has just failed here, yet the call succeeds with the remembered name. The error
        // information is therefore cleared, so that a client does not find an error beside an
        // S_OK.
        if (!chart && !closingName_.IsEmpty()) {
            ::SetErrorInfo(0, nullptr);
            return CStringToBstr(closingName_, name, "Name");
        }
        return chart ? CStringToBstr(chart->GetPath(), name, "Name") : hr;
    });
}

STDMETHODIMP CChart::put_Name(BSTR name) {
    return AutomationCall([&] {
        CString text;
        HRESULT hr = BstrToCString(name, text, "Name");
        if (FAILED(hr)) return hr;
        DBChart* chart = Resolve(hr);
        if (!chart) return hr;
        // The path is compared before and after, not with the client's text, so a name that leaves
        // the path as it was does not mark the chart modified.
        const CString before = chart->GetPath();
        chart->SetFileName(text);
        // Its data file is now another one, which the next save writes.
        if (chart->GetPath() != before) chart->SetModified();
        return S_OK;
    });
}

// Shared body of Export and Import. The arguments are checked before the chart is resolved, so a
// FileType of 2 gives E_INVALIDARG even on a closed chart.
HRESULT CChart::Exchange(BSTR fileName, short fileType, bool import) {
    const char* member = import ? "Import" : "Export";
    return AutomationCall([&] {
        if (fileType != 0 && fileType != 1) {
            CString text;
            text.Format("%s: FileType %d is neither 0 (an Excel workbook) nor 1 (an Access database).", member, fileType);
            return Fail(E_INVALIDARG, text);
        }
        CString name;
        HRESULT hr = BstrToCString(fileName, name, "FileName");
        if (FAILED(hr)) return hr;
        if (name.IsEmpty()) return Fail(E_INVALIDARG, CString(member) + " needs the name of the file.");
        DBChart* chart = Resolve(hr);
        if (!chart) return hr;
        CString error;
        Session& session = tv::TheSession();
        const bool done = import ? session.ImportChartData(*chart, name, fileType, error)
                                 : session.ExportChartData(*chart, name, fileType, error);
        if (done) return S_OK;
        // The session's own text is preferred; the general sentence is used when it failed without
        // giving one.
        return Fail(E_FAIL, error.IsEmpty() ? CString(member) + " of \"" + name + "\" failed." : error);
    });
}

STDMETHODIMP CChart::Export(BSTR fileName, short fileType) { return Exchange(fileName, fileType, false); }

STDMETHODIMP CChart::Import(BSTR fileName, short fileType) { return Exchange(fileName, fileType, true); }

STDMETHODIMP CChart::Close() {
    return AutomationCall([&] {
        HRESULT hr = S_OK;
        DBChart* chart = Resolve(hr);
        if (!chart) return hr;
        ABCFlowChart* host = HostChartOf(*chart, hr);
        if (!host) return hr;
        host->Close();
        return S_OK;
    });
}

STDMETHODIMP CChart::Save(BSTR fileName) {
    return AutomationCall([&] {
        CString name;
        HRESULT hr = BstrToCString(fileName, name, "FileName");
        if (FAILED(hr)) return hr;
        DBChart* chart = Resolve(hr);
        if (!chart) return hr;
        ABCFlowChart* host = HostChartOf(*chart, hr);
        if (!host) return hr;
        // The host reports its own save only; the chart data file's is reported here.
        Session& session = tv::TheSession();
        // Emptied before the host saves, so that an error left from an earlier save is not taken
        // for this one's.
        session.SetDataSaveError(CString());
        BOOL saved = FALSE;
        // Without a name the host's own SaveAs is called with no arguments, and the choice of file
        // and format is left to it.
        if (name.IsEmpty()) {
            saved = host->SaveAs();
        } else {
            // The extension test is case-sensitive: ".ABC" is saved as ".flo" too.
            FILE_PATH path(name);
            // "plan.abc" keeps its name and is written in kFormat60. "plan.txt" is given the
            // extension "flo" and written in kFormat70.
            if (path.extension == "abc") {
                saved = host->SaveAs(name, ABCFlowChart::kFormat60);
            } else {
                path.SetExtension("flo");
                // The changed path replaces the client's name, so the failure message below names
                // the file that was really attempted.
                name = path.GetPath();
                saved = host->SaveAs(name, ABCFlowChart::kFormat70);
            }
        }
        if (!saved) {
            return Fail(E_FAIL,
                        "The host did not save the chart" + (name.IsEmpty() ? CString(".") : " as \"" + name + "\"."));
        }
        // The host can report success while the data file failed, so its result alone does not
        // decide. The error is read and then emptied, which keeps it from being reported twice.
        const CString dataError = session.GetDataSaveError();
        session.SetDataSaveError(CString());
        return dataError.IsEmpty() ? S_OK : Fail(E_FAIL, dataError);
    });
}

// The answer is -1 both on failure and for a symbol whose type has no collection; only the result
// code tells the two apart.
STDMETHODIMP CChart::get_ItemTypeByID(LONG id, LONG* type) {
    return AutomationCall([&] {
        if (!type) return NoOutArgument("ItemTypeByID");
        *type = -1;
        HRESULT hr = S_OK;
        DBChart* chart = Resolve(hr);
        if (!chart) return hr;
        SYMBOL* symbol = FindSymbolInChart(chart, static_cast<std::uint32_t>(id));
        if (!symbol) {
            CString text;
            text.Format("The chart \"%s\" has no symbol %ld.", chart->GetPath().c_str(), static_cast<long>(id));
            return Fail(E_FAIL, text);
        }
        *type = HasCollection(symbol->GetType()) ? symbol->GetType() : -1;
        return S_OK;
    });
}

tv::com::ComObject<CChart>* NewChartObject(IDispatch* charts, const DBChart& chart) {
    tv::com::ComObject<CChart>* object = NewObject<CChart>();
    if (!object) return nullptr;
    // The reference is taken before Init, so the Release on failure brings the count to zero and
    // the destructor frees whatever Init had made.
    object->AddRef();
    if (FAILED(object->Init(charts, chart))) {
        object->Release();
        return nullptr;
    }
    return object;
}

}  // namespace tv::automation
