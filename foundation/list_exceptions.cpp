/*
 * Gives each list exception class its fixed message; the call is virtual, so a handler holding an
 * X_BASE pointer gets the text of the class actually thrown, and the literal stays valid after the
 * exception is deleted.
 */
#include "foundation/list_exceptions.h"

#undef GetMessage

const char* X_BASE::GetMessage() const { return "Base Exception"; }
const char* X_LIST::GetMessage() const { return "List class exception"; }
const char* X_LIST_OUTOFBOUNDS::GetMessage() const { return "List class index out of bounds exception"; }
const char* X_LIST_INVALIDELEM::GetMessage() const { return "List class element was not initialized"; }
const char* X_LIST_NOMEM::GetMessage() const { return "List class out of memory exception"; }
const char* X_LIST_OVERFLOW::GetMessage() const { return "List class overflow exception"; }
const char* X_LIST_DELETE::GetMessage() const { return "List class error deleting element"; }
