// The Chart object: one chart open in the host, its fourteen children (the thirteen collections
// and Options) and what a client does to the chart as a whole. It keeps the chart without keeping
// it alive; once the chart is closed every call fails. Its children do not hold it back (a cycle
// would keep every Chart object, and the server, alive).
#pragma once

#include "automation/symbol_binding.h"
#include "automation/win32/automation_object.h"

namespace tv::automation {

class CChart : public AutomationObject<IChart> {
public:
    ~CChart() override;
    // Binds the object to the chart under its Charts object (one reference held; may be null)
    // and makes the children in their order.
    HRESULT Init(IDispatch* charts, const DBChart& chart);

    STDMETHODIMP Ping() override;
    STDMETHODIMP get_Entities(IDispatch** out) override { return Child(0, out, "Entities"); }
    STDMETHODIMP get_Resources(IDispatch** out) override { return Child(1, out, "Resources"); }
    STDMETHODIMP get_Activities(IDispatch** out) override { return Child(2, out, "Activities"); }
    STDMETHODIMP get_ContinuousArrivals(IDispatch** out) override { return Child(3, out, "ContinuousArrivals"); }
    STDMETHODIMP get_PeriodicArrivals(IDispatch** out) override { return Child(4, out, "PeriodicArrivals"); }
    STDMETHODIMP get_AttachRoutings(IDispatch** out) override { return Child(5, out, "AttachRoutings"); }
    STDMETHODIMP get_ConditionalRoutings(IDispatch** out) override { return Child(6, out, "ConditionalRoutings"); }
    STDMETHODIMP get_CreateRoutings(IDispatch** out) override { return Child(7, out, "CreateRoutings"); }
    STDMETHODIMP get_DetachRoutings(IDispatch** out) override { return Child(8, out, "DetachRoutings"); }
    STDMETHODIMP get_ElseRoutings(IDispatch** out) override { return Child(9, out, "ElseRoutings"); }
    STDMETHODIMP get_OrderedRoutings(IDispatch** out) override { return Child(10, out, "OrderedRoutings"); }
    STDMETHODIMP get_PercentageRoutings(IDispatch** out) override { return Child(11, out, "PercentageRoutings"); }
    STDMETHODIMP get_GetAndFreeResourceConnections(IDispatch** out) override {
        return Child(12, out, "GetAndFreeResourceConnections");
    }
    STDMETHODIMP get_Options(IDispatch** out) override { return Child(13, out, "Options"); }
    STDMETHODIMP ChangeType(IDispatch* shape, LONG newType) override;
    STDMETHODIMP get_Name(BSTR* name) override;
    STDMETHODIMP put_Name(BSTR name) override;
    STDMETHODIMP Export(BSTR fileName, short fileType) override;
    STDMETHODIMP Import(BSTR fileName, short fileType) override;
    STDMETHODIMP Close() override;
    STDMETHODIMP Save(BSTR fileName) override;
    STDMETHODIMP get_ItemTypeByID(LONG id, LONG* type) override;

    // While an event about the chart's closing is fired: the chart is closed for every call but
    // Name, which answers the name it had, so a client can tell which chart closed. Empty ends it.
    void AnswerNameWhileClosing(const CString& name) { closingName_ = name; }

private:
    static constexpr int kChildren = 14;
    HRESULT Child(int which, IDispatch** out, const char* member);
    DBChart* Resolve(HRESULT& hr);
    HRESULT Exchange(BSTR fileName, short fileType, bool import);

    IDispatch* charts_ = nullptr;
    ChartBinding chart_;
    IDispatch* children_[kChildren] = {};
    CString closingName_;
};

// A new Chart object for the chart under the Charts object, with one reference; null when it
// cannot be made.
tv::com::ComObject<CChart>* NewChartObject(IDispatch* charts, const DBChart& chart);

}  // namespace tv::automation
