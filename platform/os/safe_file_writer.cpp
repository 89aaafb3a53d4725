#include "platform/os/safe_file_writer.h"

#include "platform/os/system.h"

namespace tv {

SafeFileWriter::SafeFileWriter(const char* target) {
    CFileException error;
    if (!Open(target, modeWrite, &error)) throw new CFileException(error);
}

SafeFileWriter::~SafeFileWriter() { Abandon(); }

bool SafeFileWriter::Open(const char* target, std::uint32_t openFlags, CFileException* error) {
    Abandon();
    const char* name = target ? target : "";
    const std::uint32_t access = (openFlags & 0x3) == modeReadWrite ? modeReadWrite : modeWrite;
    static std::uint32_t serial = 0;
    CFileException failure(CFileException::directoryFull, name);
    // A name no other writer holds; a stale temporary left by a crash is skipped, not reused.
    for (int attempt = 0; attempt < 256; ++attempt) {
        CString temp;
        temp.Format("%s.~tv%04x", name, static_cast<unsigned>(++serial & 0xffff));
        if (FileExists(temp)) continue;
        if (!CFile::Open(temp, access | modeCreate | shareExclusive | typeBinary, &failure)) break;
        temp_ = temp;
        SetFilePath(name);
        if (error) *error = CFileException(CFileException::none, name);
        return true;
    }
    SetFilePath(name);
    if (error) *error = CFileException(failure.m_cause, name);
    return false;
}

void SafeFileWriter::Commit() {
    if (temp_.IsEmpty()) throw new CFileException(CFileException::invalidFile, GetFilePath());
    try {
        // The bytes reach the disk before the new name does, so no crash leaves an empty target.
        // A caller may have closed the temporary and written it by name.
        if (!IsOpen()) Reopen();
        Flush();
        Close();
        ReplaceTarget(temp_, GetFilePath());
    } catch (CFileException*) {
        Abandon();
        throw;
    }
    temp_.Empty();
}

void SafeFileWriter::Reopen() {
    const CString target = GetFilePath();
    CFileException error;
    const bool opened = CFile::Open(temp_, modeWrite | shareExclusive | typeBinary, &error);
    SetFilePath(target);
    if (!opened) throw new CFileException(error.m_cause, target);
}

void SafeFileWriter::Abandon() {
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
