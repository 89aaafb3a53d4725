/*
 * Composes the message when it is asked for, so a file name set after the failure was constructed
 * still appears in it.
 */
#include "chart/chart_file_error.h"

IOEXCEPTION::IOEXCEPTION(const char* what, std::size_t at) : problem(what), offset(at) {}

CString IOEXCEPTION::GetMessage() const {
    CString text;
    text.Format("Chart data file '%s' cannot be read: %s", fileName.c_str(), problem.c_str());
    if (offset != kNoOffset) {
        CString where;
        where.Format(" (byte %lu)", static_cast<unsigned long>(offset));
        text += where;
    }
    text += ".";
    return text;
}
