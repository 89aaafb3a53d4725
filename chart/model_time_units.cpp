#include "chart/model_time_units.h"

#include <cstring>

#include "chart/active_chart.h"
#include "chart/chart.h"
#include "platform/services/app_services.h"

namespace {

const char* ModelUnitSuffix(std::int32_t modelUnit) {
    static const char* const kSuffix[] = {"*60", "", "/60", "/(60*24)"};
    if (modelUnit < GENERAL_OPTIONS::MODEL_SECONDS || modelUnit > GENERAL_OPTIONS::MODEL_DAYS) {
        modelUnit = GENERAL_OPTIONS::MODEL_MINUTES;
    }
    return kSuffix[modelUnit];
}

// Without an active chart the model unit is the options' default, minutes.
std::int32_t ActiveModelUnit() {
    const CHART* active = tv::ActiveChart();
    return active ? active->options.GetModelUnit() : GENERAL_OPTIONS::MODEL_MINUTES;
}

// Copies text to at when it ends before end; the place after it, or null when it does not fit.
char* PutBefore(char* at, const char* end, const char* text) {
    for (; *text; ++text) {
        if (at == end) return nullptr;
        *at++ = *text;
    }
    return at;
}

}  // namespace

CString ActiveModelUnitSuffix(TIME_UNIT& time) {
    time.ValidateUnit();
    return ModelUnitSuffix(ActiveModelUnit());
}

CString InModelUnit(TIME_UNIT& time) { return InModelUnit(time, ActiveModelUnit()); }

CString InModelUnit(TIME_UNIT& time, std::int32_t modelUnit) {
    time.ValidateUnit();
    if (time.value.IsEmpty()) return CString();
    return time.value + MinutesSuffixOf(time.unit) + ModelUnitSuffix(modelUnit);
}

ModelUnitText::ModelUnitText(TIME_UNIT& time) : ModelUnitText(time, ActiveModelUnit()) {}

ModelUnitText::ModelUnitText(TIME_UNIT& time, std::int32_t modelUnit) : text_(room_) {
    time.ValidateUnit();
    room_[0] = '\0';
    const std::size_t n = static_cast<std::size_t>(time.value.GetLength());
    if (n == 0) return;
    const char* const toMinutes = MinutesSuffixOf(time.unit);
    const char* const toModel = ModelUnitSuffix(modelUnit);
    // The value's bytes as it holds them, a nul among them too: appended as text, this is the
    // string InModelUnit makes.
    char* at = nullptr;
    if (n < sizeof room_) {
        std::memcpy(room_, time.value.c_str(), n);
        char* const last = room_ + sizeof room_ - 1;
        at = PutBefore(room_ + n, last, toMinutes);
        if (at) at = PutBefore(at, last, toModel);
    }
    if (at) {
        *at = '\0';
        return;
    }
    longer_ = time.value + toMinutes + toModel;
    text_ = longer_.c_str();
}
