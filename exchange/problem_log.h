// ProblemLog: what an export or import could not carry over as it stands, one line per kind of
// problem (the first time it is met), for the report at the end of the work.
#pragma once

#include <set>
#include <string>

#include "foundation/olist.h"
#include "platform/cstring.h"

class ProblemLog {
public:
    // Adds the line unless a line of the same key was added before; true when added.
    bool add(const CString& key, const CString& line);
    const OLIST<CString>& lines() const { return lines_; }

private:
    std::set<std::string> keys_;
    OLIST<CString> lines_;
};
