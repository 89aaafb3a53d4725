/*
 * Names a macro when it is made and writes its record, which is longer when the macro has a
 * prompt.
 */
#include "modelgen/model/qv_macro.h"

#include "modelgen/model/model_file.h"

QV_MACRO::QV_MACRO(const char* name, const char* text, const char* prompt)
    : QV_ELEMENT(MACRO), index(pIndexNumbers(MACRO)), prompt(prompt) {
    CString given(name);
    MakeElementName(this->name, given, "Macro", pNameCounters(MACRO));
    this->text.AppendText(text);
}

void QV_MACRO::Write(MODEL_FILE& file) const {
    file.WriteString(name);
    file.WriteLogic(text);
    // The short after the text, 0 or 1, tells whether a prompt and its trailing numbers follow.
    if (prompt.IsEmpty()) {
        file.WriteShort(0);
        return;
    }
    file.WriteShort(1);
    file.WriteString(prompt);
    file.WriteShortFill(0, 4);
    file.WriteShort(3);
}
