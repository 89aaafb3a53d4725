/*
 * Loads a chart data file into memory and wraps the bytes in a ChartRecordFraming, from which
 * reading then proceeds. Failure to open or read does not escape the constructor as a
 * CFileException: the reason is put in openProblem and no framing is made.
 */
#include "chart/read_visitor.h"

#include <vector>

#include "platform/cfile.h"

READ_VISITOR::READ_VISITOR(const char* fileName) : WRITE_VISITOR(fileName, 0) {
    CFile source;
    CFileException error;
    if (!source.Open(fileName, CFile::modeRead | CFile::shareExclusive | CFile::typeBinary, &error)) {
        openProblem.Format("the file cannot be opened (%s)", CFileException::CauseText(error.m_cause));
        return;
    }
    try {
        const std::int64_t length = source.GetLength();
        // Chart data files are far below this; anything larger is not one.
        if (length < 0 || length > 0x7FFFFFFF) {
            openProblem = "the file is too large to be a chart data file";
            return;
        }
        std::vector<std::uint8_t> bytes(static_cast<std::size_t>(length));
        std::size_t done = 0;
        // Read may deliver fewer bytes than asked for, so it is repeated until the buffer is full
        // or it answers 0.
        while (done < bytes.size()) {
            const std::uint32_t got = source.Read(bytes.data() + done, static_cast<std::uint32_t>(bytes.size() - done));
            if (got == 0) break;
            done += got;
        }
        // Drops the unfilled tail when the file ended before its reported length.
        bytes.resize(done);
        file = std::make_unique<ChartRecordFraming>(std::move(bytes));
    } catch (CFileException* failure) {
        openProblem.Format("the file cannot be read (%s)", CFileException::CauseText(failure->m_cause));
        // A CFileException is thrown by pointer and is released with Delete.
        failure->Delete();
    }
}

READ_VISITOR::READ_VISITOR(const char* fileName, std::vector<std::uint8_t> bytes) : WRITE_VISITOR(fileName, 0) {
    file = std::make_unique<ChartRecordFraming>(std::move(bytes));
}
