// TempFolder: a fresh folder for one test, removed with everything in it afterwards. Path()
// joins names with a backslash, which both builds accept, so tests use Windows-style paths.
#pragma once

#include <string>

class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // The folder, without a trailing separator.
    const std::string& Path() const { return path_; }
    // The folder followed by a backslash and name.
    std::string Path(const std::string& name) const { return path_ + "\\" + name; }

    // Small file helpers for fixtures and checks (binary, whole file).
    void Write(const std::string& name, const std::string& contents) const;
    std::string Read(const std::string& name) const;
    bool Exists(const std::string& name) const;
    void MakeFolder(const std::string& name) const;
    void SetReadOnly(const std::string& name) const;
    // The names of the files in the folder, sorted.
    std::string List() const;

private:
    std::string path_;
};
