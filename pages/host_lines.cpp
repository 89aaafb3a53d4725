// The host lines a type change restyles, through the host application of the session.
#include "host/abcflow_application.h"
#include "host/abcflow_chart.h"
#include "host/abcflow_objects.h"
#include "host/logic/connection_kinds.h"
#include "pages/ppage.h"
#include "session/session.h"

namespace {

// Holds no state: the session's host and its active chart are looked up on each call, so one
// instance serves every caller.
class ActiveChartLines : public HostLineStyler {
public:
    void StyleLine(std::uint32_t lineId, std::int32_t kind) override {
        const std::optional<LineStyle> style = ConnectionStyle(kind);
        ABCFlowApplication* host = tv::TheSession().GetHostApp();
        // A kind without a style, a session without a host, or an id not found in the active chart
        // leaves the line as it is.
        if (!style || !host) return;
        const ABCFlowObject line = host->GetActiveChart().GetObjects().FindByUniqueID(static_cast<long>(lineId));
        if (!line.IsValid()) return;
        const ABCFlowLine format = line.GetLineFormat();
        format.SetPattern(style->pattern);
        format.SetEndArrow(style->endArrow);
        format.SetStartArrow(style->startArrow);
    }
};

}  // namespace

HostLineStyler& HostLines() {
    // Built on first use and shared from then on.
    static ActiveChartLines lines;
    return lines;
}
