// SafeFileWriter: writes a file so that its old contents survive any failure. The data goes to a
// temporary file beside the target; Commit flushes it to the disk and only then replaces the
// target in one step. Abandon, a failed Commit and destruction without Commit remove the
// temporary and leave the target as it was. Failures name the target, not the temporary.
#pragma once

#include <cstdint>

#include "platform/cfile.h"
#include "platform/cstring.h"

namespace tv {

class SafeFileWriter : public CFile {
public:
    SafeFileWriter() = default;
    // Opens or throws a CFileException*. expectedLength, when known, is how many bytes are about
    // to be written: the temporary sets room aside for them (see os::FileReserve).
    explicit SafeFileWriter(const char* target, std::int64_t expectedLength = 0);
    ~SafeFileWriter() override;

    // Starts a new temporary for target (the target is not touched). openFlags other than
    // modeReadWrite (write only) are ignored: the temporary is always created new and exclusive.
    bool Open(const char* target, std::uint32_t openFlags = modeWrite, CFileException* error = nullptr) override;
    // Flushes, closes and replaces the target; throws a CFileException* (the temporary removed).
    void Commit();
    // Closes and removes the temporary; never throws.
    void Abandon();
    // The file a SafeFileWriter has not yet committed.
    const CString& GetTempPath() const { return temp_; }

private:
    // Opens the closed temporary again (for its flush); throws naming the target.
    void Reopen();

    CString temp_;
    std::int64_t expectedLength_ = 0;
};

}  // namespace tv
