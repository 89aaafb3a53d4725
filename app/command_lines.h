// The command lines and targets the menu commands build from settings, registry texts and the
// host's chart names.
#pragma once

#include <cstdint>

#include "platform/cstring.h"

// The tutorial's command from the command registered for opening ".pdf" files: its literal "%1"
// (only that insert; "%2", "%%" and the like stay as they are) becomes the tutorial's path,
// quoted unless the template quotes it already. A template without "%1" gets the quoted path
// appended after a blank.
CString TutorialCommandLine(const char* openCommand, const char* tutorialPath);
// The document viewer started on a document: both paths quoted.
CString ViewerCommandLine(const char* viewer, const char* document);

// Where and in which format the host saves a chart: a path with the extension "abc" exactly as
// a FlowCharter 6.0 chart (format 6), any other with its extension replaced by "flo" as a 7.0
// chart (format 7).
struct SaveTarget {
    CString path;
    std::int16_t format = 7;
};
SaveTarget SaveTargetFor(const char* path);

// The name under which a chart data file that could not be read is kept: "<base> (unreadable).qvd"
// beside it, or "<base> (unreadable 2).qvd" and so on when that exists (exists tells).
CString UnreadableDataFileName(const char* dataFile, bool (*exists)(const char* path));
