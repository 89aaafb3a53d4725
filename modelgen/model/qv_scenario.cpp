/*
 * Turns a list of values into parameters for consecutive macros and writes them between the
 * scenario's name and its enabled byte.
 */
#include "modelgen/model/qv_scenario.h"

#include "modelgen/model/model_file.h"

QV_SCENARIO::QV_SCENARIO(const char* name, const std::vector<CString>& values, bool enabled, std::uint16_t firstMacro)
    : QV_ELEMENT(SCENARIO), index(pIndexNumbers(SCENARIO)), enabled(enabled ? 1 : 0) {
    CString given(name);
    MakeElementName(this->name, given, "Scenario", pNameCounters(SCENARIO));
    // With firstMacro 5 and three values the parameters are for macros 5, 6 and 7, so the order of
    // the values decides which macro gets which.
    for (std::size_t i = 0; i < values.size(); ++i)
        params.AddCopy(QV_SCENPARAM{static_cast<std::uint16_t>(firstMacro + i), values[i]});
}

void QV_SCENARIO::Write(MODEL_FILE& file) const {
    file.WriteString(name);
    file.WriteCount(params.GetCount(), "parameters in one scenario");
    for (std::uint32_t i = 0; i < params.GetCount(); ++i) {
        const QV_SCENPARAM& param = *params.GetAt(i);
        file.WriteShort(param.macro);
        file.WriteString(param.value);
    }
    file.WriteByte(enabled);
}
