#include "exchange/odbc/export_work_file.h"

#include <algorithm>

#include "exchange/storage_exceptions.h"
#include "platform/cfile.h"
#include "platform/os/system.h"
#include "platform/safe_file_writer.h"

namespace {

[[noreturn]] void Fail(const char* where, const char* doing, const CString& target, const CFileException& error) {
    CString message;
    message.Format("The exchange file '%s' could not be %s: %s", target.c_str(), doing,
                   CFileException::CauseText(error.m_cause));
    throw new TDataStorageException(where, message);
}

}  // namespace

CString ExportWorkFile::nameFor(const CString& target, unsigned serial) {
    const int folderEnd = std::max(target.ReverseFind('\\'), target.ReverseFind('/'));
    int dot = target.ReverseFind('.');
    if (dot <= folderEnd) dot = target.GetLength();
    CString name;
    name.Format("%s.~tv%04x%s", target.Left(dot).c_str(), serial & 0xffffu, target.Mid(dot).c_str());
    return name;
}

const CString& ExportWorkFile::begin(const CString& target, bool withCopy) {
    discard();
    static unsigned serial = 0;
    CString name;
    // A work file a crash left behind is skipped, not reused.
    for (int attempt = 0; attempt < 0x10000; ++attempt) {
        name = nameFor(target, ++serial);
        if (!tv::FileExists(name)) break;
    }
    if (withCopy && tv::FileExists(target)) {
        CFileException error;
        if (!tv::CopyFile(target, name, true, &error)) Fail("ExportWorkFile::begin()", "copied", target, error);
    }
    target_ = target;
    path_ = name;
    return path_;
}

void ExportWorkFile::commit() {
    if (!active()) return;
    // The safe writer's temporary is moved over the target in one step; a copy of the finished
    // work file goes there, so that the drivers worked on a name with the target's extension.
    CFileException error;
    tv::SafeFileWriter writer;
    bool copied = writer.Open(target_, CFile::modeWrite, &error);
    if (copied) {
        writer.Close();
        copied = tv::CopyFile(path_, writer.GetTempPath(), false, &error);
    }
    const CString target = target_;
    if (!copied) {
        discard();
        Fail("ExportWorkFile::commit()", "written", target, error);
    }
    try {
        writer.Commit();
    } catch (CFileException* e) {
        error = *e;
        e->Delete();
        discard();
        Fail("ExportWorkFile::commit()", "written", target, error);
    }
    discard();
}

void ExportWorkFile::discard() {
    if (!active()) return;
    try {
        CFile::Remove(path_);
    } catch (CFileException* e) {
        e->Delete();  // never made, or already gone
    }
    path_.Empty();
    target_.Empty();
}
