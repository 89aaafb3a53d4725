/*
 * Keeps the event sinks that clients connect to an object and calls them late-bound when an event
 * fires. A container owns its points, and references on a point are counted on the owner, so the
 * group lives and dies together. Advise fills a slot and returns its number as the cookie, which
 * Unadvise uses to empty it. FireDispatch takes a snapshot through Sinks and invokes each sink
 * with the same arguments. The Enum methods hand out enumerators over copies, so later connects
 * and disconnects do not disturb a running enumeration.
 */
#include "platform/win32/com/connection_point.h"

#include <new>

#include "platform/win32/com/dispatch_arguments.h"
#include "platform/win32/com/variant.h"

namespace tv::com {
namespace {

// These overloads let one Enumerator template count references on either item kind: CONNECTDATA
// carries the pointer in pUnk, while a connection point item is the pointer itself.
void AddRefItem(CONNECTDATA& item) { item.pUnk->AddRef(); }
void ReleaseItem(CONNECTDATA& item) { item.pUnk->Release(); }
void AddRefItem(IConnectionPoint* item) { item->AddRef(); }
void ReleaseItem(IConnectionPoint* item) { item->Release(); }

// A snapshot enumerator; it holds a reference on every item it lists.
template <class IEnum, class Item>
class Enumerator : public IEnum {
public:
    explicit Enumerator(std::vector<Item> items, size_t position = 0) : items_(std::move(items)), next_(position) {
        for (Item& item : items_) AddRefItem(item);
    }
    virtual ~Enumerator() {
        for (Item& item : items_) ReleaseItem(item);
    }
    STDMETHODIMP QueryInterface(REFIID iid, void** out) override {
        if (!out) return E_POINTER;
        if (::IsEqualIID(iid, IID_IUnknown) || ::IsEqualIID(iid, __uuidof(IEnum))) {
            *out = static_cast<IEnum*>(this);
            AddRef();
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return static_cast<ULONG>(::InterlockedIncrement(&refs_)); }
    STDMETHODIMP_(ULONG) Release() override {
        LONG count = ::InterlockedDecrement(&refs_);
        if (count == 0) delete this;
        return static_cast<ULONG>(count);
    }
    STDMETHODIMP Next(ULONG wanted, Item* out, ULONG* fetched) override {
        // fetched may be null just when at most one item is wanted, since the caller could not
        // otherwise tell how many it got.
        if (!out || (wanted > 1 && !fetched)) return E_POINTER;
        ULONG got = 0;
        while (got < wanted && next_ < items_.size()) {
            out[got] = items_[next_++];
            AddRefItem(out[got]);
            ++got;
        }
        if (fetched) *fetched = got;
        // With three items and next_ at 2, Next(2) gives one item, sets fetched to 1 and returns
        // S_FALSE.
        return got == wanted ? S_OK : S_FALSE;
    }
    STDMETHODIMP Skip(ULONG count) override {
        size_t left = items_.size() - next_;
        // Comparing with what is left, rather than adding first, keeps next_ from passing the end;
        // Skip(5) with two left stops at the end and returns S_FALSE.
        next_ += count < left ? count : left;
        return count <= left ? S_OK : S_FALSE;
    }
    STDMETHODIMP Reset() override {
        next_ = 0;
        return S_OK;
    }
    STDMETHODIMP Clone(IEnum** out) override {
        if (!out) return E_POINTER;
        *out = new (std::nothrow) Enumerator(items_, next_);
        return *out ? S_OK : E_OUTOFMEMORY;
    }

private:
    std::vector<Item> items_;
    size_t next_;
    volatile LONG refs_ = 1;
};

}  // namespace

ConnectionPoint::ConnectionPoint(IUnknown* owner, IConnectionPointContainer* container, const IID& iid)
    : owner_(owner), container_(container), iid_(iid) {}

ConnectionPoint::~ConnectionPoint() {
    for (IUnknown* sink : sinks_) {
        if (sink) sink->Release();
    }
}

STDMETHODIMP ConnectionPoint::QueryInterface(REFIID iid, void** out) {
    if (!out) return E_POINTER;
    if (::IsEqualIID(iid, IID_IUnknown) || ::IsEqualIID(iid, IID_IConnectionPoint)) {
        *out = static_cast<IConnectionPoint*>(this);
        AddRef();
        return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
}

STDMETHODIMP ConnectionPoint::GetConnectionInterface(IID* iid) {
    if (!iid) return E_POINTER;
    *iid = iid_;
    return S_OK;
}

STDMETHODIMP ConnectionPoint::GetConnectionPointContainer(IConnectionPointContainer** container) {
    if (!container) return E_POINTER;
    *container = container_;
    container_->AddRef();
    return S_OK;
}

STDMETHODIMP ConnectionPoint::Advise(IUnknown* sink, DWORD* cookie) {
    if (!sink || !cookie) return E_POINTER;
    *cookie = 0;
    IUnknown* held = nullptr;
    // The reference from this query is the one kept in the slot, so the sink passed in needs no
    // AddRef of its own.
    if (FAILED(sink->QueryInterface(iid_, reinterpret_cast<void**>(&held))) || !held) return CONNECT_E_CANNOTCONNECT;
    try {
        // Slots are appended and never erased, so a cookie is not reused: after cookies 1, 2 and
        // 3, disconnecting 2 leaves a null slot and the next sink gets 4.
        sinks_.push_back(held);
    } catch (...) {
        held->Release();
        return E_OUTOFMEMORY;
    }
    *cookie = static_cast<DWORD>(sinks_.size());
    return S_OK;
}

STDMETHODIMP ConnectionPoint::Unadvise(DWORD cookie) {
    if (cookie == 0 || cookie > sinks_.size() || !sinks_[cookie - 1]) return CONNECT_E_NOCONNECTION;
    IUnknown* sink = sinks_[cookie - 1];
    // The slot is emptied before the release, because releasing can run the sink's own code, which
    // may call back here.
    sinks_[cookie - 1] = nullptr;
    sink->Release();
    return S_OK;
}

STDMETHODIMP ConnectionPoint::EnumConnections(IEnumConnections** connections) {
    if (!connections) return E_POINTER;
    *connections = nullptr;
    try {
        std::vector<CONNECTDATA> items;
        for (size_t i = 0; i < sinks_.size(); ++i) {
            if (sinks_[i]) items.push_back({sinks_[i], static_cast<DWORD>(i + 1)});
        }
        *connections = new Enumerator<IEnumConnections, CONNECTDATA>(std::move(items));
        return S_OK;
    } catch (...) {
        return E_OUTOFMEMORY;
    }
}

std::vector<IUnknown*> ConnectionPoint::Sinks() const {
    std::vector<IUnknown*> live;
    for (IUnknown* sink : sinks_) {
        if (!sink) continue;
        sink->AddRef();
        live.push_back(sink);
    }
    return live;
}

namespace {

// The answer as a boolean; false when it is none.
bool AnswerAsBoolean(const VARIANT& out, bool& value) {
    Variant flag;
    if (FAILED(ConvertArgument(out, VT_BOOL, flag.get()))) return false;
    value = V_BOOL(&flag.get()) != VARIANT_FALSE;
    return true;
}

}  // namespace

HRESULT ConnectionPoint::FireDispatch(DISPID id, const VARIANT* args, UINT count, bool* answer) {
    // A sink may disconnect while it is called: fire on a snapshot.
    DispatchArguments arguments;
    std::vector<IUnknown*> sinks;
    try {
        for (UINT i = 0; i < count; ++i) arguments.AddVariant(args[i]);
        sinks = Sinks();
    } catch (...) {
        return E_OUTOFMEMORY;
    }
    HRESULT result = S_OK;
    // Each snapshot entry has its own reference, so a sink that disconnects during the loop stays
    // alive until its turn is over; one connected meanwhile waits for the next event.
    for (IUnknown* sink : sinks) {
        IDispatch* dispatch = nullptr;
        if (SUCCEEDED(sink->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&dispatch)))) {
            Variant out;
            result = InvokeMember(dispatch, id, DISPATCH_METHOD, arguments, LOCALE_USER_DEFAULT, out.out());
            bool value = false;
            // With *answer starting true, a sink that answers false followed by one that fails
            // leaves it false; a later true would replace it.
            if (answer && SUCCEEDED(result) && AnswerAsBoolean(out.get(), value)) *answer = value;
            dispatch->Release();
        }
        sink->Release();
    }
    return result;
}

STDMETHODIMP ConnectionPointContainerImpl::EnumConnectionPoints(IEnumConnectionPoints** points) {
    if (!points) return E_POINTER;
    *points = nullptr;
    try {
        std::vector<IConnectionPoint*> items;
        for (const auto& point : points_) items.push_back(point.get());
        *points = new Enumerator<IEnumConnectionPoints, IConnectionPoint*>(std::move(items));
        return S_OK;
    } catch (...) {
        return E_OUTOFMEMORY;
    }
}

STDMETHODIMP ConnectionPointContainerImpl::FindConnectionPoint(REFIID iid, IConnectionPoint** point) {
    if (!point) return E_POINTER;
    *point = FindPoint(iid);
    if (!*point) return CONNECT_E_NOCONNECTION;
    (*point)->AddRef();
    return S_OK;
}

ConnectionPoint* ConnectionPointContainerImpl::AddConnectionPoint(const IID& iid) {
    // The object serves as both owner and container without being AddRef'd; a counted reference
    // held by its own member would form a cycle and keep it alive forever.
    IConnectionPointContainer* self = this;
    // unique_ptr keeps the point's address fixed when the vector grows, so pointers returned
    // earlier stay valid.
    points_.push_back(std::make_unique<ConnectionPoint>(self, self, iid));
    return points_.back().get();
}

ConnectionPoint* ConnectionPointContainerImpl::FindPoint(const IID& iid) const {
    for (const auto& point : points_) {
        if (::IsEqualIID(point->Iid(), iid)) return point.get();
    }
    return nullptr;
}

}  // namespace tv::com
