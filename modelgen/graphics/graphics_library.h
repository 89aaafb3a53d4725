// GraphicsLibraryDll: the thin wrapper through which the program loads the graphics-library
// component "qvgrlib.dll" from its own folder, opens one library file for editing and calls the
// component's seven entry points. Closed, every call does nothing and answers 0.
#pragma once

#include <cstdint>

#include "platform/services/app_services.h"
#include "platform/cstring.h"
#include "platform/os/library.h"

class GraphicsLibraryDll {
public:
    // The component "qvgrlib.dll" in the program's folder.
    GraphicsLibraryDll();
    // The component at that full path.
    explicit GraphicsLibraryDll(const char* componentPath);
    GraphicsLibraryDll(const GraphicsLibraryDll&) = delete;
    GraphicsLibraryDll& operator=(const GraphicsLibraryDll&) = delete;
    virtual ~GraphicsLibraryDll();

    // Loads the component, finds all seven entry points and opens the library file with the
    // window; 1 on success, 0 when the component, an entry point or the editor is missing.
    int Open(tv::WindowHandle window, const char* libraryPath);
    // Ends the editor and unloads the component; nothing when never opened.
    void Close();
    bool IsOpen() const { return open != 0; }

    std::int32_t StripNulls();
    std::int32_t GetCount();
    // Adds the picture on the clipboard, put there by the window, at the 1-based position; the
    // picture's number in the library.
    std::int32_t AddGraphic(tv::WindowHandle window, std::int32_t position);
    std::int32_t DeleteGraphic(std::int32_t index);
    std::int32_t DeleteAll();

private:
    using NewLibEditFn = std::int32_t (*)(tv::WindowHandle, const char*);
    using EditorFn = std::int32_t (*)(std::int32_t);
    using AddGraphicFn = std::int32_t (*)(std::int32_t, tv::WindowHandle, std::int32_t);
    using DeleteGraphicFn = std::int32_t (*)(std::int32_t, std::int32_t);

    std::int32_t CallEditor(EditorFn entry);

    CString componentPath;
    int open = 0;
    tv::LibraryHandle module = nullptr;
    std::int32_t editor = 0;
    NewLibEditFn newLibEdit = nullptr;
    EditorFn deleteLibEdit = nullptr;
    EditorFn stripNulls = nullptr;
    EditorFn getCount = nullptr;
    AddGraphicFn addGraphic = nullptr;
    DeleteGraphicFn deleteGraphic = nullptr;
    EditorFn deleteAll = nullptr;
};
