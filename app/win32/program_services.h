// What the libraries below need of the application, answered by the application: the host's and
// its own message boxes and the progress dialog's steps (AppServices), and for model generation
// the default graphics library, the event window and the host's main window, and the capture of
// geometry and metafile from the host (GraphicsServices).
#pragma once

#include "modelgen/graphics/graphics_services.h"
#include "platform/services/app_services.h"

class CCorbelinApp;

class ProgramServices : public AppServices, public GraphicsServices {
public:
    explicit ProgramServices(CCorbelinApp& app) : app_(app) {}

    void CaptureGraphics(CHART& chart, MODEL& model) override;
    void RegenerateActiveChartMetafile() override;
    CString GetDefaultGlibPath() override;
    tv::WindowHandle GetEventWindowHandle() override;
    tv::WindowHandle GetHostMainWindowHandle() override;

protected:
    int ShowHostBox(const char* text, std::uint32_t flags, const char* caption) override;
    int ShowAppBox(const char* text, std::uint32_t flags, const char* caption) override;
    void DoProgressStep(std::optional<std::int32_t> count) override;

private:
    CCorbelinApp& app_;
};
