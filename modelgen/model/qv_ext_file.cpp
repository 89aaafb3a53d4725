/*
 * Keeps an external file's strings and writes them, followed by the logic and, last of all, the
 * kind that the constructor takes first.
 */
#include "modelgen/model/qv_ext_file.h"

#include "modelgen/model/model_file.h"

QV_EXT_FILE::QV_EXT_FILE(std::uint16_t kind, const char* name, const char* fileName, const char* text)
    : QV_ELEMENT(EXT_FILE), kind(kind), name(name), fileName(fileName), text(text), index(pIndexNumbers(EXT_FILE)) {}

void QV_EXT_FILE::Write(MODEL_FILE& file) const {
    file.WriteString(name);
    file.WriteString(fileName);
    file.WriteString(text);
    file.WriteLogic(logic);
    file.WriteShort(kind);
}
