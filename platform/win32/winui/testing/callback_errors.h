// A callback error reporter that hands each report to a function, installed for its lifetime.
#pragma once

#include <functional>
#include <utility>

#include "platform/win32/winui/callback_guard.h"

namespace tv::win::testing {

class CallbackErrorsTo : public CallbackErrorReporter {
public:
    explicit CallbackErrorsTo(std::function<void(const char* where, const char* what)> receive)
        : receive_(std::move(receive)), installed_(*this) {}
    void Report(const char* where, const char* what) override { receive_(where, what); }

private:
    std::function<void(const char*, const char*)> receive_;
    tv::ScopedSeam<CallbackErrorReporter> installed_;
};

}  // namespace tv::win::testing
