// CFile, CFileException and CFileStatus: the binary file class the program reads and writes its
// files through, with the open flags and failure causes of the MFC class it replaces.
// Paths are Windows paths; the system's files underneath are platform/os/file.h's.
#pragma once

#include <cstdint>

#include "platform/cstring.h"
#include "platform/ctime.h"
#include "platform/os/file.h"

// <windows.h> maps this name to its ANSI form; the call below keeps the plain name. A Win32 body
// includes <windows.h> before this header.
#undef CopyFile

// Thrown by pointer (newly allocated); the catcher calls Delete().
class CFileException {
public:
    using Cause = tv::os::FileCause;
    using enum tv::os::FileCause;

    CFileException() = default;
    CFileException(int cause, const char* fileName) : m_cause(cause), m_strFileName(fileName) {}
    virtual ~CFileException() = default;

    void Delete() { delete this; }

    // The user-facing text of a cause code; "Unknown Error" for codes outside 0-14.
    static const char* CauseText(int cause);

    int m_cause = none;
    CString m_strFileName;
};

struct CFileStatus {
    CTime m_ctime;  // creation
    CTime m_mtime;  // last change
    CTime m_atime;  // last access
    std::int64_t m_size = 0;
    std::uint32_t m_attribute = 0;  // Win32 FILE_ATTRIBUTE_* bits
    char m_szFullName[260] = {};   // absolute Windows path

    enum Attribute : std::uint32_t {
        readOnly = 0x01,
        hidden = 0x02,
        system = 0x04,
        directory = 0x10,
        archive = 0x20,
        normal = 0x80,
    };
};

class CFile {
public:
    using OpenFlags = tv::os::OpenFlags;
    using enum tv::os::OpenFlags;
    enum SeekPosition { begin = 0, current = 1, end = 2 };

    CFile() = default;
    // Opens or throws a CFileException*.
    CFile(const char* fileName, std::uint32_t openFlags);
    CFile(const CFile&) = delete;
    CFile& operator=(const CFile&) = delete;
    // Closes without throwing.
    virtual ~CFile();

    // False on failure, with the cause and file name in *error when given.
    virtual bool Open(const char* fileName, std::uint32_t openFlags, CFileException* error = nullptr);
    bool IsOpen() const { return handle_ != tv::os::kNoFile; }

    // Fewer bytes than asked at the end of the file; 0 at the end.
    virtual std::uint32_t Read(void* buffer, std::uint32_t count);
    // Writes all or throws (diskFull, hardIO, accessDenied, ...).
    virtual void Write(const void* buffer, std::uint32_t count);
    // The new position; a position before the start throws badSeek.
    virtual std::int64_t Seek(std::int64_t offset, SeekPosition from);
    void SeekToBegin() { Seek(0, begin); }
    std::int64_t SeekToEnd() { return Seek(0, end); }
    virtual std::int64_t GetPosition() const;
    virtual std::int64_t GetLength() const;
    virtual void SetLength(std::int64_t length);
    // Commits buffered data to the disk.
    virtual void Flush();
    virtual void Close();
    // Closes, ignoring errors.
    virtual void Abort();

    const CString& GetFilePath() const { return path_; }

    static void Remove(const char* fileName);
    static void Rename(const char* oldName, const char* newName);
    // False when the file or folder does not exist.
    static bool GetStatus(const char* fileName, CFileStatus& status);

protected:
    // The name failures report and GetFilePath answers.
    void SetFilePath(const char* name) { path_ = name; }
    // Takes over an open handle (closing the one held) under the name failures report.
    void Attach(tv::os::FileHandle handle, const char* name);

private:
    // Throws a failure other than none, naming the file.
    void Check(tv::os::FileCause cause) const;
    void CheckOpen() const;

    tv::os::FileHandle handle_ = tv::os::kNoFile;
    CString path_;
};

namespace tv {

// Fills status and answers true when the file or folder exists (CFile::GetStatus).
bool GetFileStatus(const char* path, CFileStatus& status);
// Copies a file with its last-change time. With failIfExists an existing target is an error
// (accessDenied). On failure no partial target is left and *error names the cause and the file.
bool CopyFile(const char* from, const char* to, bool failIfExists, CFileException* error = nullptr);

}  // namespace tv
