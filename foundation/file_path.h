// FILE_PATH: a Windows file path split into directory (with its trailing backslash), base name
// and extension, to name the files that lie beside a chart. Works on the text only.
#pragma once

#include "platform/cstring.h"

class FILE_PATH {
public:
    FILE_PATH() = default;
    FILE_PATH(const CString& path) { SetPath(path); }

    // A part the path does not supply keeps its previous value.
    void SetPath(const CString& path);
    // directory + base name + "." + extension; the dot is written even for an empty extension.
    CString GetPath() const { return directory + GetFileName(); }

    void SetDirectory(const CString& text) { directory = text; }
    void SetBaseName(const CString& text) { baseName = text; }
    void SetExtension(const CString& text) { extension = text; }
    // Replaces base name and extension (emptied when the name has no dot); backslashes in the
    // name are not looked for.
    void SetFileName(const CString& name);
    void SetBaseNameAndExtension(const CString& base, const CString& ext) {
        SetBaseName(base);
        SetExtension(ext);
    }

    CString GetFileName() const { return baseName + "." + extension; }
    CString GetDirectory() const { return directory; }
    // The directory without its trailing backslash.
    CString GetFolder() const { return directory.Left(directory.GetLength() - 1); }
    // "C:" for a drive, \server for a network path, else empty.
    CString GetDrive() const;

    CString directory;
    CString baseName;
    CString extension;
};
