/*
 * Copies positions, line points and entity pictures from the host's objects into the chart's
 * symbols, matching the two by unique id. CaptureGraphics takes the host events back, runs
 * CaptureGeometry on the active chart and then loads the background. CaptureGeometry makes one
 * walk over the host objects and hands entities and lines to their own helpers, all with the same
 * scale factors. What it disturbs on the way is put back by scope guards, so the order in which
 * they are declared matters.
 */
#include "host/win32/geometry_capture.h"

#include <windows.h>

#include "chart/chart.h"
#include "chart/symbol_kinds.h"
#include "chart/symbol_lookup.h"
#include "host/win32/abcflow_application.h"
#include "host/win32/chart_selection_keeper.h"
#include "modelgen/graphics/background_graphics.h"
#include "modelgen/graphics/entity_picture.h"
#include "platform/services/app_services.h"
#include "modelgen/graphics/graphics_services.h"
#include "platform/os/clipboard.h"
#include "platform/scope_exit.h"
#include "session/session.h"

namespace {

// Each edge is converted on its own, left and right with the x factor, top and bottom with the y
// factor. The first corner is left-top and the second right-bottom, so a width is second.x -
// first.x.
LRECT ModelRect(const ABCFlowObject& object, const ScaleFactors& factors) {
    return LRECT(ToModelUnits(object.GetLeft(), factors.x), ToModelUnits(object.GetTop(), factors.y),
                 ToModelUnits(object.GetRight(), factors.x), ToModelUnits(object.GetBottom(), factors.y));
}

// The entity's picture is the shape alone, copied without its text.
void CaptureEntity(ENTITY_NODE& entity, const ABCFlowObject& shape, const ABCFlowChart& hostChart,
                   const ScaleFactors& factors) {
    PictureSize size;
    {
        // The text is read before it is blanked, and the shape is measured and copied while blank.
        // On leaving the block the shape is unselected first and then gets its text back, even if
        // the copy throws.
        const CString text = shape.GetText();
        shape.SetText("");
        tv::ScopeExit putTextBack([&] { shape.SetText(text); });
        const LRECT bare = ModelRect(shape, factors);
        size = EntityPictureSize(bare.second.x - bare.first.x, bare.second.y - bare.first.y);
        shape.SetSelected(TRUE);
        tv::ScopeExit unselect([&] { hostChart.Select(ABCFlowChart::kSelectNone); });
        hostChart.CopySelection();
    }
    // Takes up the picture CopySelection has just put on the clipboard, so no other copy may come
    // between the two.
    CapturePicture(entity.graphic, hostChart.GetWindowHandle());
    entity.glibInfo.SetSize(size.width, size.height);
}

void CaptureLine(CONN& line, const ABCFlowObject& object, const ScaleFactors& factors) {
    // The points are replaced, not added to, so a repeated capture does not pile them up.
    line.points.RemoveAll();
    const ABCFlowLine part = object.GetLine();
    const short count = part.GetPointCount();
    // The host numbers points from 1, so the loop includes count: a line with 2 points reads 1 and
    // 2. A count of 0 leaves the line without points.
    for (short point = 1; point <= count; ++point) {
        line.points.Add(new LPOINT(ToModelUnits(part.GetPointX(point), factors.x), ToModelUnits(part.GetPointY(point), factors.y)));
    }
}

}  // namespace

ScaleFactors GetScaleFactors(const ABCFlowChart& hostChart) {
    HWND window = reinterpret_cast<HWND>(hostChart.GetWindowHandle());
    HDC dc = ::GetDC(window);
    // Without a device context the caller gets default-constructed factors.
    if (dc == nullptr) return {};
    bool metric = false;
    if (ABCFlowApplication* app = tv::TheSession().GetHostApp()) metric = app->GetOptions().GetMetricUnits() != 0;
    // Setting the mapping mode makes GDI set the extents read below; the old mode goes back before
    // the context is released.
    const int oldMode = ::SetMapMode(dc, metric ? MM_LOMETRIC : MM_LOENGLISH);
    SIZE viewport = {}, windowExt = {};
    ::GetViewportExtEx(dc, &viewport);
    ::GetWindowExtEx(dc, &windowExt);
    ::SetMapMode(dc, oldMode);
    ::ReleaseDC(window, dc);
    return ComputeScaleFactors(viewport.cx, viewport.cy, windowExt.cx, windowExt.cy);
}

void CaptureGeometry(CHART& chart, const ABCFlowChart& hostChart) {
    AppServices& services = tv::Services();
    services.ProgressStep();
    // Positions are not the person's changes: the chart counts as modified exactly as before.
    const std::int32_t chartModified = chart.modified;
    const std::int32_t optionsModified = chart.options.modified;
    // Declared before the other guards and so run last, after the selection and clipboard have
    // been put back.
    tv::ScopeExit modifiedBack([&] {
        chart.modified = chartModified;
        chart.options.modified = optionsModified;
    });
    ChartSelectionKeeper selection(hostChart);
    // The entities' pictures come through the clipboard; what the person had there comes back.
    tv::ClipboardKeeper personsClipboard(tv::ClipboardOwner(hostChart.GetWindowHandle()));
    // Runs before the selection keeper's destructor, so following is already off when the person's
    // selection returns.
    tv::ScopeExit passOverNextSelection([] { tv::TheSession().SetFollowSelection(false); });
    // Starts from nothing selected, so the first entity's copy holds that shape alone;
    // CaptureEntity clears the selection again after each copy.
    hostChart.Select(ABCFlowChart::kSelectNone);

    const ScaleFactors factors = GetScaleFactors(hostChart);
    const ABCFlowObjects objects = hostChart.GetObjects();
    services.ProgressStep();
    ExtentTracker extent;
    ABCFlowObject object = objects.NextObject();
    services.ProgressStep(static_cast<std::int32_t>(objects.GetCount()));
    for (; object.IsValid(); object = objects.NextObject()) {
        const LRECT rect = ModelRect(object, factors);
        const short type = object.GetType();
        // Objects of other types are not looked up and get no symbol.
        SYMBOL* symbol = type == ABCFlowObject::kShape || type == ABCFlowObject::kLine
                             ? FindSymbolInChart(&chart, static_cast<std::uint32_t>(object.GetUniqueID()))
                             : nullptr;
        if (type == ABCFlowObject::kShape && symbol != nullptr && symbol->AsNode() != nullptr) {
            symbol->AsNode()->SetRect(rect);
            if (ENTITY_NODE* entity = symbol->AsEntityNode()) CaptureEntity(*entity, object, hostChart, factors);
        } else if (type == ABCFlowObject::kLine && symbol != nullptr && symbol->AsConn() != nullptr) {
            CaptureLine(*symbol->AsConn(), object, factors);
        }
        // Objects without a matching symbol count towards the extent as well.
        extent.Add(rect);
        services.ProgressStep();
    }
    chart.SetExtent(extent.Extent());
}

void CaptureGraphics(CHART& chart, MODEL& model) {
    tv::Services().ProgressStep();
    Session& session = tv::TheSession();
    session.UnregisterHostEvents();
    tv::ScopeExit registerAgain([&session] { session.RegisterHostEvents(); });
    if (ABCFlowApplication* app = session.GetHostApp()) {
        const ABCFlowChart active = app->GetActiveChart();
        // With no active chart the geometry stays as it was, and the background is still loaded.
        if (active.IsValid()) CaptureGeometry(chart, active);
    }
    LoadBackground(&chart, &model, chart.GetOrigin());
}
