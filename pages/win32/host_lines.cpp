// The host lines a type change restyles, through the host application of the session.
#include "host/win32/abcflow_application.h"
#include "host/win32/abcflow_chart.h"
#include "host/win32/abcflow_objects.h"
#include "host/win32/connection_styles.h"
#include "pages/win32/ppage.h"
#include "session/session.h"

namespace {

class ActiveChartLines : public HostLineStyler {
public:
    void StyleLine(std::uint32_t lineId, std::int32_t kind) override {
        ABCFlowApplication* host = tv::TheSession().GetHostApp();
        if (!host) return;
        const ABCFlowObject line = host->GetActiveChart().GetObjects().FindByUniqueID(static_cast<long>(lineId));
        if (line.IsValid()) ApplyConnectionStyle(line.GetLineFormat(), kind);
    }
};

}  // namespace

HostLineStyler& HostLines() {
    static ActiveChartLines lines;
    return lines;
}
