/*
 * Binds the component's entry points at run time and forwards calls to one library editor. Open
 * loads the module, resolves the entries and creates the editor, and sets the open flag last; the
 * forwarding calls test that flag before using a pointer. Close undoes this in reverse and leaves
 * the object ready for another Open.
 */
#include "modelgen/graphics/graphics_library.h"

namespace {

template <class Fn>
Fn Entry(tv::LibraryHandle module, const char* name) {
    return reinterpret_cast<Fn>(tv::FindLibraryEntry(module, name));
}

}  // namespace

GraphicsLibraryDll::GraphicsLibraryDll() : componentPath(tv::ProgramFolder() + "qvgrlib.dll") {}

GraphicsLibraryDll::GraphicsLibraryDll(const char* path) : componentPath(path) {}

GraphicsLibraryDll::~GraphicsLibraryDll() { Close(); }

int GraphicsLibraryDll::Open(tv::WindowHandle window, const char* libraryPath) {
    // A second Open while one is active succeeds without looking at the path, so the first library
    // stays the one being edited.
    if (open) return 1;
    // Loaded by full path only, so no other "qvgrlib.dll" on the search path is picked up.
    if (!module) module = tv::LoadLibraryAt(componentPath);
    newLibEdit = Entry<NewLibEditFn>(module, "_NewLibEdit");
    deleteLibEdit = Entry<EditorFn>(module, "_DeleteLibEdit");
    stripNulls = Entry<EditorFn>(module, "_LibEditStripNulls");
    getCount = Entry<EditorFn>(module, "_LibEditGetCount");
    addGraphic = Entry<AddGraphicFn>(module, "_LibEditAddGraphic");
    deleteGraphic = Entry<DeleteGraphicFn>(module, "_LibEditDeleteGraphic");
    deleteAll = Entry<EditorFn>(module, "_LibEditDeleteAll");
    if (!newLibEdit || !deleteLibEdit || !stripNulls || !getCount || !addGraphic || !deleteGraphic || !deleteAll) {
        // The module stays loaded after a failure here; a later Open reuses it, and Close or the
        // destructor frees it.
        return 0;
    }
    editor = newLibEdit(window, libraryPath ? libraryPath : "");
    if (editor == 0) return 0;
    open = 1;
    return 1;
}

void GraphicsLibraryDll::Close() {
    // The editor is ended while the module is still loaded, since deleteLibEdit points into it.
    if (module && editor && deleteLibEdit) deleteLibEdit(editor);
    editor = 0;
    open = 0;
    if (module) {
        tv::FreeLoadedLibrary(module);
        module = nullptr;
    }
    newLibEdit = nullptr;
    deleteLibEdit = stripNulls = getCount = deleteAll = nullptr;
    addGraphic = nullptr;
    deleteGraphic = nullptr;
}

// While closed, the entry passed in may be null; it is not called then.
std::int32_t GraphicsLibraryDll::CallEditor(EditorFn entry) { return open ? entry(editor) : 0; }

std::int32_t GraphicsLibraryDll::StripNulls() { return CallEditor(stripNulls); }

std::int32_t GraphicsLibraryDll::GetCount() { return CallEditor(getCount); }

std::int32_t GraphicsLibraryDll::AddGraphic(tv::WindowHandle window, std::int32_t position) {
    return open ? addGraphic(editor, window, position) : 0;
}

std::int32_t GraphicsLibraryDll::DeleteGraphic(std::int32_t index) { return open ? deleteGraphic(editor, index) : 0; }

std::int32_t GraphicsLibraryDll::DeleteAll() { return CallEditor(deleteAll); }
