/*
 * Supplies the COM plumbing for automation objects derived from DispBase: identity, lifetime, name
 * lookup and call dispatch. Invoke checks the form of a call, copies the caller's arguments into
 * an owned list in calling order and hands them to the derived class's Member, which can use Want
 * to check their count and types. When Logged allows it, the call is written to the host's log
 * before Member runs, so refused members are logged too. Construction and destruction keep
 * g_liveObjects, the count that decides whether the module may unload.
 */
#include "standins/host/disp_base.h"

#include "standins/host/host_state.h"

#include <cstdio>

namespace standin {

LONG g_liveObjects = 0;

// The length comes from the BSTR itself and not from a terminator, so embedded nulls are converted
// too. A null BSTR is the same as an empty one.
std::string ToAnsi(BSTR s) {
    if (!s) return std::string();
    int wlen = static_cast<int>(SysStringLen(s));
    if (wlen == 0) return std::string();
    int n = WideCharToMultiByte(CP_ACP, 0, s, wlen, nullptr, 0, nullptr, nullptr);
    std::string out(n > 0 ? n : 0, '\0');
    if (n > 0) WideCharToMultiByte(CP_ACP, 0, s, wlen, &out[0], n, nullptr, nullptr);
    return out;
}

BSTR ToBstr(const std::string& s) {
    int n = MultiByteToWideChar(CP_ACP, 0, s.c_str(), static_cast<int>(s.size()), nullptr, 0);
    // Allocates room for n characters without filling them; the second conversion call does that.
    // The caller owns the result.
    BSTR b = SysAllocStringLen(nullptr, n > 0 ? n : 0);
    if (b && n > 0) MultiByteToWideChar(CP_ACP, 0, s.c_str(), static_cast<int>(s.size()), b, n);
    return b;
}

// These setters overwrite *r without clearing it, so it must not hold anything that needs freeing.
// A null r means the caller wants no result.
void SetI2(VARIANT* r, short v) { if (r) { r->vt = VT_I2; r->iVal = v; } }
void SetI4(VARIANT* r, LONG v) { if (r) { r->vt = VT_I4; r->lVal = v; } }
void SetR8(VARIANT* r, double v) { if (r) { r->vt = VT_R8; r->dblVal = v; } }
void SetBool(VARIANT* r, bool v) { if (r) { r->vt = VT_BOOL; r->boolVal = v ? VARIANT_TRUE : VARIANT_FALSE; } }
void SetStr(VARIANT* r, const std::string& s) { if (r) { r->vt = VT_BSTR; r->bstrVal = ToBstr(s); } }
// The reference is consumed either way: stored in *r, or released here when there is nowhere to
// put it.
void SetDisp(VARIANT* r, IDispatch* d) {
    if (r) { r->vt = VT_DISPATCH; r->pdispVal = d; }
    else if (d) d->Release();
}

DispBase::DispBase() { InterlockedIncrement(&g_liveObjects); }
DispBase::~DispBase() { InterlockedDecrement(&g_liveObjects); }

STDMETHODIMP DispBase::QueryInterface(REFIID riid, void** out) {
    if (!out) return E_POINTER;
    if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IDispatch)) {
        *out = static_cast<IDispatch*>(this);
        AddRef();
        return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
}

STDMETHODIMP_(ULONG) DispBase::AddRef() { return static_cast<ULONG>(InterlockedIncrement(&refs_)); }

STDMETHODIMP_(ULONG) DispBase::Release() {
    // The count starts at one, owned by whoever created the object. The new count is kept in a
    // local because refs_ is gone after the delete.
    LONG n = InterlockedDecrement(&refs_);
    if (n == 0) delete this;
    return static_cast<ULONG>(n);
}

STDMETHODIMP DispBase::GetTypeInfoCount(UINT* n) {
    if (n) *n = 0;
    return S_OK;
}

STDMETHODIMP DispBase::GetTypeInfo(UINT, LCID, ITypeInfo** ti) {
    if (ti) *ti = nullptr;
    return E_NOTIMPL;
}

STDMETHODIMP DispBase::GetIDsOfNames(REFIID riid, LPOLESTR* names, UINT count, LCID, DISPID* ids) {
    if (!IsEqualIID(riid, IID_NULL)) return DISP_E_UNKNOWNINTERFACE;
    if (!names || !ids) return E_POINTER;
    HRESULT hr = S_OK;
    // The loop goes on after an unknown name, so each slot of ids is filled even when the call as
    // a whole fails.
    for (UINT i = 0; i < count; ++i) {
        BSTR b = SysAllocString(names[i]);
        ids[i] = IdOfName(ToAnsi(b));
        SysFreeString(b);
        if (ids[i] == DISPID_UNKNOWN) hr = DISP_E_UNKNOWNNAME;
    }
    return hr;
}

