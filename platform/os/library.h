// Loading a library at run time, always by its full path: a bare name would let the system's
// search order pick up a library of the same name from elsewhere.
#pragma once

#include <string>

namespace tv {

class LoadedLibrary;
using LibraryHandle = LoadedLibrary*;

// The library at that full path, or null when the path is not a full one or the library
// cannot be loaded.
LibraryHandle LoadLibraryAt(const char* fullPath);
// The address of an exported name, or null.
void* FindLibraryEntry(LibraryHandle library, const char* name);
// Unloads; null is ignored.
void FreeLoadedLibrary(LibraryHandle library);
// The running program's folder, with its trailing backslash.
std::string ProgramFolder();

}  // namespace tv
