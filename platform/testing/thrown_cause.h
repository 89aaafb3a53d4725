// ThrownCause: runs f and answers the cause of the CFileException* it throws (deleting it), or -1
// when it throws none; *fileName receives the exception's file name.
#pragma once

#include <string>

#include "platform/cfile.h"

template <typename F>
int ThrownCause(F f, std::string* fileName = nullptr) {
    try {
        f();
    } catch (CFileException* e) {
        const int cause = e->m_cause;
        if (fileName) *fileName = e->m_strFileName.str();
        e->Delete();
        return cause;
    }
    return -1;
}
