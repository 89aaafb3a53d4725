#include "chart/model_time_units.h"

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
