/*
 * Shows a record's failure text to the user in a message box.
 */
#include "exchange/sinfo_exception.h"

#include "platform/services/app_services.h"

void TSInfoException::report() const {
    tv::Services().AppMessageBox(text, tv::mb::kOk | tv::mb::kIconExclamation, "Exception");
}
