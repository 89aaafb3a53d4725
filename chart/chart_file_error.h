// Failures of the chart data file. IOEXCEPTION: the file cannot be read, or it is damaged
// (a count or length that runs past what the file holds, an unknown symbol kind, an early end);
// INVALIDVERSION: the file does not start with the chart data file's banner.
// Thrown by value; the message names the file and says what is wrong and where.
#pragma once

#include <cstddef>

#include "platform/cstring.h"

class IOEXCEPTION {
public:
    // For a failure that is about no particular place in the file.
    static constexpr std::size_t kNoOffset = static_cast<std::size_t>(-1);

    explicit IOEXCEPTION(const char* problem, std::size_t offset = kNoOffset);
    virtual ~IOEXCEPTION() = default;

    // The file the failure is about; given by the reader once it knows it.
    void SetFileName(const char* name) { fileName = name; }
    const CString& GetFileName() const { return fileName; }
    const CString& GetProblem() const { return problem; }
    std::size_t GetOffset() const { return offset; }
    // "Chart data file '<name>' cannot be read: <problem> (byte <offset>)."; no byte for a
    // failure without an offset.
    CString GetMessage() const;

private:
    CString problem;
    CString fileName;
    std::size_t offset;
};

class INVALIDVERSION : public IOEXCEPTION {
public:
    INVALIDVERSION() : IOEXCEPTION("it is not a chart data file of this program (the banner differs)") {}
};
