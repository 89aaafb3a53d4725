/*
 * Writes through a temporary file that takes the target's place only on Commit. A non-empty temp_
 * marks uncommitted work: Open sets it, and Commit and Abandon clear it.
 */
#include "platform/safe_file_writer.h"

#include <string>

namespace tv {

SafeFileWriter::SafeFileWriter(const char* target, std::int64_t expectedLength) : expectedLength_(expectedLength) {
    CFileException error;
    if (!Open(target, modeWrite, &error)) throw new CFileException(error);
}

SafeFileWriter::~SafeFileWriter() { Abandon(); }

bool SafeFileWriter::Open(const char* target, std::uint32_t openFlags, CFileException* error) {
    Abandon();
    const char* name = target ? target : "";
    os::FileHandle handle = os::kNoFile;
    std::string temp;
    const os::FileCause cause = os::CreateTemporaryBeside(name, openFlags, handle, temp);
    // Filled on success too, with the cause none.
    if (error) *error = CFileException(static_cast<int>(cause), name);
    if (cause != os::FileCause::none) {
        SetFilePath(name);
        return false;
    }
    if (expectedLength_ > 0) os::FileReserve(handle, expectedLength_);
    // Attached under the target's name, so GetFilePath gives the target while the bytes go to the
    // temporary.
    Attach(handle, name);
    temp_ = temp;
    return true;
}

void SafeFileWriter::Commit() {
    if (temp_.IsEmpty()) throw new CFileException(CFileException::invalidFile, GetFilePath());
    try {
        // The bytes reach the disk before the new name does, so no crash leaves an empty target.
        // A caller may have closed the temporary and written it by name.
        if (!IsOpen()) Reopen();
        Flush();
        Close();
        const os::FileCause cause = os::ReplaceWithTemporary(temp_, GetFilePath());
        if (cause != os::FileCause::none) throw new CFileException(static_cast<int>(cause), GetFilePath());
    } catch (CFileException*) {
        // Removes the temporary before the same exception goes on to the caller.
        Abandon();
        throw;
    }
    // Cleared so that the destructor's Abandon finds nothing to remove.
    temp_.Empty();
}

void SafeFileWriter::Reopen() {
    const CString target = GetFilePath();
    CFileException error;
    // The base class Open is named on purpose: this class's own would call Abandon and delete the
    // temporary. Without modeCreate its contents are kept.
    const bool opened = CFile::Open(temp_, modeWrite | shareExclusive | typeBinary, &error);
    SetFilePath(target);
    if (!opened) throw new CFileException(error.m_cause, target);
}

void SafeFileWriter::Abandon() {
    // The handle is closed before the removal, as an open file may refuse to be deleted.
    CFile::Abort();
    if (temp_.IsEmpty()) return;
    try {
        CFile::Remove(temp_);
    } catch (CFileException* e) {
        e->Delete();
    }
    temp_.Empty();
}

}  // namespace tv
