// The system's files in plain types: raw handles, the open flags and the Windows failure causes
// (CFile and CFileException take these over as theirs). Paths are Windows paths; the POSIX body
// maps them (see posix/path_map.h) and enforces share modes among this process's handles
// (posix/open_files.h).
#pragma once

#include <cstdint>
#include <string>

namespace tv::os {

// The failure causes, numbered as MFC's.
enum FileCause : int {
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

// The open flags, the bits of MFC's; the type bits mean nothing to the system.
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
constexpr std::uint32_t kAccessMask = 0x0003;
constexpr std::uint32_t kShareMask = 0x0070;

enum SeekFrom { seekBegin = 0, seekCurrent = 1, seekEnd = 2 };

// A HANDLE on Windows, a descriptor on POSIX.
using FileHandle = std::intptr_t;
constexpr FileHandle kNoFile = -1;

// Each answers none on success. The handle calls expect an open handle.
FileCause FileOpen(const char* name, std::uint32_t flags, FileHandle& handle);
// Fewer bytes than asked at the end of the file.
FileCause FileRead(FileHandle handle, void* buffer, std::uint32_t count, std::uint32_t& done);
// All bytes or a failure (diskFull for a short write).
FileCause FileWrite(FileHandle handle, const void* buffer, std::uint32_t count);
FileCause FileSeek(FileHandle handle, std::int64_t offset, SeekFrom from, std::int64_t& position);
FileCause FileLength(FileHandle handle, std::int64_t& length);
// Keeps the position unless it lies beyond the new end.
FileCause FileSetLength(FileHandle handle, std::int64_t length);
// Commits buffered data to the disk; a handle without write access has nothing to flush.
FileCause FileFlush(FileHandle handle);
// Sets room aside for the first length bytes of a new file about to be written, so the file
// system allocates it at once and not page by page as they come. Only a hint: nothing is
// reported, and the file's length stays that of the bytes written.
void FileReserve(FileHandle handle, std::int64_t length);
// The handle is gone even when this fails.
FileCause FileClose(FileHandle handle);
// Closes, ignoring errors.
void FileAbort(FileHandle handle);
FileCause FileRemove(const char* name);
// Refuses an existing new name.
FileCause FileRename(const char* oldName, const char* newName);

// A file's or folder's status, the fields of CFileStatus.
struct FileInfo {
    std::int64_t created = 0;  // seconds since 1970-01-01 00:00 UTC
    std::int64_t changed = 0;
    std::int64_t accessed = 0;
    std::int64_t size = 0;         // 0 for a folder
    std::uint32_t attributes = 0;  // Win32 FILE_ATTRIBUTE_* bits
    char fullName[260] = {};       // absolute Windows path
};
enum FileAttribute : std::uint32_t {
    attributeReadOnly = 0x01,
    attributeDirectory = 0x10,
    attributeArchive = 0x20,
};
// False (and info cleared) when the file or folder does not exist.
bool FileStat(const char* name, FileInfo& info);

// Copies a file with its last-change time. With failIfExists an existing target is an error
// (accessDenied). On failure no partial target is left and failedName is from or to, whichever
// the cause concerns.
FileCause FileCopy(const char* from, const char* to, bool failIfExists, const char*& failedName);

// Creates, exclusive and new, a temporary beside target ("<target>.~tvNNNN", skipping names that
// exist) with the access of flags (modeWrite or modeReadWrite).
FileCause CreateTemporaryBeside(const char* target, std::uint32_t flags, FileHandle& handle, std::string& temp);
// Moves the flushed temp over target in one step, the move itself durable once it returns.
FileCause ReplaceWithTemporary(const char* temp, const char* target);

}  // namespace tv::os
