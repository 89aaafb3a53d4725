// The failures of the model and its writer, thrown by value and caught by reference. Callers
// catch and rethrow copies, so each copies its text, caption and (xDuplicateName) name.
#pragma once

#include "platform/cstring.h"

class xMODEL {
public:
    xMODEL(const char* text, const char* caption);
    virtual ~xMODEL() = default;

    // Shows the text with the caption in the host's message box; the button pressed.
    virtual int Report() const;

    CString text;
    CString caption;
};

// The model file could not be written, or the model cannot be written as it stands.
class xModelWrite : public xMODEL {
public:
    explicit xModelWrite(const char* text);
    explicit xModelWrite(const CString& text) : xModelWrite(text.c_str()) {}
};

// A name registered twice, or an exact name that is empty.
class xDuplicateName : public xMODEL {
public:
    explicit xDuplicateName(const char* name);

    // What the user is told: the name is in use, or no name was given.
    CString UserText() const;

    CString name;
};
