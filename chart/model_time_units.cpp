// The TIME_UNIT operations that need the chart model: the rendering in the active chart's
// model time unit, and the visits of the time values.
#include "chart/chart.h"
#include "chart/visitor.h"
#include "foundation/time_values.h"
#include "platform/app_services.h"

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
    const CHART* active = tv::Services().GetActiveChart();
    return active ? active->options.GetModelUnit() : GENERAL_OPTIONS::MODEL_MINUTES;
}

}  // namespace

CString TIME_UNIT::GetModelUnitSuffix() {
    ValidateUnit();
    return ModelUnitSuffix(ActiveModelUnit());
}

CString TIME_UNIT::ToString() { return ToString(ActiveModelUnit()); }

CString TIME_UNIT::ToString(std::int32_t modelUnit) {
    ValidateUnit();
    if (value.IsEmpty()) return CString();
    return value + MinutesSuffixOf(unit) + ModelUnitSuffix(modelUnit);
}

int TIME_UNIT::Accept(VISITOR& visitor) { return visitor.VisitTimeUnit(this); }

int TIME_AMPM::Accept(VISITOR& visitor) { return visitor.VisitTimeAmPm(this); }
