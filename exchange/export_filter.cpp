/*
 * Fills the settings with their starting values, guards the file type index and does the range
 * work behind the section tests and setters. Sections are half-open ranges of one flag array, so a
 * new flag must stand within its section's range.
 */
#include "exchange/export_filter.h"

#include "exchange/sinfo_exception.h"

ExportFilter::ExportFilter(int initial) {
    SetAll(initial);
    fileTypes[0] = {"MS Excel 5.0", "xls", "Excel Files (*.xls)|*.xls|"};
    fileTypes[1] = {"MS Access", "mdb", "Access Files (*.mdb)|*.mdb|"};
}

namespace {

// Automation hands the index in unchecked, so the refusal names what would have been accepted.
[[noreturn]] void RefuseFileType(const ExportFilter& filter, int index) {
    // Gives "0 MS Excel 5.0, 1 MS Access". The loop stays below the count, so GetFileTypeEntry
    // cannot refuse in turn and recurse.
    CString known;
    for (int i = 0; i < filter.GetFileTypeCount(); ++i) {
        CString one;
        one.Format("%s%d %s", i ? ", " : "", i, filter.GetFileTypeEntry(i).name.c_str());
        known += one;
    }
    CString text;
    text.Format("File type %d is not an exchange file type (%s).", index, known.c_str());
    throw new TSInfoException(text);
}

}  // namespace

void ExportFilter::SetFileType(int index) {
    if (!IsFileType(index)) RefuseFileType(*this, index);
    fileType = index;
}

const ExportFileType& ExportFilter::GetFileTypeEntry(int index) const {
    if (!IsFileType(index)) RefuseFileType(*this, index);
    return fileTypes[index];
}

// Any non-zero flag counts as set. The entity section, for example, tests flags 6 and 7 and stops
// before 8.
int ExportFilter::AllSetIn(int first, int end) const {
    for (int i = first; i < end; ++i) {
        if (!flags[i]) return 0;
    }
    return 1;
}

int ExportFilter::AnySetIn(int first, int end) const {
    for (int i = first; i < end; ++i) {
        if (flags[i]) return 1;
    }
    return 0;
}

void ExportFilter::SetIn(int first, int end, int value) {
    for (int i = first; i < end; ++i) flags[i] = value;
}
