// The thirteen symbol collections of a Chart object: they count and index the symbols of one kind
// in the chart's list order and hand out a new item object per call. A collection keeps the chart
// without keeping it alive: once the chart is closed every call fails.
#pragma once

#include <string_view>

#include "automation/symbol_binding.h"
#include "automation/symbol_collections.h"
#include "automation/win32/automation_object.h"

namespace tv::automation {

class SymbolCollection {
public:
    explicit SymbolCollection(const char* coclass);
    void Bind(const DBChart& chart) { chart_ = ChartBinding(chart); }

protected:
    HRESULT Get(IDispatch* hostObject, IDispatch** item);
    HRESULT Count(short* count);
    HRESULT Item(const VARIANT& index, IDispatch** item);
    HRESULT ItemByID(LONG id, IDispatch** item);

private:
    DBChart* Resolve(HRESULT& hr);
    HRESULT HandOutItem(const DBChart& chart, const SYMBOL* symbol, IDispatch** item, const CString& missing);

    const CollectionKind* kind_;
    ChartBinding chart_;
};

// A new collection object of that coclass bound to the chart, with one reference; null when it
// cannot be made.
IDispatch* NewCollection(std::string_view coclass, const DBChart& chart);
// The function a class factory calls to make an object of that coclass bound to no chart; null
// for a coclass that is not one of these.
ObjectCreator CollectionCreator(std::string_view coclass);

}  // namespace tv::automation
