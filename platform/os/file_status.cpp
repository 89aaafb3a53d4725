/*
 * Answers a file's status and existence through CFile::GetStatus; FileExists discards the details.
 */
#include "platform/os/system.h"

namespace tv {

bool FileExists(const char* path) {
    CFileStatus status;
    return GetFileStatus(path, status);
}

bool GetFileStatus(const char* path, CFileStatus& status) { return CFile::GetStatus(path, status); }

}  // namespace tv
