// The edge of every automation method: its body runs here, and whatever it throws (the chart
// model's exceptions by value, the list exceptions by pointer, anything else) becomes an error
// result with its text as the error information a client reads; nothing crosses into COM.
#pragma once

#include <windows.h>

#include <utility>

#include "platform/com/com_guard.h"
#include "platform/cstring.h"

namespace tv::automation {

// Records text as the call's error information and returns hr.
HRESULT Fail(HRESULT hr, const CString& text);
// E_POINTER for an out argument the client did not give.
HRESULT NoOutArgument(const char* member);

// The result for the exception being handled; call only inside a catch block.
HRESULT ResultOfModelException();

template <class F>
HRESULT AutomationCall(F&& body) noexcept {
    // Error information is this call's or none: a client that reads it after a later failure
    // finds no text of an earlier call.
    ::SetErrorInfo(0, nullptr);
    try {
        return std::forward<F>(body)();
    } catch (...) {
        return ResultOfModelException();
    }
}

}  // namespace tv::automation
