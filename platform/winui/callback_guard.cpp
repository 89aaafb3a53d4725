/*
 * Turns the exception being handled into text and gives it to the installed reporter, or to a
 * message box when none is set.
 */
#include "platform/winui/callback_guard.h"

#include <windows.h>

#include <exception>
#include <string>

namespace tv::win {
namespace {

CallbackErrorReporter& Reporter() {
    static CallbackErrorReporter reporter;
    return reporter;
}

}  // namespace

// Hands back the previous reporter so the caller can reinstall it; an empty one brings back the
// message box.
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
    ::MessageBoxA(nullptr, text.c_str(), "Tallyvorence", MB_OK | MB_ICONSTOP | MB_TASKMODAL);
}

void ReportCurrentException(const char* where) {
    // The reporter itself must not throw out of the catch block that called us.
    try {
        try {
            // Rethrowing reveals the exception's type. It needs one being handled: outside a catch
            // block this ends the program.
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
