/*
 * Has the host copy its whole chart to the clipboard, corrects the picture's viewport extent and
 * writes it to a file. RegenerateMetafile prepares the host chart, with a short marker line at the
 * origin, and WriteClipboardMetafile gathers the measurements, patches the bits and saves them.
 * The guards undo everything in reverse order: marker, saved state, selection, then the person's
 * clipboard.
 */
#include "host/win32/metafile_regeneration.h"

#include <windows.h>

#include <optional>
#include <vector>

#include "chart/chart.h"
#include "foundation/file_path.h"
#include "host/win32/chart_selection_keeper.h"
#include "host/win32/geometry_capture.h"
#include "host/metafile_patch.h"
#include "platform/services/app_services.h"
#include "platform/cfile.h"
#include "modelgen/graphics/graphics_services.h"
#include "platform/os/clipboard.h"
#include "platform/scope_exit.h"

namespace {

void WriteMetafileFile(const std::vector<std::uint8_t>& bits, const CString& path) {
    // Builds a metafile in memory from the bits; copying it to a path is what writes the file.
    // Deleting the copy's handle frees the handle only and leaves the file on disk.
    HENHMETAFILE metafile = ::SetEnhMetaFileBits(static_cast<UINT>(bits.size()), bits.data());
    if (metafile == nullptr) return;
    if (HENHMETAFILE written = ::CopyEnhMetaFileA(metafile, path)) ::DeleteEnhMetaFile(written);
    ::DeleteEnhMetaFile(metafile);
}

// The clipboard's metafile, its viewport corrected when it must be, into the file.
void WriteClipboardMetafile(const ABCFlowChart& hostChart, const CHART* chart, const CString& path) {
    tv::Clipboard& clipboard = tv::SystemClipboard();
    const tv::WindowHandle window = hostChart.GetWindowHandle();
    if (!clipboard.Open(window)) return;
    // Set up only after Open succeeded, so it never closes a clipboard this function did not open.
    // Emptying comes first because it needs the clipboard open.
    tv::ScopeExit emptyAndClose([&clipboard] {
        clipboard.Empty();
        clipboard.Close();
    });
    std::optional<std::vector<std::uint8_t>> bits = clipboard.GetEnhancedMetafile();
    if (!bits || bits->empty()) return;

    metafile::ViewportInputs inputs;
    inputs.screen = {::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)};
    // Without a chart the right and bottom passed on are those of an empty rectangle.
    const LRECT extent = chart ? chart->GetExtent() : LRECT();
    inputs.chartRight = extent.second.x;
    inputs.chartBottom = extent.second.y;
    const ScaleFactors factors = GetScaleFactors(hostChart);
    inputs.xFactor = factors.x;
    inputs.yFactor = factors.y;
    inputs.metric = hostChart.GetMetricUnits() != 0;
    inputs.windowsNt = !tv::IsNotWindowsNT();
    if (std::optional<tv::MetafilePicture> picture = clipboard.GetMetafilePicture(window)) {
        inputs.picture = metafile::Extent{picture->xExtent, picture->yExtent};
    }
    // Changes the bits in place, so it has to come before they are written.
    metafile::PatchViewportExt(bits->data(), bits->size(), inputs);
    WriteMetafileFile(*bits, path);
}

}  // namespace

CString MetafilePathFor(const ABCFlowChart& hostChart) {
    FILE_PATH path(hostChart.GetFilePath());
    // For example, plan.flo gives plan.emf in the same folder.
    path.SetExtension("emf");
    return path.GetPath();
}

void RegenerateMetafile(const ABCFlowChart& hostChart, const CHART* chart) {
    const CString path = MetafilePathFor(hostChart);
    {
        // The whole chart goes through the clipboard; what the person had there comes back.
        tv::ClipboardKeeper personsClipboard(tv::ClipboardOwner(hostChart.GetWindowHandle()));
        // Read before anything is selected or drawn, since drawing the marker may itself change
        // the flag.
        const BOOL wasSaved = hostChart.IsSaved();
        ChartSelectionKeeper selection(hostChart);
        // The marker line is the program's only change: the saved state stays the person's.
        tv::ScopeExit savedBack([&] { hostChart.SetSaved(wasSaved); });

        // A line at the origin, so that the picture starts where the chart does.
        hostChart.SetCurrentX(0.0);
        hostChart.SetCurrentY(0.0);
        // Declared outside the block below because the guard that removes the marker needs it
        // later.
        ABCFlowObject marker;
        {
            const short drawMode = hostChart.GetDrawMode();
            hostChart.SetDrawMode(0);
            tv::ScopeExit drawModeBack([&] { hostChart.SetDrawMode(drawMode); });
            // Runs from the current point (0, 0) set above to (0, 0.1). The block then gives it no
            // arrows and a weight of 1, and restores the drawing mode before the copy.
            marker = hostChart.DrawLineTo(0.0, 0.1);
            const ABCFlowLine part = marker.GetLine();
            part.SetEndArrow(0);
            part.SetStartArrow(0);
            part.SetPattern(1);
            part.SetWeight(1);
            part.SetColor(0);
        }
        // Clears the selection first, because DeleteSelection takes whatever is selected and the
        // whole chart still is after the copy. If no marker was drawn it stops there, so nothing
        // of the person's is deleted.
        tv::ScopeExit removeMarker([&] {
            hostChart.Select(ABCFlowChart::kSelectNone);
            if (!marker.IsValid()) return;
            marker.SetSelected(TRUE);
            hostChart.DeleteSelection();
        });

        // The marker is already drawn and so belongs to the copied picture.
        hostChart.Select(ABCFlowChart::kSelectAll);
        hostChart.CopySelection();
        WriteClipboardMetafile(hostChart, chart, path);
    }
    // By now the block has ended and the host chart is restored. The file is opened only to see
    // that it can be; nothing is read or written, and a failure is reported.
    CFile file;
    CFileException error;
    if (!file.Open(path, CFile::modeReadWrite | CFile::shareExclusive, &error)) {
        tv::Services().ReportFileException(error);
        return;
    }
    file.Close();
}
