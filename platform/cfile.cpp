/*
 * Wraps one system file handle and its name, turning each failure cause from the tv::os calls into
 * a CFileException allocated on the heap. Members that need a file go through CheckOpen, then pass
 * the returned cause to Check, which throws with the stored path. Open and tv::CopyFile report a
 * failure through their result and an optional error object instead. Close and Abort both leave
 * the object without a handle, so it can be opened again.
 */
#include "platform/cfile.h"

#include <cstring>

using tv::os::FileCause;

namespace {

// The status takes the system's attribute bits and seek origins as they are.
constexpr bool Same(std::uint32_t a, std::uint32_t b) { return a == b; }
// GetStatus copies the attribute word unconverted, so these bits must match the system layer's.
static_assert(Same(CFileStatus::directory, tv::os::attributeDirectory) &&
              Same(CFileStatus::readOnly, tv::os::attributeReadOnly) &&
              Same(CFileStatus::archive, tv::os::attributeArchive));
// Seek casts its origin straight to the system enum; a differing value would move from the wrong
// place.
static_assert(Same(CFile::begin, tv::os::seekBegin) && Same(CFile::current, tv::os::seekCurrent) &&
              Same(CFile::end, tv::os::seekEnd));

// A null name becomes an empty one.
[[noreturn]] void Throw(FileCause cause, const char* fileName) {
    throw new CFileException(static_cast<int>(cause), fileName ? fileName : "");
}

}  // namespace

// The cause is the index, so the order of the texts must follow the cause codes: 13 gives "The
// disk is full", while -1 and 15 fall outside the 15 entries.
const char* CFileException::CauseText(int cause) {
    static const char* const texts[] = {
        "No error occurred",
        "An unspecified error occurred",
        "The file could not be located",
        "All or part of the path is invalid",
        "The permitted number of open files was exceeded",
        "The file could not be accessed",
        "There was an attempt to use an invalid file handle",
        "The current working directory cannot be removed",
        "There are no more directory entries",
        "There was an error trying to set the file pointer",
        "There was a hardware error",
        "SHARE.EXE was not loaded, or a shared region was locked",
        "There was an attempt to lock a region that was already locked",
        "The disk is full",
        "The end of file was reached",
    };
    if (cause < 0 || cause >= static_cast<int>(sizeof texts / sizeof texts[0])) return "Unknown Error";
    return texts[cause];
}

// The virtual call resolves to CFile::Open here, since a derived part does not exist yet during
// construction.
CFile::CFile(const char* fileName, std::uint32_t openFlags) {
    CFileException error;
    if (!Open(fileName, openFlags, &error)) throw new CFileException(error);
}

CFile::~CFile() { Abort(); }

// A file already open is dropped first, its close errors ignored. The path is stored before the
// attempt, so it names the new file even after a failure, and *error is filled on success too,
// with cause none.
bool CFile::Open(const char* fileName, std::uint32_t openFlags, CFileException* error) {
    Abort();
    const char* name = fileName ? fileName : "";
    path_ = name;
    const FileCause cause = tv::os::FileOpen(name, openFlags, handle_);
    if (error) {
        error->m_cause = static_cast<int>(cause);
        error->m_strFileName = name;
    }
    return cause == FileCause::none;
}

void CFile::Attach(tv::os::FileHandle handle, const char* name) {
    Abort();
    handle_ = handle;
    path_ = name ? name : "";
}

void CFile::Check(FileCause cause) const {
    if (cause != FileCause::none) Throw(cause, path_);
}

// The path reported is the last one set, so it still names a file that has since been closed.
void CFile::CheckOpen() const {
    if (!IsOpen()) Throw(FileCause::invalidFile, path_);
}

std::uint32_t CFile::Read(void* buffer, std::uint32_t count) {
    CheckOpen();
    std::uint32_t done = 0;
    Check(tv::os::FileRead(handle_, buffer, count, done));
    return done;
}

void CFile::Write(const void* buffer, std::uint32_t count) {
    CheckOpen();
    Check(tv::os::FileWrite(handle_, buffer, count));
}

std::int64_t CFile::Seek(std::int64_t offset, SeekPosition from) {
    CheckOpen();
    std::int64_t position = 0;
    Check(tv::os::FileSeek(handle_, offset, static_cast<tv::os::SeekFrom>(from), position));
    return position;
}

std::int64_t CFile::GetPosition() const {
    CheckOpen();
    std::int64_t position = 0;
    // Moving by 0 from the current place yields the position without changing it.
    Check(tv::os::FileSeek(handle_, 0, tv::os::seekCurrent, position));
    return position;
}

std::int64_t CFile::GetLength() const {
    CheckOpen();
    std::int64_t length = 0;
    Check(tv::os::FileLength(handle_, length));
    return length;
}

void CFile::SetLength(std::int64_t length) {
    CheckOpen();
    Check(tv::os::FileSetLength(handle_, length));
}

// Without an open file this does nothing, where Read or Write would throw.
void CFile::Flush() {
    if (IsOpen()) Check(tv::os::FileFlush(handle_));
}

void CFile::Close() {
    if (!IsOpen()) return;
    const tv::os::FileHandle handle = handle_;
    // Cleared before the close is checked: if Check throws, the object already counts as closed
    // and the destructor will not close the handle a second time.
    handle_ = tv::os::kNoFile;
    Check(tv::os::FileClose(handle));
}

void CFile::Abort() {
    if (!IsOpen()) return;
    tv::os::FileAbort(handle_);
    handle_ = tv::os::kNoFile;
}

void CFile::Remove(const char* fileName) {
    const FileCause cause = tv::os::FileRemove(fileName);
    if (cause != FileCause::none) Throw(cause, fileName);
}

// A failure names the old file, even when the new name caused it.
void CFile::Rename(const char* oldName, const char* newName) {
    const FileCause cause = tv::os::FileRename(oldName, newName);
    if (cause != FileCause::none) Throw(cause, oldName);
}

bool CFile::GetStatus(const char* fileName, CFileStatus& status) {
    // Reset first, so a false answer leaves default values rather than those of an earlier call.
    status = CFileStatus();
    tv::os::FileInfo info;
    if (!tv::os::FileStat(fileName, info)) return false;
    status.m_ctime = CTime(info.created);
    status.m_mtime = CTime(info.changed);
    status.m_atime = CTime(info.accessed);
    status.m_size = info.size;
    status.m_attribute = info.attributes;
    // Copies all 260 bytes, so info.fullName must be at least that long.
    std::memcpy(status.m_szFullName, info.fullName, sizeof status.m_szFullName);
    return true;
}

namespace tv {

bool GetFileStatus(const char* path, CFileStatus& status) { return CFile::GetStatus(path, status); }

bool CopyFile(const char* from, const char* to, bool failIfExists, CFileException* error) {
    // The target is blamed unless FileCopy points this at another name.
    const char* failed = to;
    const os::FileCause cause = os::FileCopy(from, to, failIfExists, failed);
    if (error) *error = CFileException(static_cast<int>(cause), cause == FileCause::none ? to : failed);
    return cause == FileCause::none;
}

}  // namespace tv
