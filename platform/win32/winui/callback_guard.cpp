#include "platform/win32/winui/callback_guard.h"

#include <windows.h>

#include <exception>
#include <string>

#include "platform/services/app_services.h"

namespace tv::win {
namespace {

CallbackErrorReporter& Reporter() {
    static CallbackErrorReporter reporter;
    return reporter;
}

}  // namespace

CallbackErrorReporter SetCallbackErrorReporter(CallbackErrorReporter reporter) {
    CallbackErrorReporter old = std::move(Reporter());
    Reporter() = std::move(reporter);
    return old;
}

void ReportCallbackError(const char* where, const char* what) {
    if (Reporter()) {
        Reporter()(where, what);
        return;
    }
    std::string text = std::string("Unexpected error in ") + where + ":\n" + what;
    tv::Services().AppMessageBox(text.c_str(), MB_OK | MB_ICONSTOP | MB_TASKMODAL, "Tallyvorence");
}

void ReportCurrentException(const char* where) {
    // The reporter itself must not throw out of the catch block that called us.
    try {
        try {
            throw;
        } catch (const std::exception& e) {
            ReportCallbackError(where, e.what());
        } catch (...) {
            ReportCallbackError(where, "unknown exception");
        }
    } catch (...) {
    }
}

}  // namespace tv::win
