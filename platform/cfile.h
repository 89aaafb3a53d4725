// CFile, CFileException and CFileStatus: the binary file class the program reads and writes its
// files through, with the open flags and failure causes of the MFC class it replaces.
// Paths are Windows paths; the POSIX body maps them (see platform/os/posix/path_map.h).
#pragma once

#include <cstdint>

#include "platform/cstring.h"
#include "platform/ctime.h"

// Thrown by pointer (newly allocated); the catcher calls Delete().
class CFileException {
public:
    enum Cause : int {
        none = 0,
        genericException = 1,
        fileNotFound = 2,
        badPath = 3,
        tooManyOpenFiles = 4,
        accessDenied = 5,
        invalidFile = 6,
        removeCurrentDir = 7,
        directoryFull = 8,
        badSeek = 9,
        hardIO = 10,
        sharingViolation = 11,
        lockViolation = 12,
        diskFull = 13,
        endOfFile = 14,
    };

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
    enum OpenFlags : std::uint32_t {
        modeRead = 0x0000,
        modeWrite = 0x0001,
        modeReadWrite = 0x0002,
        shareCompat = 0x0000,
        shareExclusive = 0x0010,
        shareDenyWrite = 0x0020,
        shareDenyRead = 0x0030,
        shareDenyNone = 0x0040,
        modeNoInherit = 0x0080,
        modeCreate = 0x1000,
        modeNoTruncate = 0x2000,
        typeText = 0x4000,
        typeBinary = 0x8000,
    };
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
    bool IsOpen() const { return handle_ != kNoHandle; }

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

private:
    // The system's open: true with handle_ set, or false with the failure's cause.
    bool OpenHandle(const char* fileName, std::uint32_t openFlags, int& cause);
    [[noreturn]] void ThrowLastError() const;

    static constexpr std::intptr_t kNoHandle = -1;
    std::intptr_t handle_ = kNoHandle;  // a HANDLE on Windows, a descriptor on POSIX
    CString path_;
};
