/*
 * Gives automation clients the symbols of a chart, one collection class for each kind. A client's
 * call enters through a Collection class, which forwards to SymbolCollection; there Resolve finds
 * the chart again, a lookup finds the symbol by id or position, and HandOutItem wraps it in a new
 * item object. The table near the end ties a coclass name to two ways of making its collection:
 * bound to a chart, or unbound for a class factory.
 */
#include "automation/win32/collections.h"

#include "automation/win32/client_values.h"
#include "automation/win32/items.h"
#include "host/win32/abcflow_object.h"
#include "platform/services/app_services.h"

namespace tv::automation {

// kind_ may be null; a constructor has no result to return, so Resolve reports it on the first
// call.
SymbolCollection::SymbolCollection(const char* coclass) : kind_(FindCollectionKind(coclass)) {}

// Returns null with hr set to the failure. A chart means hr is S_OK and kind_ is not null, so
// callers go on to use kind_ without a test of their own.
DBChart* SymbolCollection::Resolve(HRESULT& hr) {
    CString error;
    DBChart* chart = kind_ ? chart_.Resolve(kind_->coclass, error) : nullptr;
    hr = chart ? S_OK : Fail(E_FAIL, error);
    return chart;
}

// symbol is the result of a lookup, null when nothing matched, and missing is the text the client
// then reads. Callers have already set *item to null, so a failure leaves no stale pointer there.
HRESULT SymbolCollection::HandOutItem(const DBChart& chart, const SYMBOL* symbol, IDispatch** item,
                                      const CString& missing) {
    if (!symbol) return Fail(E_FAIL, missing);
    *item = NewItem(kind_->itemCoclass, chart, *symbol);
    return *item ? S_OK : Fail(E_OUTOFMEMORY, "Out of memory.");
}

HRESULT SymbolCollection::Get(IDispatch* hostObject, IDispatch** item) {
    return AutomationCall([&] {
        if (!item) return NoOutArgument("Get");
        *item = nullptr;
        HRESULT hr = S_OK;
        DBChart* chart = Resolve(hr);
        if (!chart) return hr;
        // Tested after the chart, so a closed chart is reported first even for a kind that has no
        // Get.
        if (!kind_->getsByHostObject) {
            return Fail(E_NOTIMPL, CString(kind_->coclass) + ".Get is not supported: lines have no host object to go by.");
        }
        if (!hostObject) return Fail(E_INVALIDARG, CString(kind_->coclass) + ".Get needs a host shape.");
        const long id = ABCFlowObject(hostObject).GetSymbolID();
        CString missing;
        missing.Format("The host shape's symbol %ld is not one of the %s of the chart \"%s\".", id, kind_->coclass,
                       chart->GetPath().c_str());
        return HandOutItem(*chart, SymbolOfKind(*chart, kind_->type, static_cast<std::uint32_t>(id)), item, missing);
    });
}

HRESULT SymbolCollection::Count(short* count) {
    return AutomationCall([&] {
        if (!count) return NoOutArgument("Count");
        *count = 0;
        HRESULT hr = S_OK;
        DBChart* chart = Resolve(hr);
        if (!chart) return hr;
        const std::int32_t n = CountOfKind(*chart, kind_->type);
        // The interface gives the count as a short: 32767 still fits, but 32768 would turn into
        // -32768, so it is an error and *count stays 0.
        if (n > 0x7FFF) return Fail(E_FAIL, CString(kind_->coclass) + " has more items than Count can give.");
        *count = static_cast<short>(n);
        return S_OK;
    });
}

HRESULT SymbolCollection::Item(const VARIANT& index, IDispatch** item) {
    return AutomationCall([&] {
        if (!item) return NoOutArgument("Item");
        *item = nullptr;
        long n = 0;
        bool isText = false;
        // The index is read before the chart is resolved, so a wrong type is reported even when
        // the chart is gone. The texts below replace the one IndexArgument recorded.
        if (FAILED(IndexArgument(index, n, isText))) {
            if (isText) {
                tv::Services().AppMessageBox("get_Item BSTR index not supported!", tv::mb::kOk, "Tallyvorence");
                return Fail(E_FAIL, "get_Item BSTR index not supported!");
            }
            // Resolve has not run yet, so kind_ may be null here; the text then begins
            // "Item.Item".
            return Fail(E_FAIL, CString(kind_ ? kind_->coclass : "Item") + ".Item takes an integer index.");
        }
        HRESULT hr = S_OK;
        DBChart* chart = Resolve(hr);
        if (!chart) return hr;
        CString missing;
        // For Item(9) on three entities the client reads: Entities.Item(9), the path of the chart,
        // and that it has 3 of them.
        missing.Format("%s.Item(%ld): the chart \"%s\" has %ld of them.", kind_->coclass, n, chart->GetPath().c_str(),
                       static_cast<long>(CountOfKind(*chart, kind_->type)));
        return HandOutItem(*chart, NthOfKind(*chart, kind_->type, n), item, missing);
    });
}

HRESULT SymbolCollection::ItemByID(LONG id, IDispatch** item) {
    return AutomationCall([&] {
        if (!item) return NoOutArgument("ItemByID");
        *item = nullptr;
        HRESULT hr = S_OK;
        DBChart* chart = Resolve(hr);
        if (!chart) return hr;
        CString missing;
        missing.Format("The chart \"%s\" has no symbol %ld among its %s.", chart->GetPath().c_str(), static_cast<long>(id),
                       kind_->coclass);
        // A negative id is looked up as a large unsigned one, -1 as 4294967295, while the text
        // shows it as the client gave it.
        return HandOutItem(*chart, SymbolOfKind(*chart, kind_->type, static_cast<std::uint32_t>(id)), item, missing);
    });
}

namespace {

// Joins one COM interface to the shared SymbolCollection methods, so the lookup code exists once
// and not once per interface.
template <class Itf>
class Collection : public AutomationObject<Itf>, public SymbolCollection {
public:
    explicit Collection(const char* coclass) : SymbolCollection(coclass) {}
    // The qualified name is needed: a plain Get would find this override and call itself without
    // end.
    STDMETHODIMP Get(IDispatch* host, IDispatch** item) override { return SymbolCollection::Get(host, item); }
    STDMETHODIMP get_Count(short* count) override { return Count(count); }
    STDMETHODIMP get_Item(VARIANT index, IDispatch** item) override { return Item(index, item); }
    STDMETHODIMP get_ItemByID(LONG id, IDispatch** item) override { return ItemByID(id, item); }
};

// The classes differ in interface and coclass name alone. Each needs a constructor without
// arguments, because NewObject is given none.
#define TV_COLLECTION(Class, Itf, Name)            \
    class Class : public Collection<Itf> {         \
    public:                                        \
        Class() : Collection(Name) {}              \
    };

TV_COLLECTION(CEntities, IEntities, "Entities")
TV_COLLECTION(CResources, IResources, "Resources")
TV_COLLECTION(CContinuousArrivals, IContArvs, "ContinuousArrivals")
TV_COLLECTION(CPeriodicArrivals, IPeriodicArvs, "PeriodicArrivals")
TV_COLLECTION(CAttachRoutings, IAttachRtgs, "AttachRoutings")
TV_COLLECTION(CConditionalRoutings, ICondRtgs, "ConditionalRoutings")
TV_COLLECTION(CCreateRoutings, ICreateRtgs, "CreateRoutings")
TV_COLLECTION(CDetachRoutings, IDetachRtgs, "DetachRoutings")
TV_COLLECTION(CElseRoutings, IElseRtgs, "ElseRoutings")
TV_COLLECTION(COrderedRoutings, IOrderedRtgs, "OrderedRoutings")
TV_COLLECTION(CPercentageRoutings, IPercentageRtgs, "PercentageRoutings")
TV_COLLECTION(CGetAndFreeResourceConnections, IGetFreeResConns, "GetAndFreeResourceConnections")
#undef TV_COLLECTION

class CActivities : public Collection<IActivities> {
public:
    // Written out by hand because this interface also has Ping.
    CActivities() : Collection("Activities") {}
    STDMETHODIMP Ping() override {
        return AutomationCall([] { return PingBox("Tallyvorence.Application.Charts.Chart.Nodes.Activities.Ping"); });
    }
};

// Binds the collection before anyone else holds it, then takes the one reference the caller must
// release. Null when the object cannot be made.
template <class T>
IDispatch* Bound(const DBChart& chart) {
    tv::com::ComObject<T>* collection = NewObject<T>();
    if (!collection) return nullptr;
    collection->Bind(chart);
    collection->AddRef();
    return collection;
}

// One row per coclass: bound makes a collection for a known chart, create is the entry a class
// factory calls with the interface it wants.
struct CollectionClass {
    const char* coclass;
    IDispatch* (*bound)(const DBChart& chart);
    HRESULT (*create)(REFIID iid, void** out);
};

template <class T>
constexpr CollectionClass Entry(const char* coclass) {
    return {coclass, &Bound<T>, &tv::com::ComObject<T>::Create};
}

// A name here has to match the one its class passes to its constructor; the compiler does not
// compare them. A new collection needs both a class and a row.
constexpr CollectionClass kCollectionClasses[] = {
    Entry<CEntities>("Entities"),
    Entry<CResources>("Resources"),
    Entry<CActivities>("Activities"),
    Entry<CContinuousArrivals>("ContinuousArrivals"),
    Entry<CPeriodicArrivals>("PeriodicArrivals"),
    Entry<CAttachRoutings>("AttachRoutings"),
    Entry<CConditionalRoutings>("ConditionalRoutings"),
    Entry<CCreateRoutings>("CreateRoutings"),
    Entry<CDetachRoutings>("DetachRoutings"),
    Entry<CElseRoutings>("ElseRoutings"),
    Entry<COrderedRoutings>("OrderedRoutings"),
    Entry<CPercentageRoutings>("PercentageRoutings"),
    Entry<CGetAndFreeResourceConnections>("GetAndFreeResourceConnections"),
};

// Exact match, case included. The result points into the constant table, so it stays valid and is
// never freed.
const CollectionClass* FindCollectionClass(std::string_view coclass) {
    for (const CollectionClass& c : kCollectionClasses) {
        if (coclass == c.coclass) return &c;
    }
    return nullptr;
}

}  // namespace

// An unknown coclass and a failed allocation both give null, so the caller cannot tell them apart.
IDispatch* NewCollection(std::string_view coclass, const DBChart& chart) {
    const CollectionClass* c = FindCollectionClass(coclass);
    return c ? c->bound(chart) : nullptr;
}

ObjectCreator CollectionCreator(std::string_view coclass) {
    const CollectionClass* c = FindCollectionClass(coclass);
    return c ? c->create : nullptr;
}

}  // namespace tv::automation
