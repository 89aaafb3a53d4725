/*
 * Implements the searching, slicing, editing and formatting operations of the string class on top
 * of one std::string. Positions and counts come in as signed ints and are checked or clamped
 * before they become size_t, since a negative value would turn into a huge one. Editing methods
 * change the string in place and return either the string itself, for chaining, or a count or
 * length. Direct writing goes through GetBuffer, then the caller's writes, then ReleaseBuffer,
 * which sets the final length.
 */
#include "platform/cstring.h"

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// Works on ASCII letters only; bytes from 0x80 up pass through unchanged, whatever the locale.
char AsciiUpper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }
char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

int Sign(int v) { return (v > 0) - (v < 0); }

}  // namespace

int CString::Compare(const char* o) const {
    // strcmp stops at the first NUL, so text after an embedded NUL does not count here, while ==
    // between two CStrings compares the full length. A null argument compares as empty text.
    return Sign(std::strcmp(s_.c_str(), o ? o : ""));
}

int CString::CompareNoCase(const char* o) const {
    // Unsigned bytes make characters from 0x80 up sort after ASCII, as strcmp does.
    const unsigned char* a = reinterpret_cast<const unsigned char*>(s_.c_str());
    const unsigned char* b = reinterpret_cast<const unsigned char*>(o ? o : "");
    for (;; ++a, ++b) {
        // Folding to lower case affects order as well as equality: '_' (0x5F) sorts before "A",
        // which is compared as 'a' (0x61), whereas Compare puts it after.
        unsigned char ca = static_cast<unsigned char>(AsciiLower(static_cast<char>(*a)));
        unsigned char cb = static_cast<unsigned char>(AsciiLower(static_cast<char>(*b)));
        if (ca != cb) return ca < cb ? -1 : 1;
        if (ca == 0) return 0;
    }
}

CString CString::Left(int count) const {
    if (count <= 0) return CString();
    return CString(s_.substr(0, static_cast<size_t>(count)));
}

CString CString::Mid(int first) const { return Mid(first, GetLength()); }

CString CString::Mid(int first, int count) const {
    if (first < 0) first = 0;
    if (count < 0) count = 0;
    if (first >= GetLength()) return CString();
    // Subtracting instead of adding first and count avoids int overflow for a huge count. For
    // "hello", Mid(3, 10) cuts count to 5 - 3 = 2 and gives "lo".
    if (count > GetLength() - first) count = GetLength() - first;
    return CString(s_.substr(static_cast<size_t>(first), static_cast<size_t>(count)));
}

CString CString::Right(int count) const {
    if (count <= 0) return CString();
    if (count >= GetLength()) return *this;
    return CString(s_.substr(s_.size() - static_cast<size_t>(count)));
}

int CString::Find(char ch, int start) const {
    if (start < 0) start = 0;
    if (start >= GetLength()) return -1;
    size_t p = s_.find(ch, static_cast<size_t>(start));
    return p == std::string::npos ? -1 : static_cast<int>(p);
}

int CString::Find(const char* sub, int start) const {
    if (!sub) return -1;
    if (start < 0) start = 0;
    // A start equal to the length is allowed here, unlike in the character search, so an empty
    // substring is found at the very end.
    if (start > GetLength()) return -1;
    size_t p = s_.find(sub, static_cast<size_t>(start));
    return p == std::string::npos ? -1 : static_cast<int>(p);
}

int CString::ReverseFind(char ch) const {
    size_t p = s_.rfind(ch);
    return p == std::string::npos ? -1 : static_cast<int>(p);
}

int CString::FindOneOf(const char* set) const {
    if (!set) return -1;
    size_t p = s_.find_first_of(set);
    return p == std::string::npos ? -1 : static_cast<int>(p);
}

CString& CString::MakeUpper() {
    for (char& c : s_) c = AsciiUpper(c);
    return *this;
}

CString& CString::MakeLower() {
    for (char& c : s_) c = AsciiLower(c);
    return *this;
}

CString& CString::MakeReverse() {
    s_.assign(s_.rbegin(), s_.rend());
    return *this;
}

CString& CString::TrimLeft() {
    size_t i = 0;
    while (i < s_.size() && IsSpace(s_[i])) ++i;
    s_.erase(0, i);
    return *this;
}

CString& CString::TrimRight() {
    size_t n = s_.size();
    while (n > 0 && IsSpace(s_[n - 1])) --n;
    s_.resize(n);
    return *this;
}

