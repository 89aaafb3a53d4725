/*
 * Writes the bytes through a SafeFileWriter and turns a CFileException from any step into
 * xModelWrite.
 */
#include "modelgen/model/model_file_commit.h"

#include "modelgen/model/model_exceptions.h"
#include "platform/safe_file_writer.h"

namespace tv::detail {

void CommitModelBytes(const CString& path, std::string_view bytes) {
    SafeFileWriter writer;
    try {
        CFileException error;
        // Thrown as a pointer, so a failed open reaches the same handler as a failed write or
        // commit.
        if (!writer.Open(path, CFile::modeWrite, &error)) throw new CFileException(error);
        if (!bytes.empty()) writer.Write(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
        writer.Commit();
    } catch (CFileException* failure) {
        writer.Abandon();
        CString message;
        message.Format("Error writing to model file '%s': %s.", path.c_str(), CFileException::CauseText(failure->m_cause));
        // Deleted only now, because the message above reads its cause.
        failure->Delete();
        throw xModelWrite(message);
    }
}

}  // namespace tv::detail
