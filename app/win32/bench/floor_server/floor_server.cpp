// The floor of the automation benchmark: the least a call from another process can cost. A local
// server with one IDispatch object whose calls answer at once, with no type information, no
// window and no work. "/RegServer" and "/UnregServer" register or remove it; started by COM it
// serves until its last object is released.
#include <windows.h>
#include <oleauto.h>

#include "app/win32/bench/floor_server/floor_server.h"
#include "platform/win32/com/com_module.h"
#include "platform/win32/com/com_object.h"
#include "platform/win32/com/local_server.h"

namespace {

class FloorObject : public IDispatch {
public:
    virtual ~FloorObject() = default;
    void* FindInterface(REFIID iid) { return tv::com::InterfaceOf<IDispatch>(this, iid); }

    STDMETHODIMP GetTypeInfoCount(UINT* count) override {
        if (!count) return E_POINTER;
        *count = 0;
        return S_OK;
    }
    STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo** info) override {
        if (info) *info = nullptr;
        return DISP_E_BADINDEX;
    }
    // Every name is the one member.
    STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR*, UINT count, LCID, DISPID* ids) override {
        if (!ids) return E_POINTER;
        for (UINT i = 0; i < count; ++i) ids[i] = i == 0 ? 1 : DISPID_UNKNOWN;
        return count <= 1 ? S_OK : DISP_E_UNKNOWNNAME;
    }
    // A whole number back, as a property read gives one.
    STDMETHODIMP Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT* result, EXCEPINFO*, UINT*) override {
        if (result) {
            ::VariantInit(result);
            V_VT(result) = VT_I4;
            V_I4(result) = 0;
        }
        return S_OK;
    }
};

tv::com::ClassEntry classes[] = {
    {&bench_floor::kFloorClass, &tv::com::ComObject<FloorObject>::Create, 0, nullptr, 0},
    {nullptr, nullptr, 0, nullptr, 0},
};

constexpr char kRegistryScript[] =
    "HKCR { NoRemove CLSID { ForceRemove {1EC89399-684D-4B8C-9B55-C65F3A8D4B28} = s 'Tallyvorence benchmark floor' "
    "{ LocalServer32 = s '%MODULE%' } } }";

}  // namespace

int main() {
    return tv::com::ServeLocalServer(classes, [](bool reg) {
        return tv::com::TheModule().UpdateRegistryFromScript(kRegistryScript, reg);
    });
}
