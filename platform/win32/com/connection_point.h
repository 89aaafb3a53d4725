// Connection points: an object's outgoing interfaces, to which clients connect their sinks.
// Sinks are kept in connection order; a disconnected sink leaves an empty slot that firing skips.
#pragma once

#include <windows.h>
#include <ocidl.h>
#include <olectl.h>

#include <memory>
#include <vector>

namespace tv::com {

class ConnectionPoint : public IConnectionPoint {
public:
    // owner: the object whose reference count the point shares; it outlives the point.
    ConnectionPoint(IUnknown* owner, IConnectionPointContainer* container, const IID& iid);
    virtual ~ConnectionPoint();

    STDMETHODIMP QueryInterface(REFIID iid, void** out) override;
    STDMETHODIMP_(ULONG) AddRef() override { return owner_->AddRef(); }
    STDMETHODIMP_(ULONG) Release() override { return owner_->Release(); }
    STDMETHODIMP GetConnectionInterface(IID* iid) override;
    STDMETHODIMP GetConnectionPointContainer(IConnectionPointContainer** container) override;
    // The sink must answer the point's interface; CONNECT_E_CANNOTCONNECT otherwise.
    STDMETHODIMP Advise(IUnknown* sink, DWORD* cookie) override;
    STDMETHODIMP Unadvise(DWORD cookie) override;
    STDMETHODIMP EnumConnections(IEnumConnections** connections) override;

    const IID& Iid() const { return iid_; }
    // The connected sinks (each AddRef'd: release them), in connection order.
    std::vector<IUnknown*> Sinks() const;
    // Calls method id with args (in the order of the method's parameters) on every connected
    // sink's IDispatch, each call with a result of its own. A sink's successful answer, taken as a
    // boolean, replaces *answer; a failed call or an answer that is no boolean leaves it, so the
    // caller's starting value stands when no sink answers. Returns the last sink's result, S_OK
    // when none is connected.
    HRESULT FireDispatch(DISPID id, const VARIANT* args, UINT count, bool* answer = nullptr);

private:
    IUnknown* owner_;
    IConnectionPointContainer* container_;
    IID iid_;
    std::vector<IUnknown*> sinks_;
};

// The container side: an object with connection points derives from this and adds its points
// in its constructor.
class ConnectionPointContainerImpl : public IConnectionPointContainer {
public:
    STDMETHODIMP EnumConnectionPoints(IEnumConnectionPoints** points) override;
    STDMETHODIMP FindConnectionPoint(REFIID iid, IConnectionPoint** point) override;

protected:
    ConnectionPoint* AddConnectionPoint(const IID& iid);
    ConnectionPoint* FindPoint(const IID& iid) const;

private:
    std::vector<std::unique_ptr<ConnectionPoint>> points_;
};

}  // namespace tv::com
