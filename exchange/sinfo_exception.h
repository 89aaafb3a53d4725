// TSInfoException: the failure of an exchange record (a record with no chart object to write
// into, a settings index out of range). Thrown by pointer; whoever catches it reports and
// deletes it.
#pragma once

#include "platform/cstring.h"

class TSInfoException {
public:
    explicit TSInfoException(const char* message) : text(message ? message : "") {}
    virtual ~TSInfoException() = default;

    // The text in the program's message box, caption "Exception", warning icon, OK button.
    void report() const;

    const CString& GetText() const { return text; }

    CString text;
};
