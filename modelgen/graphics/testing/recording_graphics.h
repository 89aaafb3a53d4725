// RecordingGraphics: GraphicsServices for tests, installed for its lifetime. It records every
// call by name and answers with the fields below; the hooks stand in for the work behind a call.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "modelgen/graphics/graphics_services.h"

class RecordingGraphics : public GraphicsServices {
public:
    RecordingGraphics() : installed_(*this) {}
    RecordingGraphics(const RecordingGraphics&) = delete;
    RecordingGraphics& operator=(const RecordingGraphics&) = delete;

    void CaptureGraphics(CHART& chart, MODEL& model) override {
        calls.push_back("CaptureGraphics");
        if (onCaptureGraphics) onCaptureGraphics(chart, model);
    }
    void RegenerateActiveChartMetafile() override {
        calls.push_back("RegenerateActiveChartMetafile");
        if (onRegenerateActiveChartMetafile) onRegenerateActiveChartMetafile();
    }
    CString GetDefaultGlibPath() override {
        calls.push_back("GetDefaultGlibPath");
        return defaultGlibPath;
    }
    tv::WindowHandle GetEventWindowHandle() override {
        calls.push_back("GetEventWindowHandle");
        return eventWindow;
    }
    tv::WindowHandle GetHostMainWindowHandle() override {
        calls.push_back("GetHostMainWindowHandle");
        return hostMainWindow;
    }

    CString defaultGlibPath;
    tv::WindowHandle eventWindow = 0;
    tv::WindowHandle hostMainWindow = 0;
    std::function<void(CHART&, MODEL&)> onCaptureGraphics;
    std::function<void()> onRegenerateActiveChartMetafile;
    std::vector<std::string> calls;

private:
    tv::ScopedSeam<GraphicsServices> installed_;
};
