// What the core needs of the application (AppServices), answered by the application: its active
// chart, the host's and its own message boxes, the default graphics library, the event window and
// the host's main window, the progress dialog's steps, and the capture of geometry and metafile
// from the host.
#pragma once

#include "platform/app_services.h"

class CCorbelinApp;

class ProgramServices : public AppServices {
public:
    explicit ProgramServices(CCorbelinApp& app) : app_(app) {}

    CHART* GetActiveChart() override;
    CString GetDefaultGlibPath() override;
    tv::WindowHandle GetEventWindowHandle() override;
    tv::WindowHandle GetHostMainWindowHandle() override;
    void CaptureGraphics(CHART& chart, MODEL& model) override;
    void RegenerateMetafile(ABCFlowChart& hostChart) override;
    void RegenerateActiveChartMetafile() override;

protected:
    int ShowHostBox(const char* text, std::uint32_t flags, const char* caption) override;
    int ShowAppBox(const char* text, std::uint32_t flags, const char* caption) override;
    void DoProgressStep(std::optional<std::int32_t> count) override;

private:
    CCorbelinApp& app_;
};
