// The arguments of one late-bound call, added in the member's parameter order and handed to
// IDispatch::Invoke last first, as DISPPARAMS wants them. Each argument is owned until the
// arguments go: texts are freed, objects released, copies cleared.
//
//   tv::com::DispatchArguments args;
//   args.AddText("Check").AddDispatch(sink).AddEmpty();
//   HRESULT hr = tv::com::InvokeMember(object, id, DISPATCH_METHOD, args, locale, result.out());
#pragma once

#include <windows.h>
#include <oleauto.h>

#include <vector>

namespace tv::com {

class DispatchArguments {
public:
    DispatchArguments() = default;
    DispatchArguments(const DispatchArguments&) = delete;
    DispatchArguments& operator=(const DispatchArguments&) = delete;
    ~DispatchArguments();

    DispatchArguments& AddI2(short value);
    DispatchArguments& AddI4(long value);
    DispatchArguments& AddR8(double value);
    // Any non-zero value is VARIANT_TRUE.
    DispatchArguments& AddBool(bool value);
    // ANSI text as a BSTR; null is empty text.
    DispatchArguments& AddText(const char* text);
    // An object (a reference is taken); null passes an empty object.
    DispatchArguments& AddDispatch(IDispatch* object);
    // A copy of the value.
    DispatchArguments& AddVariant(const VARIANT& value);
    // An argument left out: VT_EMPTY.
    DispatchArguments& AddEmpty();
    // A pointer passed by reference as type | VT_BYREF; what it points to stays the caller's.
    DispatchArguments& AddByRef(VARTYPE type, void* pointer);

    UINT Count() const { return static_cast<UINT>(wire_.size()); }
    // The argument at a position of the member's parameter list, counting from 1.
    const VARIANT& At(UINT position) const { return wire_[wire_.size() - position]; }

    // For Invoke: a property put or putref carries its one named argument, DISPID_PROPERTYPUT.
    DISPPARAMS* Params(WORD kind);

private:
    DispatchArguments& Add(const VARIANT& value);

    std::vector<VARIANT> wire_;  // last argument first
    DISPID named_ = DISPID_PROPERTYPUT;
    DISPPARAMS params_ = {};
};

// IDispatch::Invoke of one member with the arguments (interface IID_NULL).
HRESULT InvokeMember(IDispatch* object, DISPID id, WORD kind, DispatchArguments& args, LCID locale, VARIANT* result,
                     EXCEPINFO* excep = nullptr, UINT* argError = nullptr);
// The DISPID of one member name; the object's error when it does not know the name.
HRESULT MemberId(IDispatch* object, const wchar_t* name, LCID locale, DISPID& id);

}  // namespace tv::com
