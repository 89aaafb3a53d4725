/*
 * Reads and writes the fields of one chart symbol for an automation client. A property method,
 * made by the macros, passes its own name as text to SymbolItem, where Resolve turns the name into
 * an ItemField and the binding into the live symbol. Reads go through ReadField and writes through
 * Write, which marks the chart as modified when a value has changed. NewItem and ItemCreator find
 * the class by coclass name in one table: the first returns a bound object, the second the
 * function a class factory uses.
 */
#include "automation/win32/items.h"

#include "automation/win32/client_values.h"

namespace tv::automation {

// kind_ may be null; Resolve and Ping test for it, so the object can still be made.
SymbolItem::SymbolItem(const char* coclass) : kind_(FindItemKind(coclass)) {}

// Takes the id and type out of symbol, so the reference need only last for this call. Binding
// again replaces the earlier symbol.
void SymbolItem::Bind(const DBChart& chart, const SYMBOL& symbol) {
    binding_ = SymbolBinding(chart, symbol.GetId(), symbol.GetType());
}

// Looks for the member first and the symbol second, so an unknown member is E_NOTIMPL even when
// the chart is closed. When a symbol is returned, field is not null and hr is S_OK. Callers use
// the symbol within the same call and do not keep it.
SYMBOL* SymbolItem::Resolve(const char* member, const ItemField*& field, std::int32_t& modelUnit, HRESULT& hr) {
    field = kind_ ? FindField(*kind_, member) : nullptr;
    if (!field) {
        hr = Fail(E_NOTIMPL, CString(member) + " is not a member of this item.");
        return nullptr;
    }
    CString error;
    SYMBOL* symbol = binding_.Resolve(kind_->coclass, error);
    if (!symbol) {
        hr = Fail(E_FAIL, error);
        return nullptr;
    }
    DBChart* chart = binding_.Chart(kind_->coclass, error);
    // Without a chart the unit falls back to minutes, so modelUnit is set whenever a symbol is
    // returned.
    modelUnit = chart ? chart->options.GetModelUnit() : GENERAL_OPTIONS::MODEL_MINUTES;
    hr = S_OK;
    return symbol;
}

// The getters share one order: test out, clear it, resolve, read. Because out is cleared before
// Resolve can fail, a client that ignores the error finds an empty result and not a stray pointer.
HRESULT SymbolItem::GetText(const char* member, BSTR* out) {
    return AutomationCall([&] {
        if (!out) return NoOutArgument(member);
        *out = nullptr;
        const ItemField* field = nullptr;
        std::int32_t unit = 0;
        HRESULT hr = S_OK;
        SYMBOL* symbol = Resolve(member, field, unit, hr);
        if (!symbol) return hr;
        return CStringToBstr(ReadField(*symbol, *field, unit).text, out, member);
    });
}

// The field's text goes out as a VT_BSTR VARIANT, not as a numeric one: a field that reads "2.5"
// reaches the client as that string. VariantInit does not free what out held before, so out must
// not own anything on entry.
HRESULT SymbolItem::GetNumber(const char* member, VARIANT* out) {
    return AutomationCall([&] {
        if (!out) return NoOutArgument(member);
        ::VariantInit(out);
        const ItemField* field = nullptr;
        std::int32_t unit = 0;
        HRESULT hr = S_OK;
        SYMBOL* symbol = Resolve(member, field, unit, hr);
        if (!symbol) return hr;
        return CStringToVariant(ReadField(*symbol, *field, unit).text, out, member);
    });
}

// Takes the number member of the value read, where the other getters take its text.
HRESULT SymbolItem::GetLong(const char* member, LONG* out) {
    return AutomationCall([&] {
        if (!out) return NoOutArgument(member);
        *out = 0;
        const ItemField* field = nullptr;
        std::int32_t unit = 0;
        HRESULT hr = S_OK;
        SYMBOL* symbol = Resolve(member, field, unit, hr);
        if (!symbol) return hr;
        *out = ReadField(*symbol, *field, unit).number;
        return S_OK;
    });
}

// The one way by which the three Put methods store a value. It has no guard of its own and relies
// on being called inside their AutomationCall, which turns exceptions into results.
HRESULT SymbolItem::Write(const char* member, const FieldValue& value) {
    const ItemField* field = nullptr;
    std::int32_t unit = 0;
    HRESULT hr = S_OK;
    SYMBOL* symbol = Resolve(member, field, unit, hr);
    if (!symbol) return hr;
    // Storing alone does not mark the chart: a write that reports no change leaves it unmodified.
    bool changed = false;
    switch (WriteField(*symbol, *field, value, &changed)) {
        case WriteResult::kStored:
            // A changed value is the chart's change: saved with it, and asked about on closing.
            if (changed) {
                CString error;
                if (DBChart* chart = binding_.Chart(kind_->coclass, error)) chart->SetModified();
            }
            return S_OK;
        // Both outcomes share the error below. With no default case, a compiler can warn when a
        // new WriteResult is added.
        case WriteResult::kUnreadable:
        case WriteResult::kRefused: break;
    }
    // A script host cannot see S_FALSE: a value not stored is an error the client is shown.
    return Fail(E_INVALIDARG, RefusalText(*field, value));
}

// A text that cannot be converted is refused before the symbol is looked up, so the field keeps
// its value.
HRESULT SymbolItem::PutText(const char* member, BSTR value) {
    return AutomationCall([&] {
        FieldValue v;
        HRESULT hr = BstrToCString(value, v.text, member);
        return FAILED(hr) ? hr : Write(member, v);
    });
}

// The value is made into text before it is written: a client's 2.5 is passed on as "2.5", and an
// empty VARIANT as an empty text, which WriteField then judges.
HRESULT SymbolItem::PutNumber(const char* member, VARIANT value) {
    return AutomationCall([&] {
        FieldValue v;
        HRESULT hr = VariantToCString(value, v.text, member);
        return FAILED(hr) ? hr : Write(member, v);
    });
}

// Needs no conversion, so the value goes in as a number and the text of v stays as it was
// constructed.
HRESULT SymbolItem::PutLong(const char* member, LONG value) {
    return AutomationCall([&] {
        FieldValue v;
        v.number = value;
        return Write(member, v);
    });
}

// A kind without a ping text answers S_OK and shows no box.
HRESULT SymbolItem::Ping() {
    return AutomationCall([&] { return kind_ && kind_->pingText ? PingBox(kind_->pingText) : S_OK; });
}

namespace {

// The property name serves twice: TV_TEXT_PROPERTY(Name) makes get_Name and put_Name, and both
// pass "Name" to FindField. A name the kind's fields lack still compiles if the interface has it,
// and fails with E_NOTIMPL when called.
#define TV_TEXT_PROPERTY(Name)                                                                 \
    STDMETHODIMP get_##Name(BSTR* value) override { return GetText(#Name, value); }            \
    STDMETHODIMP put_##Name(BSTR value) override { return PutText(#Name, value); }
// For properties the interface passes as VARIANT, so a client may give a number or a text.
#define TV_NUMBER_PROPERTY(Name)                                                               \
    STDMETHODIMP get_##Name(VARIANT* value) override { return GetNumber(#Name, value); }       \
    STDMETHODIMP put_##Name(VARIANT value) override { return PutNumber(#Name, value); }
// For properties passed as a LONG, which skip text conversion both ways.
#define TV_LONG_PROPERTY(Name)                                                                 \
    STDMETHODIMP get_##Name(LONG* value) override { return GetLong(#Name, value); }            \
    STDMETHODIMP put_##Name(LONG value) override { return PutLong(#Name, value); }
// Read only: there is no put. The field name is "id" in lower case, and FindField is given it as
// written.
#define TV_ITEM_ID STDMETHODIMP get_id(LONG* value) override { return GetLong("id", value); }
// The qualified call avoids recursion, since a plain Ping would find this override.
#define TV_ITEM_PING STDMETHODIMP Ping() override { return SymbolItem::Ping(); }

// Joins an item interface to SymbolItem. The classes below add only their property lists, and
// override makes the compiler reject a property whose name or type differs from the interface.
template <class Itf>
class Item : public AutomationObject<Itf>, public SymbolItem {
public:
    explicit Item(const char* coclass) : SymbolItem(coclass) {}
};

class CEntity : public Item<IEntity> {
public:
    CEntity() : Item("Entity") {}
    TV_TEXT_PROPERTY(Name)
    TV_LONG_PROPERTY(DoStatistics)
    TV_NUMBER_PROPERTY(InitialCost)
    TV_NUMBER_PROPERTY(WaitingCost)
    TV_ITEM_PING
    TV_ITEM_ID
};

class CResource : public Item<IResource> {
public:
    CResource() : Item("Resource") {}
    TV_TEXT_PROPERTY(Name)
    TV_NUMBER_PROPERTY(Quantity)
    TV_NUMBER_PROPERTY(HourlyCost)
    TV_NUMBER_PROPERTY(CostPerUse)
    TV_ITEM_PING
    TV_ITEM_ID
};

// Time is passed as text, unlike the capacities and costs, which are VARIANTs; the two LONG
// properties go through GetLong and PutLong.
class CActivity : public Item<IActivity> {
public:
    CActivity() : Item("Activity") {}
    TV_TEXT_PROPERTY(Name)
    TV_NUMBER_PROPERTY(Capacity)
    TV_LONG_PROPERTY(CapacityStats)
    TV_TEXT_PROPERTY(Time)
    TV_NUMBER_PROPERTY(InputQueueCapacity)
    TV_NUMBER_PROPERTY(OutputQueueCapacity)
    TV_TEXT_PROPERTY(ActionLogic)
    TV_NUMBER_PROPERTY(ActivityCost)
    TV_NUMBER_PROPERTY(HourlyCost)
    TV_TEXT_PROPERTY(SubchartFileName)
    TV_LONG_PROPERTY(SimulateSubchart)
    TV_ITEM_PING
    TV_ITEM_ID
};

// No Ping from here on: the remaining classes list none.
class CContinuousArrival : public Item<IContArv> {
public:
    CContinuousArrival() : Item("ContinuousArrival") {}
    TV_TEXT_PROPERTY(Name)
    TV_TEXT_PROPERTY(ActionLogic)
    TV_ITEM_ID
};

class CPeriodicArrival : public Item<IPeriodicArv> {
public:
    CPeriodicArrival() : Item("PeriodicArrival") {}
    TV_TEXT_PROPERTY(Name)
    TV_TEXT_PROPERTY(ActionLogic)
    TV_NUMBER_PROPERTY(QuantityPerArrival)
    TV_TEXT_PROPERTY(RepeatEvery)
    TV_TEXT_PROPERTY(FirstTime)
    TV_ITEM_ID
};

// MoveTime and AttachMethod are texts, so a value they cannot take is refused by WriteField and
// not by COM's type conversion.
class CAttachRouting : public Item<IAttachRtg> {
public:
    CAttachRouting() : Item("AttachRouting") {}
    TV_TEXT_PROPERTY(Name)
    TV_TEXT_PROPERTY(ActionLogic)
    TV_TEXT_PROPERTY(MoveTime)
    TV_NUMBER_PROPERTY(Quantity)
    TV_TEXT_PROPERTY(AttachMethod)
    TV_NUMBER_PROPERTY(CostPerMove)
    TV_ITEM_ID
};

class CConditionalRouting : public Item<ICondRtg> {
public:
    CConditionalRouting() : Item("ConditionalRouting") {}
    TV_TEXT_PROPERTY(Name)
    TV_TEXT_PROPERTY(ActionLogic)
    TV_TEXT_PROPERTY(MoveTime)
    TV_TEXT_PROPERTY(Condition)
    TV_TEXT_PROPERTY(NewName)
    TV_NUMBER_PROPERTY(CostPerMove)
    TV_ITEM_ID
};

// CreateBeforeActivity is the one LONG property among the routing classes.
class CCreateRouting : public Item<ICreateRtg> {
public:
    CCreateRouting() : Item("CreateRouting") {}
    TV_TEXT_PROPERTY(Name)
    TV_TEXT_PROPERTY(ActionLogic)
    TV_LONG_PROPERTY(CreateBeforeActivity)
    TV_NUMBER_PROPERTY(Quantity)
    TV_TEXT_PROPERTY(CreatedEntityName)
    TV_NUMBER_PROPERTY(CostPerMove)
    TV_TEXT_PROPERTY(MoveTime)
    TV_ITEM_ID
};

class CDetachRouting : public Item<IDetachRtg> {
public:
    CDetachRouting() : Item("DetachRouting") {}
    TV_TEXT_PROPERTY(Name)
    TV_TEXT_PROPERTY(ActionLogic)
    TV_ITEM_ID
};

class CElseRouting : public Item<IElseRtg> {
public:
    CElseRouting() : Item("ElseRouting") {}
    TV_TEXT_PROPERTY(Name)
    TV_TEXT_PROPERTY(ActionLogic)
    TV_TEXT_PROPERTY(MoveTime)
    TV_NUMBER_PROPERTY(CostPerMove)
    TV_ITEM_ID
};

// Has the same properties as CElseRouting but stays a class of its own, because the interface and
// the coclass name that selects the fields differ.
class COrderedRouting : public Item<IOrderedRtg> {
public:
    COrderedRouting() : Item("OrderedRouting") {}
    TV_TEXT_PROPERTY(Name)
    TV_TEXT_PROPERTY(ActionLogic)
    TV_TEXT_PROPERTY(MoveTime)
    TV_NUMBER_PROPERTY(CostPerMove)
    TV_ITEM_ID
};

class CPercentageRouting : public Item<IPercentageRtg> {
public:
    CPercentageRouting() : Item("PercentageRouting") {}
    TV_TEXT_PROPERTY(Name)
    TV_TEXT_PROPERTY(ActionLogic)
    TV_TEXT_PROPERTY(NewName)
    TV_NUMBER_PROPERTY(Percent)
    TV_NUMBER_PROPERTY(CostPerMove)
    TV_ITEM_ID
};

// Has no Name property, so a client can tell these items apart only by id and quantity.
class CGetAndFreeResourceConnection : public Item<IGetFreeResConn> {
public:
    CGetAndFreeResourceConnection() : Item("GetAndFreeResourceConnection") {}
    TV_NUMBER_PROPERTY(Quantity)
    TV_ITEM_ID
};

#undef TV_TEXT_PROPERTY
#undef TV_NUMBER_PROPERTY
#undef TV_LONG_PROPERTY
#undef TV_ITEM_ID
#undef TV_ITEM_PING

// A new item of class T bound to the symbol, with one reference.
template <class T>
IDispatch* Bound(const DBChart& chart, const SYMBOL& symbol) {
    tv::com::ComObject<T>* item = NewObject<T>();
    if (!item) return nullptr;
    item->Bind(chart, symbol);
    // The reference is the caller's to release.
    item->AddRef();
    return item;
}

// One row per item coclass, with a maker for a known symbol and one for a class factory.
struct ItemClass {
    const char* coclass;
    IDispatch* (*bound)(const DBChart& chart, const SYMBOL& symbol);
    HRESULT (*create)(REFIID iid, void** out);
};

template <class T>
constexpr ItemClass Entry(const char* coclass) {
    return {coclass, &Bound<T>, &tv::com::ComObject<T>::Create};
}

// Each name must equal the one its class passes to Item, or the object would be found under one
// kind and read its fields by another.
constexpr ItemClass kItemClasses[] = {
    Entry<CEntity>("Entity"),
    Entry<CResource>("Resource"),
    Entry<CActivity>("Activity"),
    Entry<CContinuousArrival>("ContinuousArrival"),
    Entry<CPeriodicArrival>("PeriodicArrival"),
    Entry<CAttachRouting>("AttachRouting"),
    Entry<CConditionalRouting>("ConditionalRouting"),
    Entry<CCreateRouting>("CreateRouting"),
    Entry<CDetachRouting>("DetachRouting"),
    Entry<CElseRouting>("ElseRouting"),
    Entry<COrderedRouting>("OrderedRouting"),
    Entry<CPercentageRouting>("PercentageRouting"),
    Entry<CGetAndFreeResourceConnection>("GetAndFreeResourceConnection"),
};

// Compares whole names with case, so "entity" finds nothing.
const ItemClass* FindItemClass(std::string_view coclass) {
    for (const ItemClass& c : kItemClasses) {
        if (coclass == c.coclass) return &c;
    }
    return nullptr;
}

}  // namespace

// Null both for an unknown coclass and for a failed allocation; SymbolCollection::HandOutItem
// reports either as out of memory.
IDispatch* NewItem(std::string_view coclass, const DBChart& chart, const SYMBOL& symbol) {
    const ItemClass* c = FindItemClass(coclass);
    return c ? c->bound(chart, symbol) : nullptr;
}

ObjectCreator ItemCreator(std::string_view coclass) {
    const ItemClass* c = FindItemClass(coclass);
    return c ? c->create : nullptr;
}

}  // namespace tv::automation