CString& CString::TrimLeft(char target) {
    size_t i = 0;
    while (i < s_.size() && s_[i] == target) ++i;
    s_.erase(0, i);
    return *this;
}

CString& CString::TrimRight(char target) {
    size_t n = s_.size();
    while (n > 0 && s_[n - 1] == target) --n;
    s_.resize(n);
    return *this;
}

CString& CString::TrimLeft(const char* targets) {
    if (!targets) return *this;
    size_t p = s_.find_first_not_of(targets);
    // No character outside the set means the whole string goes; an empty set removes nothing.
    s_.erase(0, p == std::string::npos ? s_.size() : p);
    return *this;
}

CString& CString::TrimRight(const char* targets) {
    if (!targets) return *this;
    size_t p = s_.find_last_not_of(targets);
    s_.resize(p == std::string::npos ? 0 : p + 1);
    return *this;
}

int CString::Replace(char from, char to) {
    int n = 0;
    for (char& c : s_) {
        if (c == from) { c = to; ++n; }
    }
    return n;
}

int CString::Replace(const char* from, const char* to) {
    // An empty search text would match at every position without advancing, so it counts as no
    // match.
    if (!from || !*from) return 0;
    const size_t flen = std::strlen(from);
    const std::string repl = to ? to : "";
    int n = 0;
    std::string out;
    size_t pos = 0;
    for (;;) {
        // The search resumes behind the match in the old text, so inserted text is never searched
        // again. Replacing "aa" by "b" in "aaa" matches at 0, continues at 2, finds no more and
        // gives "ba" with a count of 1.
        size_t hit = s_.find(from, pos);
        if (hit == std::string::npos) break;
        out.append(s_, pos, hit - pos);
        out += repl;
        pos = hit + flen;
        ++n;
    }
    // Without a match the string is left as it was, and the empty output is dropped.
    if (n) {
        out.append(s_, pos, std::string::npos);
        s_.swap(out);
    }
    return n;
}

int CString::Remove(char ch) {
    size_t before = s_.size();
    std::erase(s_, ch);
    return static_cast<int>(before - s_.size());
}

int CString::Insert(int index, char ch) {
    if (index < 0) index = 0;
    if (index > GetLength()) index = GetLength();
    s_.insert(static_cast<size_t>(index), 1, ch);
    return GetLength();
}

int CString::Insert(int index, const char* text) {
    if (index < 0) index = 0;
    if (index > GetLength()) index = GetLength();
    if (text) s_.insert(static_cast<size_t>(index), text);
    return GetLength();
}

int CString::Delete(int index, int count) {
    if (index < 0) index = 0;
    // erase stops at the end of the string, so a count that is too large deletes just the rest.
    if (count > 0 && index < GetLength()) s_.erase(static_cast<size_t>(index), static_cast<size_t>(count));
    return GetLength();
}

void CString::Format(const char* format, ...) {
    va_list args;
    va_start(args, format);
    FormatV(format, args);
    va_end(args);
}

void CString::FormatV(const char* format, va_list args) {
    if (!format) { s_.clear(); return; }
    va_list copy;
    // The measuring pass consumes its argument list, so it runs on a copy and leaves args for the
    // writing pass.
    va_copy(copy, args);
    int n = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (n < 0) { s_.clear(); return; }
    // Writing to a separate buffer lets the arguments point into this string's own text, which
    // stays intact until the assign.
    std::vector<char> buf(static_cast<size_t>(n) + 1);
    std::vsnprintf(buf.data(), buf.size(), format, args);
    s_.assign(buf.data(), static_cast<size_t>(n));
}

char* CString::GetBuffer(int minLength) {
    // Growing changes the length at once and pads with NULs, so ReleaseBuffer has to follow to cut
    // the string back to what was written.
    if (minLength > GetLength()) s_.resize(static_cast<size_t>(minLength), '\0');
    return s_.data();
}

void CString::ReleaseBuffer(int newLength) {
    if (newLength < 0) newLength = static_cast<int>(std::strlen(s_.c_str()));
    // The length can only shrink here, because nothing beyond the current size was handed out for
    // writing.
    if (newLength > GetLength()) newLength = GetLength();
    s_.resize(static_cast<size_t>(newLength));
}

char* CString::GetBufferSetLength(int length) {
    s_.resize(length > 0 ? static_cast<size_t>(length) : 0, '\0');
    return s_.data();
}
