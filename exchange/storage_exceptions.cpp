/*
 * Shows a storage failure in a message box, taking the words from the virtual text() of its kind.
 */
#include "exchange/storage_exceptions.h"

#include "platform/services/app_services.h"

void TStorageFailure::report() const { tv::Services().AppMessageBox(text(), tv::mb::kOk, nullptr); }

CString TDataStorageException::text() const {
    CString text;
    text.Format("(%s) %s", where_.c_str(), message_.c_str());
    return text;
}
