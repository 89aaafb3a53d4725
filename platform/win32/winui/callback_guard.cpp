/*
 * Turns an exception caught in a callback into a message box for the user. ReportCurrentException
 * rethrows it to get at its text, then passes that through ReportCallbackError to the reporter
 * supplied by the seam. The default reporter shows the box through the application services.
 */
#include "platform/win32/winui/callback_guard.h"

#include <windows.h>

#include <exception>
#include <string>

#include "platform/services/app_services.h"

namespace tv::win {
namespace {

class MessageBoxReporter : public CallbackErrorReporter {
public:
    void Report(const char* where, const char* what) override {
        std::string text = std::string("Unexpected error in ") + where + ":\n" + what;
        tv::Services().AppMessageBox(text.c_str(), MB_OK | MB_ICONSTOP | MB_TASKMODAL, "Tallyvorence");
    }
};

}  // namespace

}  // namespace tv::win

namespace tv {
template <>
win::CallbackErrorReporter& SeamDefault<win::CallbackErrorReporter>() {
    static win::MessageBoxReporter reporter;
    return reporter;
}
}  // namespace tv

namespace tv::win {

void ReportCallbackError(const char* where, const char* what) { Seam<CallbackErrorReporter>::Get().Report(where, what); }

void ReportCurrentException(const char* where) {
    // The reporter itself must not throw out of the catch block that called us.
    try {
        try {
            // Valid only while an exception is being handled: a bare throw with none active ends
            // in std::terminate, which the outer catch cannot stop.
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
