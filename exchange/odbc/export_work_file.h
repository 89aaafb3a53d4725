// ExportWorkFile: a new file beside an exchange file, for an export that the driver cannot take
// back. The export writes there, and only a finished export puts it in place of the exchange
// file, in one step; in every other case it is removed and the exchange file stays as it was.
#pragma once

#include "platform/cstring.h"

class ExportWorkFile {
public:
    ExportWorkFile() = default;
    ~ExportWorkFile() { discard(); }
    ExportWorkFile(const ExportWorkFile&) = delete;
    ExportWorkFile& operator=(const ExportWorkFile&) = delete;

    // Picks a name no file has beside target, with target's extension (the drivers go by it), and
    // answers it; withCopy: the work file starts as a copy of target, when target is there. A copy
    // that fails is thrown as a TDataStorageException* naming target.
    const CString& begin(const CString& target, bool withCopy);
    // Puts the work file in place of the target; a failure is thrown as a TDataStorageException*
    // naming the target, which is then as it was. The work file is gone either way.
    void commit();
    // Removes the work file, if any; never throws.
    void discard();

    bool active() const { return !path_.IsEmpty(); }
    const CString& path() const { return path_; }

    // The name of the work file with the given serial number beside target: "flow.~tv0001.mdb"
    // beside "flow.mdb".
    static CString nameFor(const CString& target, unsigned serial);

private:
    CString target_;
    CString path_;
};
