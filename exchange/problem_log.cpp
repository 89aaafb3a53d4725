/*
 * Lets a key's first line into the list and drops later ones, even when their text differs.
 */
#include "exchange/problem_log.h"

bool ProblemLog::add(const CString& key, const CString& line) {
    if (!keys_.insert(key.str()).second) return false;
    lines_.Add(line);
    return true;
}
