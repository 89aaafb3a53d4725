/*
 * Cleans a symbol's name in place, then tests the cleaned form against the reserved words, since
 * cleaning may itself produce one. The message is built before the underscore is appended, so it
 * quotes the reserved word.
 */
#include "pages/object_name.h"

#include "chart/symbol.h"
#include "platform/services/app_services.h"
#include "session/reserved_words.h"

bool CheckObjectName(SYMBOL& symbol) {
    const CString before = symbol.name;
    symbol.SanitizeName();
    if (ReservedWords.Find(symbol.name)) {
        const CString text = "'" + symbol.name + "' is a Tallyvorence reserved word.  An underscore been added to avoid conflicts.";
        tv::Services().HostMessageBox(text, tv::mb::kIconExclamation, "Object Name Check");
        symbol.name += "_";
    }
    return symbol.name != before;
}
