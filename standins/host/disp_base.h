// A hand-written IDispatch: reference counting, argument unpacking and the checks the host makes
// on every call (call kind, the named property-put argument, exact argument types).
#pragma once

#include <windows.h>
#include <oleauto.h>

#include <string>
#include <vector>

namespace standin {

// Count of live automation objects of the host; DllCanUnloadNow refuses while it is not zero.
extern LONG g_liveObjects;

// One argument, owned, with VT_BYREF dereferenced.
struct Arg {
    VARIANT v;
    Arg() { VariantInit(&v); }
    Arg(const Arg& o) { VariantInit(&v); VariantCopy(&v, const_cast<VARIANT*>(&o.v)); }
    Arg& operator=(const Arg& o) { if (this != &o) VariantCopy(&v, const_cast<VARIANT*>(&o.v)); return *this; }
    ~Arg() { VariantClear(&v); }
    VARTYPE vt() const { return v.vt; }
};
using Args = std::vector<Arg>;

// Call kinds as a member table names them.
enum class Kind { Get, Put, PutRef, Method };
// The kinds a member answers, one bit each.
constexpr unsigned KindBit(Kind k) { return 1u << static_cast<unsigned>(k); }
constexpr unsigned kGet = KindBit(Kind::Get), kPut = KindBit(Kind::Put), kCall = KindBit(Kind::Method);

std::string ToAnsi(BSTR s);
BSTR ToBstr(const std::string& s);

void SetI2(VARIANT* r, short v);
void SetI4(VARIANT* r, LONG v);
void SetR8(VARIANT* r, double v);
void SetBool(VARIANT* r, bool v);
void SetStr(VARIANT* r, const std::string& s);
void SetDisp(VARIANT* r, IDispatch* d);  // takes over the reference

class DispBase : public IDispatch {
public:
    DispBase();
    virtual ~DispBase();
    DispBase(const DispBase&) = delete;
    DispBase& operator=(const DispBase&) = delete;

    STDMETHODIMP QueryInterface(REFIID riid, void** out) override;
    STDMETHODIMP_(ULONG) AddRef() override;
    STDMETHODIMP_(ULONG) Release() override;
    STDMETHODIMP GetTypeInfoCount(UINT* n) override;
    STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo** ti) override;
    STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) override;
    STDMETHODIMP Invoke(DISPID id, REFIID riid, LCID, WORD flags, DISPPARAMS* params, VARIANT* result,
                        EXCEPINFO*, UINT* argErr) override;

    // Checks the count and the exact types (VT_VARIANT accepts any; after coercion when lenient).
    HRESULT Want(Args& args, std::initializer_list<VARTYPE> types) const;

protected:
    // The member itself, with the arguments in the caller's order (a put's value last).
    virtual HRESULT Member(DISPID id, Kind kind, Args& args, VARIANT* result) = 0;
    // Names answered by GetIDsOfNames; the host's objects answer none but their own extras.
    virtual DISPID IdOfName(const std::string& name) { return DISPID_UNKNOWN; }
    // Short name of the object kind for the call log.
    virtual const char* KindName() const = 0;
    // Whether argument types are coerced (test control, scripts) or must be exact (host objects).
    virtual bool Lenient() const { return false; }
    // Whether calls go into the host's call log (the test control's own calls do not).
    virtual bool Logged() const { return true; }

private:
    void LogInvoke(DISPID id, Kind kind, const Args& args) const;
    LONG refs_ = 1;
};

inline bool IsProp(Kind k) { return k == Kind::Get; }

// One call as the functions of a member table see it; an object's own call type adds what all its
// members work on (the chart, the host).
struct Call {
    const DispBase& self;
    Kind kind;
    Args& args;
    VARIANT* r;
    HRESULT Want(std::initializer_list<VARTYPE> types) const { return self.Want(args, types); }
};

// One member of an object: its DISPID, the call kinds it answers and what it does, so that a new
// member is one row. The flags say what is checked before the member runs: kNoArgs, and below it
// the object's own.
constexpr unsigned kNoArgs = 0x100;  // the member takes no arguments
template <class C>
struct MemberRow {
    DISPID id;
    unsigned kinds;
    HRESULT (*run)(C&);
    unsigned flags = 0;
};

template <class C, size_t N>
const MemberRow<C>* FindMember(const MemberRow<C> (&table)[N], DISPID id) {
    for (const auto& row : table)
        if (row.id == id) return &row;
    return nullptr;
}

// The member of the row, when there is one and it answers the call's kind.
template <class C>
HRESULT RunMember(const MemberRow<C>* row, C& call) {
    if (!row || !(row->kinds & KindBit(call.kind))) return DISP_E_MEMBERNOTFOUND;
    if (row->flags & kNoArgs) {
        HRESULT hr = call.Want({});
        if (FAILED(hr)) return hr;
    }
    return row->run(call);
}

}  // namespace standin
