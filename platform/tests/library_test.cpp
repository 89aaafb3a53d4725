/*
 * Checks that libraries load by full path only, that null handles and unknown entries are answered
 * without failing, and that the program's folder comes as a full Windows path.
 */
#include "platform/os/library.h"

#include <gtest/gtest.h>

#include "platform/cstring.h"

namespace {

#ifdef _WIN32
const char* const kFullPath = "C:\\windows\\system32\\kernel32.dll";
const char* const kBareName = "kernel32.dll";
const char* const kEntry = "GetTickCount";
#else
const char* const kFullPath = "/lib/x86_64-linux-gnu/libc.so.6";
const char* const kBareName = "libc.so.6";
const char* const kEntry = "strlen";
#endif

TEST(LoadLibraryAt, LoadsByFullPathOnly) {
    tv::LibraryHandle library = tv::LoadLibraryAt(kFullPath);
    ASSERT_NE(library, nullptr);
    EXPECT_NE(tv::FindLibraryEntry(library, kEntry), nullptr);
    EXPECT_EQ(tv::FindLibraryEntry(library, "NoSuchEntryPoint"), nullptr);
    tv::FreeLoadedLibrary(library);

    // The system's own search could find this name, so the refusal must come from LoadLibraryAt.
    EXPECT_EQ(tv::LoadLibraryAt(kBareName), nullptr);
    EXPECT_EQ(tv::LoadLibraryAt(""), nullptr);
    EXPECT_EQ(tv::LoadLibraryAt(nullptr), nullptr);
    EXPECT_EQ(tv::FindLibraryEntry(nullptr, kEntry), nullptr);
    tv::FreeLoadedLibrary(nullptr);
}

TEST(ProgramFolder, IsAFullWindowsFolder) {
    const CString folder = tv::ProgramFolder();
    // More than three characters means more than a bare root such as "C:\".
    ASSERT_GT(folder.GetLength(), 3);
    // The closing backslash lets a file name be appended directly.
    EXPECT_EQ(folder[folder.GetLength() - 1], '\\');
    EXPECT_EQ(folder[1], ':');
}

}  // namespace
