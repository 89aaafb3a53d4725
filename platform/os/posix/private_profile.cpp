// POSIX body of the private-profile functions, written to read and write INI files the way the
// Windows functions do (checked against them by the shared tests). Files are read whole on every
// call and rewritten through a temporary beside them, so a failed write leaves the old file.
#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>
#include <vector>

#include "platform/os/file.h"
#include "platform/os/system.h"

namespace tv {

namespace {

// Profile files are small; anything larger is not one.
constexpr std::int64_t kMaxFileSize = 16 * 1024 * 1024;

struct IniLine {
    enum Kind { other, section, entry } kind = other;
    std::string raw;    // as read, without the line end
    std::string name;   // section or key name, trimmed
    std::string value;  // entry value, trimmed
    bool hasValue = false;  // a line without '=' is kept but never read
};

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

std::string Trim(const std::string& s) {
    std::size_t b = 0, e = s.size();
    while (b < e && IsBlank(s[b])) ++b;
    while (e > b && IsBlank(s[e - 1])) --e;
    return s.substr(b, e - b);
}

bool SameName(const std::string& a, const char* b) {
    const std::size_t n = std::strlen(b);
    if (a.size() != n) return false;
    for (std::size_t i = 0; i < n; ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
    return true;
}

IniLine Parse(const std::string& raw) {
    IniLine line;
    line.raw = raw;
    const std::string text = Trim(raw);
    if (text.empty() || text[0] == ';') return line;
    const std::size_t close = text.find(']');
    // "[name]" opens a section, whatever follows the bracket; "[name" without it does not.
    if (text[0] == '[' && close != std::string::npos) {
        line.kind = IniLine::section;
        line.name = Trim(text.substr(1, close - 1));
        return line;
    }
    line.kind = IniLine::entry;
    const std::size_t eq = text.find('=');
    line.name = Trim(text.substr(0, eq));
    if (eq != std::string::npos) {
        line.value = Trim(text.substr(eq + 1));
        line.hasValue = true;
    }
    return line;
}

enum class Loaded { ok, missing, unreadable };

// A file that exists but cannot be read must not be written over: its contents would be lost.
Loaded Load(const char* fileName, std::vector<IniLine>& lines) {
    lines.clear();
    if (!fileName) return Loaded::unreadable;
    os::FileHandle file = os::kNoFile;
    const os::FileCause opened = os::FileOpen(fileName, os::modeRead | os::shareDenyWrite, file);
    if (opened != os::FileCause::none)
        return opened == os::FileCause::fileNotFound ? Loaded::missing : Loaded::unreadable;
    std::string data;
    std::int64_t length = 0;
    bool read = os::FileLength(file, length) == os::FileCause::none && length >= 0 && length <= kMaxFileSize;
    if (read) {
        data.resize(static_cast<std::size_t>(length));
        std::uint32_t done = 0;
        read = os::FileRead(file, data.data(), static_cast<std::uint32_t>(data.size()), done) == os::FileCause::none;
        data.resize(done);
    }
    os::FileAbort(file);
    if (!read) return Loaded::unreadable;
    std::size_t start = 0;
    while (start < data.size()) {
        std::size_t end = data.find('\n', start);
        if (end == std::string::npos) end = data.size();
        std::string raw = data.substr(start, end - start);
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
        lines.push_back(Parse(raw));
        start = end + 1;
    }
    return Loaded::ok;
}

bool Save(const char* fileName, const std::vector<IniLine>& lines) {
    std::string data;
    for (const auto& line : lines) data += line.raw + "\r\n";
    os::FileHandle file = os::kNoFile;
    std::string temp;
    if (os::CreateTemporaryBeside(fileName, os::modeWrite, file, temp) != os::FileCause::none) return false;
    // The bytes reach the disk before the new name does.
    os::FileCause cause = os::FileWrite(file, data.data(), static_cast<std::uint32_t>(data.size()));
    if (cause == os::FileCause::none) cause = os::FileFlush(file);
    const os::FileCause closed = os::FileClose(file);
    if (cause == os::FileCause::none) cause = closed;
    if (cause == os::FileCause::none) cause = os::ReplaceWithTemporary(temp.c_str(), fileName);
    if (cause == os::FileCause::none) return true;
    os::FileRemove(temp.c_str());
    return false;
}

bool IsNamedSection(const IniLine& line) { return line.kind == IniLine::section && !line.name.empty(); }

bool IsReadableEntry(const IniLine& line) { return line.kind == IniLine::entry && line.hasValue; }

// The line index of the first section named name, or npos; a second section of the same name is
// listed but never searched, and "[]" is no section anyone can name.
std::size_t FindSection(const std::vector<IniLine>& lines, const char* name) {
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (IsNamedSection(lines[i]) && SameName(lines[i].name, name)) return i;
    return std::string::npos;
}

// One past the last line of the section whose header is at index header.
std::size_t SectionEnd(const std::vector<IniLine>& lines, std::size_t header) {
    std::size_t i = header + 1;
    while (i < lines.size() && lines[i].kind != IniLine::section) ++i;
    return i;
}

std::size_t FindKey(const std::vector<IniLine>& lines, std::size_t header, const char* key) {
    const std::size_t end = SectionEnd(lines, header);
    for (std::size_t i = header + 1; i < end; ++i)
        if (IsReadableEntry(lines[i]) && SameName(lines[i].name, key)) return i;
    return std::string::npos;
}

std::string Unquote(const std::string& value) {
    if (value.size() >= 2 && (value[0] == '"' || value[0] == '\'') && value.back() == value[0])
        return value.substr(1, value.size() - 2);
    return value;
}

// A single string cut to size - 1 characters.
std::uint32_t CopyString(const std::string& text, char* buffer, std::uint32_t size) {
    const std::uint32_t n = std::min<std::uint32_t>(static_cast<std::uint32_t>(text.size()), size - 1);
    std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
    return n;
}

// NUL-ended names followed by one more NUL; names that do not fit are cut, returning size - 2.
std::uint32_t CopyList(const std::vector<std::string>& names, char* buffer, std::uint32_t size) {
    if (size < 2) {
        buffer[0] = '\0';
        return 0;
    }
    std::uint32_t at = 0;
    for (const auto& name : names) {
        if (at + name.size() + 1 > size - 1) {
            const std::uint32_t room = size - 2 - at;
            std::memcpy(buffer + at, name.data(), room);
            buffer[size - 2] = '\0';
            buffer[size - 1] = '\0';
            return size - 2;
        }
        std::memcpy(buffer + at, name.data(), name.size());
        at += static_cast<std::uint32_t>(name.size());
        buffer[at++] = '\0';
    }
    buffer[at] = '\0';
    return at == 0 ? 0 : at;
}

}  // namespace

std::uint32_t GetPrivateProfileString(const char* section, const char* key, const char* defaultValue,
                                      char* buffer, std::uint32_t size, const char* fileName) {
    if (!buffer || size == 0) return 0;
    std::vector<IniLine> lines;
    Load(fileName, lines);
    if (!section) {
        std::vector<std::string> names;
        for (const auto& line : lines)
            if (IsNamedSection(line)) names.push_back(line.name);
        return CopyList(names, buffer, size);
    }
    const std::size_t header = FindSection(lines, section);
    if (!key) {
        // The keys of a missing section read as the default, blanks and all.
        if (header == std::string::npos) return CopyString(defaultValue ? defaultValue : "", buffer, size);
        std::vector<std::string> names;
        const std::size_t end = SectionEnd(lines, header);
        for (std::size_t i = header + 1; i < end; ++i)
            if (IsReadableEntry(lines[i])) names.push_back(lines[i].name);
        return CopyList(names, buffer, size);
    }
    const std::size_t at = header == std::string::npos ? std::string::npos : FindKey(lines, header, key);
    if (at != std::string::npos) return CopyString(Unquote(lines[at].value), buffer, size);
    std::string def = defaultValue ? defaultValue : "";
    while (!def.empty() && def.back() == ' ') def.pop_back();
    return CopyString(def, buffer, size);
}

std::uint32_t GetPrivateProfileInt(const char* section, const char* key, std::int32_t defaultValue,
                                   const char* fileName) {
    char buffer[256];
    if (GetPrivateProfileString(section, key, "", buffer, sizeof buffer, fileName) == 0)
        return static_cast<std::uint32_t>(defaultValue);
    // A sign, then "0x" and hexadecimal digits or decimal digits; the value wraps at 32 bits.
    const char* p = buffer;
    bool negative = false;
    if (*p == '-' || *p == '+') negative = *p++ == '-';
    std::uint32_t value = 0;
    if (p[0] == '0' && p[1] == 'x') {
        for (p += 2; std::isxdigit(static_cast<unsigned char>(*p)); ++p)
            value = value * 16 + static_cast<std::uint32_t>(std::isdigit(static_cast<unsigned char>(*p))
                                                                ? *p - '0'
                                                                : std::tolower(static_cast<unsigned char>(*p)) - 'a' + 10);
    } else {
        while (*p >= '0' && *p <= '9') value = value * 10 + static_cast<std::uint32_t>(*p++ - '0');
    }
    return negative ? 0u - value : value;
}

bool WritePrivateProfileString(const char* section, const char* key, const char* value, const char* fileName) {
    if (!section || !fileName) return false;
    std::vector<IniLine> lines;
    if (Load(fileName, lines) == Loaded::unreadable) return false;
    const std::size_t header = FindSection(lines, section);
    if (!key) {
        if (header == std::string::npos) return true;
        lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(header),
                    lines.begin() + static_cast<std::ptrdiff_t>(SectionEnd(lines, header)));
        return Save(fileName, lines);
    }
    const std::size_t at = header == std::string::npos ? std::string::npos : FindKey(lines, header, key);
    if (!value) {
        if (at == std::string::npos) return true;
        lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(at));
        return Save(fileName, lines);
    }
    if (at != std::string::npos) {
        // The key keeps the spelling it has in the file.
        lines[at] = Parse(lines[at].name + "=" + value);
    } else if (header != std::string::npos) {
        std::size_t insert = SectionEnd(lines, header);
        while (insert > header + 1 && lines[insert - 1].kind == IniLine::other && Trim(lines[insert - 1].raw).empty())
            --insert;
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(insert), Parse(std::string(key) + "=" + value));
    } else {
        lines.push_back(Parse(std::string("[") + section + "]"));
        lines.push_back(Parse(std::string(key) + "=" + value));
    }
    return Save(fileName, lines);
}

}  // namespace tv
