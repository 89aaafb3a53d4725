// DispatchDriver: one reference to a host automation object and the one typed call path to it,
// late-bound through IDispatch::Invoke by DISPID. Host calls never raise: a failed call leaves the
// caller an empty result (0, FALSE, empty text, empty wrapper).
#pragma once

#include <windows.h>
#include <oleauto.h>

#include "platform/win32/com/dispatch_arguments.h"
#include "platform/cstring.h"

// Parameter-type codes for InvokeHelper, one byte per argument, in argument order, zero-terminated.
// OR a code with VT_BYREF_CODE to pass a pointer by reference.
#define VTS_I2 "\x02"
#define VTS_I4 "\x03"
#define VTS_R8 "\x05"
#define VTS_BSTR "\x08"
#define VTS_DISPATCH "\x09"
#define VTS_BOOL "\x0B"
#define VTS_VARIANT "\x0C"
constexpr unsigned char VT_BYREF_CODE = 0x40;

class DispatchDriver {
public:
    DispatchDriver() = default;
    // Takes a reference on a non-null object.
    explicit DispatchDriver(IDispatch* dispatch);
    // Adopts a reference the caller already owns (a host call's result) when addRef is false.
    DispatchDriver(IDispatch* dispatch, bool addRef);
    DispatchDriver(const DispatchDriver& other);
    DispatchDriver& operator=(const DispatchDriver& other);
    ~DispatchDriver();

    // CoCreateInstance as in-process server or handler or local server, OleRun, then IDispatch.
    BOOL CreateDispatch(REFCLSID clsid);
    IDispatch* GetDispatch() const { return dispatch_; }
    bool IsEmpty() const { return dispatch_ == nullptr; }
    void Release();

    // A call with arguments given by type codes. Arguments follow paramTypes: I2 and BOOL as int,
    // I4 as long, R8 as double, BSTR as const char* (ANSI), DISPATCH as IDispatch*, VARIANT as
    // const VARIANT*, by-reference codes as pointers. The result goes to: I2 short*, I4 long*, R8
    // double*, BOOL BOOL* (1 or 0), BSTR CString*, DISPATCH IDispatch** (a new reference or null),
    // VARIANT VARIANT*; VT_EMPTY none.
    void InvokeHelper(DISPID id, WORD kind, VARTYPE resultType, void* result, const char* paramTypes, ...) const;
    // The same call with arguments built by the caller: the one call path.
    void Invoke(DISPID id, WORD kind, tv::com::DispatchArguments& args, VARTYPE resultType, void* result) const;
    void GetProperty(DISPID id, VARTYPE type, void* result) const;
    // Put for every value but a VT_DISPATCH one, which is put by reference.
    void SetProperty(DISPID id, VARTYPE type, ...) const;

protected:
    using Arguments = tv::com::DispatchArguments;

    short GetI2(DISPID id) const;
    long GetI4(DISPID id) const;
    double GetR8(DISPID id) const;
    BOOL GetBool(DISPID id) const;
    CString GetString(DISPID id) const;
    IDispatch* GetDispatchProperty(DISPID id) const;  // a new reference or null

    // Methods by what they give back.
    void Method(DISPID id) const;
    void Method(DISPID id, Arguments& args) const;
    BOOL BoolMethod(DISPID id) const;
    BOOL BoolMethod(DISPID id, Arguments& args) const;
    double R8Method(DISPID id, Arguments& args) const;
    IDispatch* ObjectMethod(DISPID id) const;  // a new reference or null
    IDispatch* ObjectMethod(DISPID id, Arguments& args) const;

private:
    IDispatch* dispatch_ = nullptr;
};

// QueryInterface; null on failure.
IDispatch* QueryDispatch(IUnknown* unknown, REFIID iid);
BOOL InitOle();
