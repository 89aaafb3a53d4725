#include "modelgen/graphics/graphics_services.h"

namespace {
GraphicsServices* installed = nullptr;
}

namespace tv {

GraphicsServices& Graphics() {
    static GraphicsServices fallback;
    return installed ? *installed : fallback;
}

GraphicsServices* InstallGraphics(GraphicsServices* services) {
    GraphicsServices* previous = installed;
    installed = services;
    return previous;
}

WindowHandle ClipboardOwner(WindowHandle window) {
    const WindowHandle events = Graphics().GetEventWindowHandle();
    return events ? events : window;
}

}  // namespace tv
