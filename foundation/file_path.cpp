/*
 * Cuts a path at its last backslash and last dot, and derives the drive or server from the stored
 * directory.
 */
#include "foundation/file_path.h"

void FILE_PATH::SetPath(const CString& path) {
    const int slash = path.ReverseFind('\\');
    const int dot = path.ReverseFind('.');
    if (slash != -1) directory = path.Left(slash + 1);
    // A dot before the last backslash belongs to a folder: C:\a.b\c gives base name c.
    if (dot > slash) {
        extension = path.Mid(dot + 1);
        baseName = path.Mid(slash + 1, dot - slash - 1);
    } else {
        baseName = path.Mid(slash + 1);
    }
}

void FILE_PATH::SetFileName(const CString& name) {
    const int dot = name.ReverseFind('.');
    if (dot == -1) {
        baseName = name;
        extension.Empty();
    } else {
        baseName = name.Left(dot);
        extension = name.Mid(dot + 1);
    }
}

CString FILE_PATH::GetDrive() const {
    if (directory.GetLength() < 2) return CString();
    if (directory[1] == ':') return directory.Left(2);
    if (directory[0] == '\\' && directory[1] == '\\') {
        const int end = directory.Find('\\', 2);
        return "\\" + (end == -1 ? directory.Mid(2) : directory.Mid(2, end - 2));
    }
    return CString();
}
