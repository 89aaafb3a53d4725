// Keeps C++ exceptions inside COM methods: a method body runs through ComGuard, and an exception
// becomes an error result with its text as the error information a client can read.
#pragma once

#include <windows.h>

#include <utility>

namespace tv::com {

// Records text as the rich error information of the current call (IErrorInfo).
void SetErrorText(const char* text, const char* source = "Tallyvorence");
// The error result for the exception being handled (E_OUTOFMEMORY for bad_alloc, else E_FAIL),
// with its text recorded. Call only inside a catch block.
HRESULT ResultOfCurrentException();

template <class F>
HRESULT ComGuard(F&& body) noexcept {
    try {
        return std::forward<F>(body)();
    } catch (...) {
        return ResultOfCurrentException();
    }
}

}  // namespace tv::com
