// The item objects: one symbol of a chart each, its fields read and written through the item
// fields of its kind. An item keeps the chart and the symbol's id, never the symbol, and finds
// the symbol again on every call (an error once it is gone).
#pragma once

#include <string_view>

#include "automation/item_fields.h"
#include "automation/symbol_binding.h"
#include "automation/win32/automation_object.h"

namespace tv::automation {

// What every item class does, whatever its interface.
class SymbolItem {
public:
    explicit SymbolItem(const char* coclass);
    void Bind(const DBChart& chart, const SYMBOL& symbol);

protected:
    HRESULT GetText(const char* member, BSTR* out);
    HRESULT PutText(const char* member, BSTR value);
    HRESULT GetNumber(const char* member, VARIANT* out);
    HRESULT PutNumber(const char* member, VARIANT value);
    HRESULT GetLong(const char* member, LONG* out);
    HRESULT PutLong(const char* member, LONG value);
    HRESULT Ping();

private:
    // The field of the bound symbol, and the chart's model time unit; null with the error set.
    SYMBOL* Resolve(const char* member, const ItemField*& field, std::int32_t& modelUnit, HRESULT& hr);
    HRESULT Write(const char* member, const FieldValue& value);

    const ItemKind* kind_;
    SymbolBinding binding_;
};

// A new item object of the symbol's item class (coclass from the collection kinds) bound to the
// symbol, with one reference; null when it cannot be made.
IDispatch* NewItem(std::string_view coclass, const DBChart& chart, const SYMBOL& symbol);

// The function a class factory calls to make an object of that coclass bound to no chart; null
// for a coclass that is not one of these.
ObjectCreator ItemCreator(std::string_view coclass);

}  // namespace tv::automation