STDMETHODIMP DispBase::Invoke(DISPID id, REFIID riid, LCID, WORD flags, DISPPARAMS* params, VARIANT* result,
                              EXCEPINFO*, UINT* argErr) {
    if (!IsEqualIID(riid, IID_NULL)) return DISP_E_UNKNOWNINTERFACE;
    if (!params) return E_POINTER;
    Kind kind;
    if (flags & DISPATCH_PROPERTYPUTREF) kind = Kind::PutRef;
    else if (flags & DISPATCH_PROPERTYPUT) kind = Kind::Put;
    else if (flags & DISPATCH_PROPERTYGET) kind = Kind::Get;  // METHOD|GET counts as a get
    else kind = Kind::Method;
    UINT named = params->cNamedArgs;
    bool put = kind == Kind::Put || kind == Kind::PutRef;
    // A put carries its value as the one named argument DISPID_PROPERTYPUT; nothing else is named.
    if (put && (named != 1 || !params->rgdispidNamedArgs || params->rgdispidNamedArgs[0] != DISPID_PROPERTYPUT))
        return DISP_E_PARAMNOTFOUND;
    if (!put && named != 0) return DISP_E_NONAMEDARGS;

    Args args(params->cArgs);
    UINT positional = params->cArgs - named;
    for (UINT i = 0; i < positional; ++i) {
        // Automation passes arguments last first, so they are turned round here: with three
        // arguments and none named, args[0] comes from rgvarg[2].
        VARIANT* src = &params->rgvarg[params->cArgs - 1 - i];
        if (FAILED(VariantCopyInd(&args[i].v, src))) return DISP_E_TYPEMISMATCH;
    }
    // The value of a put is in rgvarg[0] and goes last. With one index and one value, args[0] is
    // rgvarg[1] and args[1] is rgvarg[0].
    if (put && FAILED(VariantCopyInd(&args[positional].v, &params->rgvarg[0]))) return DISP_E_TYPEMISMATCH;

    if (Logged()) LogInvoke(id, kind, args);

    // Member writes to a temporary so that the caller's result is touched only on success. The
    // plain copy then hands over ownership, which is why tmp is cleared only on the other path.
    VARIANT tmp;
    VariantInit(&tmp);
    HRESULT hr = Member(id, kind, args, &tmp);
    if (SUCCEEDED(hr) && result) {
        VariantInit(result);
        *result = tmp;
    } else {
        VariantClear(&tmp);
    }
    if (hr == DISP_E_TYPEMISMATCH && argErr) *argErr = 0;
    return hr;
}

// Builds entries such as "Chart.87 method(8,2)": object kind, DISPID, call kind and the VARTYPE of
// each argument. The kinds array must stay in the order of the Kind enumerators.
void DispBase::LogInvoke(DISPID id, Kind kind, const Args& args) const {
    static const char* const kinds[] = {"get", "put", "putref", "method"};
    char buf[64];
    std::string entry = KindName();
    std::snprintf(buf, sizeof buf, ".%ld %s(", static_cast<long>(id), kinds[static_cast<int>(kind)]);
    entry += buf;
    for (size_t i = 0; i < args.size(); ++i) {
        std::snprintf(buf, sizeof buf, "%s%d", i ? "," : "", args[i].vt());
        entry += buf;
    }
    Host().LogCall(entry + ")");
}

// A lenient object has its arguments converted in place, so after success Member can read the
// union field of the type it asked for. VT_VARIANT entries are left as they came, and the member
// must check those itself.
HRESULT DispBase::Want(Args& args, std::initializer_list<VARTYPE> types) const {
    if (args.size() != types.size()) return DISP_E_BADPARAMCOUNT;
    size_t i = 0;
    for (VARTYPE t : types) {
        VARIANT& v = args[i++].v;
        if (t == VT_VARIANT || v.vt == t) continue;
        if (!Lenient()) return DISP_E_TYPEMISMATCH;
        if (FAILED(VariantChangeType(&v, &v, 0, t))) return DISP_E_TYPEMISMATCH;
    }
    return S_OK;
}

}  // namespace standin
