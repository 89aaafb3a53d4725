/*
 * Looks up the installed graphics services and chooses the clipboard's owner window afresh each
 * call.
 */
#include "modelgen/graphics/graphics_services.h"

namespace tv {

GraphicsServices& Graphics() { return Seam<GraphicsServices>::Get(); }

WindowHandle ClipboardOwner(WindowHandle window) {
    const WindowHandle events = Graphics().GetEventWindowHandle();
    return events ? events : window;
}

}  // namespace tv
