#include "platform/cfile.h"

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

CFile::CFile(const char* fileName, std::uint32_t openFlags) {
    CFileException error;
    if (!Open(fileName, openFlags, &error)) throw new CFileException(error);
}

CFile::~CFile() { Abort(); }

bool CFile::Open(const char* fileName, std::uint32_t openFlags, CFileException* error) {
    Abort();
    const char* name = fileName ? fileName : "";
    path_ = name;
    int cause = CFileException::none;
    const bool opened = OpenHandle(name, openFlags, cause);
    if (error) {
        error->m_cause = opened ? CFileException::none : cause;
        error->m_strFileName = name;
    }
    return opened;
}
