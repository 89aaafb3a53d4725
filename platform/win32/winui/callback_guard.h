// Keeps C++ exceptions inside window procedures, dialog procedures and other system callbacks:
// i686 DWARF unwinding cannot cross system frames, so an escaping exception would end the program.
#pragma once

#include <functional>
#include <utility>

#include "platform/os/seam.h"

namespace tv::win {

// Receives the place and the text of an exception caught at a callback edge. The default shows
// the program's message box; tests install their own.
class CallbackErrorReporter {
public:
    virtual ~CallbackErrorReporter() = default;
    virtual void Report(const char* where, const char* what) = 0;
};
}  // namespace tv::win

namespace tv {
template <>
win::CallbackErrorReporter& SeamDefault<win::CallbackErrorReporter>();
}

namespace tv::win {

void ReportCallbackError(const char* where, const char* what);

// Reports the exception being handled; call only inside a catch block.
void ReportCurrentException(const char* where);

// Runs body; any exception is reported and fallback is returned instead.
template <class R, class F>
R GuardCallback(const char* where, R fallback, F&& body) {
    try {
        return std::forward<F>(body)();
    } catch (...) {
        ReportCurrentException(where);
        return fallback;
    }
}

}  // namespace tv::win
