/*
 * Passes the libraries' requests on to the application object, the host or a free function. The
 * host's message box and the metafile step fetch the host on each call and do nothing while there
 * is none. No state is kept here beyond the reference to the application, which has to outlive
 * this object.
 */
#include "app/win32/program_services.h"

#include "app/win32/corbelin_app.h"
#include "host/win32/geometry_capture.h"
#include "host/win32/metafile_regeneration.h"
#include "platform/win32/winui/message_box.h"

int ProgramServices::ShowHostBox(const char* text, std::uint32_t flags, const char* caption) {
    ABCFlowApplication* host = app_.GetHostApp();
    if (!host) return 0;
    return static_cast<int>(host->MessageBox(text ? text : "", static_cast<short>(flags), caption ? caption : ""));
}

// Without a caption AfxMessageBox does the whole job. With one, the box belongs to the main
// window's last active popup, or to no window when that popup is disabled.
int ProgramServices::ShowAppBox(const char* text, std::uint32_t flags, const char* caption) {
    if (!caption) return AfxMessageBox(text, flags);
    HWND owner = nullptr;
    if (CWnd* main = AfxGetMainWnd()) owner = ::GetLastActivePopup(main->m_hWnd);
    if (owner && !::IsWindowEnabled(owner)) owner = nullptr;
    return ::MessageBoxA(owner, text ? text : "", caption, flags);
}

CString ProgramServices::GetDefaultGlibPath() { return app_.GetDefaultGlib(); }

tv::WindowHandle ProgramServices::GetEventWindowHandle() {
    return reinterpret_cast<tv::WindowHandle>(app_.GetEventWindow().GetSafeHwnd());
}

tv::WindowHandle ProgramServices::GetHostMainWindowHandle() { return app_.GetHostHwnd(); }

void ProgramServices::CaptureGraphics(CHART& chart, MODEL& model) { ::CaptureGraphics(chart, model); }

void ProgramServices::RegenerateActiveChartMetafile() {
    ABCFlowApplication* host = app_.GetHostApp();
    if (!host) return;
    const ABCFlowChart active = host->GetActiveChart();
    if (active.IsValid()) ::RegenerateMetafile(active, app_.FindChartOfHost(active.GetFullName()));
}

void ProgramServices::DoProgressStep(std::optional<std::int32_t> count) { app_.GetProgressDlg().Step(count); }
