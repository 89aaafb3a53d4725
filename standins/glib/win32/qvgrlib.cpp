// The stand-in graphics-library component: one editor per open library file, seven entry
// points with the C calling convention, exported under the names of qvgrlib.def. Every change
// is saved at once, so the file on disk is always a whole library.
#include <windows.h>

#include <cstdint>
#include <new>
#include <string>

#include "standins/glib/glb_file.h"

namespace {

struct Editor {
    std::string path;
    glib::Library library;
};

Editor* EditorOf(std::int32_t handle) { return reinterpret_cast<Editor*>(static_cast<std::intptr_t>(handle)); }

// The enhanced metafile on the clipboard, read with the window as the clipboard's opener.
glib::Graphic ClipboardPicture(HWND window) {
    glib::Graphic bits;
    if (!OpenClipboard(window)) return bits;
    auto metafile = static_cast<HENHMETAFILE>(GetClipboardData(CF_ENHMETAFILE));
    if (metafile) {
        const UINT size = GetEnhMetaFileBits(metafile, 0, nullptr);
        bits.resize(size);
        if (size == 0 || GetEnhMetaFileBits(metafile, size, bits.data()) != size) bits.clear();
    }
    CloseClipboard();
    return bits;
}

}  // namespace

extern "C" {

std::int32_t __cdecl NewLibEdit(HWND, const char* path) {
    if (!path || !path[0]) return 0;
    Editor* editor = new (std::nothrow) Editor;
    if (!editor) return 0;
    editor->path = path;
    if (!glib::Load(path, editor->library) || !glib::Save(path, editor->library)) {
        delete editor;
        return 0;
    }
    return static_cast<std::int32_t>(reinterpret_cast<std::intptr_t>(editor));
}

std::int32_t __cdecl DeleteLibEdit(std::int32_t handle) {
    delete EditorOf(handle);
    return 0;
}

std::int32_t __cdecl LibEditStripNulls(std::int32_t handle) {
    Editor* editor = EditorOf(handle);
    if (!editor) return 0;
    auto& graphics = editor->library.graphics;
    std::erase_if(graphics, [](const glib::Graphic& graphic) { return graphic.empty(); });
    glib::Save(editor->path.c_str(), editor->library);
    return 0;
}

std::int32_t __cdecl LibEditGetCount(std::int32_t handle) {
    Editor* editor = EditorOf(handle);
    return editor ? static_cast<std::int32_t>(editor->library.graphics.size()) : 0;
}

// Inserts the clipboard's picture at the 1-based position (at the end when past it); the
// picture's number, or 0 when there is none or the library cannot be saved.
std::int32_t __cdecl LibEditAddGraphic(std::int32_t handle, HWND window, std::int32_t position) {
    Editor* editor = EditorOf(handle);
    if (!editor) return 0;
    glib::Graphic picture = ClipboardPicture(window);
    if (picture.empty()) return 0;
    auto& graphics = editor->library.graphics;
    const std::int32_t count = static_cast<std::int32_t>(graphics.size());
    const std::int32_t at = position < 1 || position > count ? count + 1 : position;
    graphics.insert(graphics.begin() + (at - 1), std::move(picture));
    if (!glib::Save(editor->path.c_str(), editor->library)) {
        graphics.erase(graphics.begin() + (at - 1));
        return 0;
    }
    return at;
}

std::int32_t __cdecl LibEditDeleteGraphic(std::int32_t handle, std::int32_t index) {
    Editor* editor = EditorOf(handle);
    if (!editor) return 0;
    auto& graphics = editor->library.graphics;
    if (index < 1 || index > static_cast<std::int32_t>(graphics.size())) return 0;
    graphics.erase(graphics.begin() + (index - 1));
    glib::Save(editor->path.c_str(), editor->library);
    return 0;
}

#ifndef QVGRLIB_WITHOUT_DELETE_ALL
std::int32_t __cdecl LibEditDeleteAll(std::int32_t handle) {
    Editor* editor = EditorOf(handle);
    if (!editor) return 0;
    editor->library.graphics.clear();
    glib::Save(editor->path.c_str(), editor->library);
    return 0;
}
#endif

}  // extern "C"
