// The clipboard side of an entity's picture (EntityNodeGraphic): taking the picture the host
// has just copied, and handing it back through the clipboard to the graphics library. The
// program's calls use the system clipboard and the system's picture format; the others take both
// as arguments.
#pragma once

#include <cstdint>

#include "platform/services/app_services.h"

class EntityNodeGraphic;
class GLIB_INFO;
class GraphicsLibraryDll;
namespace tv {
class Clipboard;
}

// Takes the picture on the clipboard, opened for the window; the graphic stays empty when the
// clipboard cannot be opened or holds no picture of the format.
void CapturePicture(EntityNodeGraphic& graphic, tv::Clipboard& clipboard, tv::WindowHandle window, bool olderFormat);

// Puts the picture on the clipboard and adds it to the library at the end; the entry gets the
// picture's number and the library's count after it, which is returned. With no picture to put
// (none captured, already handed over, or the clipboard refused) nothing is added: the entry
// gets number 0 and the library's count as it stands.
std::int32_t HandPictureOver(EntityNodeGraphic& graphic, tv::Clipboard& clipboard, tv::WindowHandle window,
                             bool olderFormat, GraphicsLibraryDll& library, GLIB_INFO& entry);

// The same on the system clipboard, in the system's picture format.
void CapturePicture(EntityNodeGraphic& graphic, tv::WindowHandle window);
std::int32_t HandPictureOver(EntityNodeGraphic& graphic, tv::WindowHandle window, GraphicsLibraryDll& library,
                             GLIB_INFO& entry);
