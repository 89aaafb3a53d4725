/*
 * Moves an entity's picture from the clipboard into an EntityNodeGraphic, and later back through
 * the clipboard into the graphics library. The overloads that take a clipboard do the work; the
 * shorter ones supply the system clipboard and choose the format from tv::IsNotWindowsNT(). A
 * placed picture leaves the graphic through TakeBits, so handing the same one over again adds
 * nothing unless it is captured anew.
 */
#include "modelgen/graphics/entity_picture.h"

#include "chart/entity_node_graphic.h"
#include "chart/glib_info.h"
#include "modelgen/graphics/graphics_library.h"
#include "platform/os/clipboard.h"

namespace {

// What a metafile picture carries when none was read at capture.
constexpr std::int32_t kDefaultExtent = 1024;

}  // namespace

void CapturePicture(EntityNodeGraphic& graphic, tv::Clipboard& clipboard, tv::WindowHandle window, bool olderFormat) {
    // Cleared before the clipboard is opened, so a refused clipboard cannot leave an earlier
    // picture in the graphic.
    graphic.Clear();
    if (!clipboard.Open(window)) return;
    if (olderFormat) {
        if (auto picture = clipboard.GetMetafilePicture(window); picture && !picture->bits.empty()) {
            graphic.SetPictureInfo(picture->mappingMode, picture->xExtent, picture->yExtent);
            graphic.SetBits(std::move(picture->bits));
        }
    } else if (auto bits = clipboard.GetEnhancedMetafile(); bits && !bits->empty()) {
        graphic.SetBits(std::move(*bits));
    }
    clipboard.Close();
}

std::int32_t HandPictureOver(EntityNodeGraphic& graphic, tv::Clipboard& clipboard, tv::WindowHandle window,
                             bool olderFormat, GraphicsLibraryDll& library, GLIB_INFO& entry) {
    bool placed = false;
    if (!graphic.IsEmpty() && clipboard.Open(window)) {
        clipboard.Empty();
        if (olderFormat) {
            tv::MetafilePicture picture;
            if (graphic.HasPictureInfo()) {
                picture.mappingMode = graphic.GetMappingMode();
                picture.xExtent = graphic.GetXExtent();
                picture.yExtent = graphic.GetYExtent();
            } else {
                picture.mappingMode = tv::kMappingAnisotropic;
                picture.xExtent = picture.yExtent = kDefaultExtent;
            }
            picture.bits = graphic.GetBits();
            placed = clipboard.SetMetafilePicture(picture, window);
        } else {
            placed = clipboard.SetEnhancedMetafile(graphic.GetBits());
        }
        // The clipboard holds its own copy now; the object's bits are freed here.
        if (placed) graphic.TakeBits();
        // Closed before AddGraphic runs, because a clipboard held open here could not be opened by
        // another window.
        clipboard.Close();
    }
    // Without a picture just put there, the library would take whatever the clipboard holds.
    if (!placed) {
        entry.id = 0;
        entry.count = library.GetCount();
        return entry.count;
    }
    // Nulls are stripped before the count is read, so that the position below fits the library as
    // it then stands: with 4 pictures left, the new one is added at 5.
    library.StripNulls();
    const std::int32_t count = library.GetCount();
    entry.id = library.AddGraphic(window, count + 1);
    entry.count = library.GetCount();
    return entry.count;
}

void CapturePicture(EntityNodeGraphic& graphic, tv::WindowHandle window) {
    CapturePicture(graphic, tv::SystemClipboard(), window, tv::IsNotWindowsNT());
}

// Captures and handovers must use the same format, which both short overloads ensure by asking the
// same system question.
std::int32_t HandPictureOver(EntityNodeGraphic& graphic, tv::WindowHandle window, GraphicsLibraryDll& library,
                             GLIB_INFO& entry) {
    return HandPictureOver(graphic, tv::SystemClipboard(), window, tv::IsNotWindowsNT(), library, entry);
}
