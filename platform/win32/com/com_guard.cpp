/*
 * Turns the exception in flight into an HRESULT and leaves its text as the thread's COM error
 * object for the client to fetch.
 */
#include "platform/win32/com/com_guard.h"

#include <oleauto.h>

#include <exception>
#include <new>

#include "platform/win32/com/variant.h"

namespace tv::com {

void SetErrorText(const char* text, const char* source) {
    ICreateErrorInfo* create = nullptr;
    if (FAILED(::CreateErrorInfo(&create))) return;
    Bstr description(text);
    Bstr from(source);
    create->SetDescription(description.get());
    create->SetSource(from.get());
    IErrorInfo* info = nullptr;
    if (SUCCEEDED(create->QueryInterface(IID_IErrorInfo, reinterpret_cast<void**>(&info)))) {
        ::SetErrorInfo(0, info);
        info->Release();
    }
    create->Release();
}

HRESULT ResultOfCurrentException() {
    try {
        // The outer try catches what the handlers themselves throw while recording the text;
        // ComGuard is noexcept, so an escape would end the process.
        try {
            // bad_alloc derives from std::exception, so its handler must come first to give
            // E_OUTOFMEMORY.
            throw;
        } catch (const std::bad_alloc&) {
            SetErrorText("Out of memory.");
            return E_OUTOFMEMORY;
        } catch (const std::exception& e) {
            SetErrorText(e.what());
            return E_FAIL;
        } catch (...) {
            SetErrorText("Unexpected error.");
            return E_FAIL;
        }
    } catch (...) {
        return E_FAIL;
    }
}

}  // namespace tv::com
