// The TIME_UNIT operations that need the chart model: the rendering in the active chart's
// model time unit, and the visits of the time values.
#include "chart/chart.h"
#include "chart/visitor.h"
#include "foundation/time_values.h"
#include "platform/app_services.h"

CString TIME_UNIT::GetModelUnitSuffix() {
    static const char* const kSuffix[] = {"*60", "", "/60", "/(60*24)"};
    ValidateUnit();
    // Without an active chart the model unit is the options' default, minutes.
    const CHART* active = tv::Services().GetActiveChart();
    return kSuffix[active ? active->options.GetModelUnit() : GENERAL_OPTIONS::MODEL_MINUTES];
}

CString TIME_UNIT::ToString() {
    ValidateUnit();
    if (value.IsEmpty()) return CString();
    return value + MinutesSuffixOf(unit) + GetModelUnitSuffix();
}

int TIME_UNIT::Accept(VISITOR& visitor) { return visitor.VisitTimeUnit(this); }

int TIME_AMPM::Accept(VISITOR& visitor) { return visitor.VisitTimeAmPm(this); }
