// The tests' own automation class: a name property, an addition that takes script variables, an
// event fired through a connection point, a method that fails by throwing, and the module's lock count.
#pragma once

#include "platform/win32/com/com_object.h"
#include "platform/win32/com/connection_point.h"
#include "platform/win32/com/dispatch_impl.h"
#include "probe_h.h"

namespace tv::com::testing {

class CProbe : public DispatchImpl<IProbe>, public ConnectionPointContainerImpl {
public:
    CProbe();
    void* FindInterface(REFIID iid) { return InterfaceOf<IProbe, IDispatch, IConnectionPointContainer>(this, iid); }

    STDMETHODIMP get_Name(BSTR* value) override;
    STDMETHODIMP put_Name(BSTR value) override;
    STDMETHODIMP Add(VARIANT a, VARIANT b, double* sum) override;
    STDMETHODIMP Fire(long value) override;
    STDMETHODIMP Fail() override;
    STDMETHODIMP get_LockCount(long* count) override;

private:
    CString name_ = "probe";
    ConnectionPoint* events_;
};

// The class table of the test programs.
ClassEntry* ProbeClassTable();
constexpr UINT kProbeScript = 101;

}  // namespace tv::com::testing
