// The class object of one creatable class. It does not hold the module lock itself (COM keeps
// registered class objects alive); LockServer does.
#pragma once

#include <windows.h>
#include <unknwn.h>

namespace tv::com {

class ClassFactory : public IClassFactory {
public:
    using Creator = HRESULT (*)(REFIID iid, void** out);
    explicit ClassFactory(Creator create) : create_(create) {}
    virtual ~ClassFactory() = default;

    STDMETHODIMP QueryInterface(REFIID iid, void** out) override;
    STDMETHODIMP_(ULONG) AddRef() override { return static_cast<ULONG>(::InterlockedIncrement(&refs_)); }
    STDMETHODIMP_(ULONG) Release() override;
    // Aggregation is not supported.
    STDMETHODIMP CreateInstance(IUnknown* outer, REFIID iid, void** out) override;
    STDMETHODIMP LockServer(BOOL lock) override;

private:
    Creator create_;
    LONG refs_ = 1;
};

}  // namespace tv::com
