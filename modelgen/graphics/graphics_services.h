// What model generation needs of the application around a chart's graphics: the capture of the
// host chart's geometry and background, a fresh metafile of the active chart, the default graphics
// library and the windows the graphics library and the entity pictures are handed. The
// application installs its implementation at start-up; until then, and in tests that install
// nothing, tv::Graphics() answers with a do-nothing default.
#pragma once

#include "platform/services/app_services.h"
#include "platform/cstring.h"

class CHART;
class MODEL;

class GraphicsServices {
public:
    virtual ~GraphicsServices() = default;

    // Captures the host chart's geometry into the chart and loads the background into the model.
    // Failures pass to the caller.
    virtual void CaptureGraphics(CHART& chart, MODEL& model) {}
    // Writes the active host chart's enhanced metafile beside its chart file (extension "emf");
    // does nothing without a host.
    virtual void RegenerateActiveChartMetafile() {}
    // The "DefaultGlib" setting, or the executable's folder followed by "glib\tallyv.glb".
    virtual CString GetDefaultGlibPath() { return CString(); }
    // The hidden event window given to the graphics library; 0 when it does not exist.
    virtual tv::WindowHandle GetEventWindowHandle() { return 0; }
    // The host's main window (clipboard owner for entity pictures); 0 without a host.
    virtual tv::WindowHandle GetHostMainWindowHandle() { return 0; }
};

namespace tv {

// The installed graphics services, or the do-nothing default.
GraphicsServices& Graphics();

// The window a clipboard keeper takes the person's clipboard with and gives it back by: the event
// window, which lasts as long as the program, else the window given.
tv::WindowHandle ClipboardOwner(tv::WindowHandle window);

}  // namespace tv
