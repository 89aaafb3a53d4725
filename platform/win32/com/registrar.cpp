/*
 * Turns a registry script into keys and values, or removes them again. Tokenize splits the text,
 * Parser builds a tree of Root and Key from the tokens, and Register or Unregister walks that tree
 * against the registry. The whole script is parsed before the first registry call, so a syntax
 * error changes nothing. Placeholders are replaced during parsing, so the tree holds final text.
 * Failures while parsing travel as false, and those of the registry as an HRESULT.
 */
#include "platform/win32/com/registrar.h"

#include <cctype>
#include <cstring>
#include <memory>
#include <vector>

namespace tv::com {
namespace {

// Quoted text keeps a kind of its own, because root names, flags, "val" and the value types count
// only as bare words. A key called Delete can therefore be written as 'Delete'.
struct Token {
    enum Kind { Word, Text, Open, Close, Equals } kind;
    std::string text;
};

// Compares position by position and stops at the terminating null, so a short string is not read
// past its end.
bool IsGuidAt(const char* p) {
    static const char shape[] = "{xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx}";
    for (size_t i = 0; i < sizeof shape - 1; ++i) {
        if (!p[i]) return false;
        if (shape[i] == 'x' ? !std::isxdigit(static_cast<unsigned char>(p[i])) : p[i] != shape[i]) return false;
    }
    return true;
}

// Returns false only for a quote that is never closed. Inside quotes a doubled quote stands for
// one, so 'it''s' gives it's.
bool Tokenize(const char* s, std::vector<Token>& out) {
    const char* p = s;
    while (*p) {
        unsigned char c = static_cast<unsigned char>(*p);
        if (std::isspace(c)) {
            ++p;
        } else if (*p == '{' && IsGuidAt(p)) {
            out.push_back({Token::Word, std::string(p, 38)});
            p += 38;
        } else if (*p == '{') {
            out.push_back({Token::Open, "{"});
            ++p;
        } else if (*p == '}') {
            out.push_back({Token::Close, "}"});
            ++p;
        } else if (*p == '=') {
            out.push_back({Token::Equals, "="});
            ++p;
        } else if (*p == '\'') {
            std::string text;
            ++p;
            for (;;) {
                if (!*p) return false;
                if (*p == '\'' && p[1] == '\'') {
                    text += '\'';
                    p += 2;
                } else if (*p == '\'') {
                    ++p;
                    break;
                } else {
                    text += *p++;
                }
            }
            out.push_back({Token::Text, text});
        } else {
            const char* start = p;
            while (*p && !std::isspace(static_cast<unsigned char>(*p)) && !std::strchr("{}='", *p)) ++p;
            out.push_back({Token::Word, std::string(start, p)});
        }
    }
    return true;
}

enum class Flag { None, NoRemove, ForceRemove, Delete };

// A number stays in text form here, already checked by the parser, and is converted when SetValue
// writes it.
struct Value {
    bool present = false;
    bool number = false;
    std::string text;
};

struct NamedValue {
    std::string name;
    Value value;
};

struct Key {
    Flag flag = Flag::None;
    std::string name;
    Value value;
    std::vector<NamedValue> values;
    std::vector<std::unique_ptr<Key>> keys;
};

// The prefix is empty or ends in a backslash, since key names are appended to it directly.
struct Root {
    HKEY hive;
    std::string prefix;
    std::vector<std::unique_ptr<Key>> keys;
};

bool Same(const std::string& a, const char* b) { return ::lstrcmpiA(a.c_str(), b) == 0; }

// Recursive descent over the tokens, with i_ as the next unread one. A method that returns false
// leaves i_ where it stopped, as a failure ends the whole parse. Tokens and substitutions are held
// by reference and must outlive the parser.
class Parser {
public:
    Parser(const std::vector<Token>& tokens, const RegistrySubstitutions& subs) : t_(tokens), subs_(subs) {}

    bool Script(std::vector<Root>& roots) {
        while (i_ < t_.size()) {
            Root root;
            if (!RootName(root) || !Expect(Token::Open) || !Body(root.keys, nullptr) || !Expect(Token::Close)) return false;
            roots.push_back(std::move(root));
        }
        return true;
    }

private:
    bool RootName(Root& root) {
        if (!At(Token::Word)) return false;
        const std::string& n = t_[i_++].text;
        if (Same(n, "HKCR") || Same(n, "HKEY_CLASSES_ROOT")) {
            root.hive = HKEY_LOCAL_MACHINE;
            root.prefix = "Software\\Classes\\";
        } else if (Same(n, "HKLM") || Same(n, "HKEY_LOCAL_MACHINE")) {
            root.hive = HKEY_LOCAL_MACHINE;
        } else if (Same(n, "HKCU") || Same(n, "HKEY_CURRENT_USER")) {
            root.hive = HKEY_CURRENT_USER;
        } else {
            return false;
        }
        return true;
    }

    // Stops at a closing brace without consuming it, or at the end of the tokens; the caller's
    // Expect then detects a missing brace. At root level values is null, so "val" is read there as
    // a key name.
    bool Body(std::vector<std::unique_ptr<Key>>& keys, std::vector<NamedValue>* values) {
        while (i_ < t_.size() && !At(Token::Close)) {
            if (values && At(Token::Word) && Same(t_[i_].text, "val")) {
                ++i_;
                NamedValue v;
                if (!Name(v.name) || !Expect(Token::Equals) || !ParseValue(v.value)) return false;
                values->push_back(std::move(v));
                continue;
            }
            auto key = std::make_unique<Key>();
            if (At(Token::Word)) {
                const std::string& w = t_[i_].text;
                if (Same(w, "NoRemove")) key->flag = Flag::NoRemove;
                else if (Same(w, "ForceRemove")) key->flag = Flag::ForceRemove;
                else if (Same(w, "Delete")) key->flag = Flag::Delete;
                if (key->flag != Flag::None) ++i_;
            }
            if (!Name(key->name)) return false;
            if (At(Token::Equals)) {
                ++i_;
                if (!ParseValue(key->value)) return false;
            }
            if (At(Token::Open)) {
                ++i_;
                if (!Body(key->keys, &key->values) || !Expect(Token::Close)) return false;
            }
            keys.push_back(std::move(key));
        }
        return true;
    }

    // A "d" value must be a number to its last character. Base 0 accepts prefixes: 0x10 is 16 and
    // 010 is 8, while 12x fails. Empty text needs its own test, because strtoul also leaves end at
    // the terminator there.
    bool ParseValue(Value& v) {
        if (!At(Token::Word)) return false;
        const std::string& type = t_[i_++].text;
        if (i_ >= t_.size() || (t_[i_].kind != Token::Text && t_[i_].kind != Token::Word)) return false;
        v.present = true;
        v.text = Substitute(t_[i_++].text);
        if (Same(type, "s")) return true;
        if (!Same(type, "d")) return false;
        v.number = true;
        char* end = nullptr;
        std::strtoul(v.text.c_str(), &end, 0);
        return !v.text.empty() && *end == '\0';
    }

    // Each Key stands for one level of the registry path, so a backslash is refused, as is an
    // empty name. The check follows the substitution and so covers inserted text too.
    bool Name(std::string& name) {
        if (!At(Token::Word) && !At(Token::Text)) return false;
        name = Substitute(t_[i_++].text);
        return !name.empty() && name.find('\\') == std::string::npos;
    }

    // With X set to 7, "%X% %% %Y%" becomes "7 % %Y%": a doubled percent gives one, and an unknown
    // name stays as written. After an unpaired percent the rest is copied unchanged. Inserted text
    // is not scanned again.
    std::string Substitute(const std::string& in) const {
        std::string out;
        for (size_t p = 0; p < in.size(); ++p) {
            if (in[p] != '%') {
                out += in[p];
                continue;
            }
            size_t end = in.find('%', p + 1);
            if (end == std::string::npos) {
                out += in.substr(p);
                break;
            }
            std::string name = in.substr(p + 1, end - p - 1);
            auto found = subs_.find(name);
            if (name.empty()) out += '%';
            else if (found != subs_.end()) out += found->second;
            else out += in.substr(p, end - p + 1);
            // The loop's own increment then steps over the closing percent.
            p = end;
        }
        return out;
    }

    bool At(Token::Kind kind) const { return i_ < t_.size() && t_[i_].kind == kind; }
    bool Expect(Token::Kind kind) {
        if (!At(kind)) return false;
        ++i_;
        return true;
    }

    const std::vector<Token>& t_;
    const RegistrySubstitutions& subs_;
    size_t i_ = 0;
};

HRESULT FromError(LONG error) { return error == ERROR_SUCCESS ? S_OK : HRESULT_FROM_WIN32(error); }

// A null name writes the key's default value. The size of a string includes its terminating null,
// as REG_SZ expects.
HRESULT SetValue(HKEY key, const char* name, const Value& v) {
    if (v.number) {
        DWORD number = static_cast<DWORD>(std::strtoul(v.text.c_str(), nullptr, 0));
        return FromError(::RegSetValueExA(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number), sizeof number));
    }
    return FromError(::RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(v.text.c_str()),
                                      static_cast<DWORD>(v.text.size() + 1)));
}

// Works from the parent down and stops at the first error; what was written before it stays. An
// existing key without ForceRemove is opened, not emptied, so its other contents survive.
HRESULT Register(HKEY hive, const std::string& parent, const Key& k) {
    std::string path = parent + k.name;
    if (k.flag == Flag::ForceRemove || k.flag == Flag::Delete) {
        LONG error = ::RegDeleteTreeA(hive, path.c_str());
        if (error != ERROR_SUCCESS && error != ERROR_FILE_NOT_FOUND) return FromError(error);
        if (k.flag == Flag::Delete) return S_OK;
    }
    HKEY key = nullptr;
    HRESULT hr = FromError(::RegCreateKeyExA(hive, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr));
    if (FAILED(hr)) return hr;
    if (k.value.present) hr = SetValue(key, nullptr, k.value);
    for (const NamedValue& v : k.values) {
        if (SUCCEEDED(hr)) hr = SetValue(key, v.name.c_str(), v.value);
    }
    ::RegCloseKey(key);
    for (const auto& sub : k.keys) {
        if (SUCCEEDED(hr)) hr = Register(hive, path + "\\", *sub);
    }
    return hr;
}

// Children go first, so that the subkey count below shows what remains. A missing key counts as
// removed, and a Delete key has nothing to undo. Failures in subkeys do not stop the walk; the
// first one is returned.
HRESULT Unregister(HKEY hive, const std::string& parent, const Key& k) {
    std::string path = parent + k.name;
    if (k.flag == Flag::Delete) return S_OK;
    if (k.flag == Flag::ForceRemove) {
        LONG error = ::RegDeleteTreeA(hive, path.c_str());
        return error == ERROR_FILE_NOT_FOUND ? S_OK : FromError(error);
    }
    HKEY key = nullptr;
    LONG error = ::RegOpenKeyExA(hive, path.c_str(), 0, KEY_ALL_ACCESS, &key);
    if (error == ERROR_FILE_NOT_FOUND) return S_OK;
    if (error != ERROR_SUCCESS) return FromError(error);
    for (const NamedValue& v : k.values) ::RegDeleteValueA(key, v.name.c_str());
    HRESULT hr = S_OK;
    for (const auto& sub : k.keys) {
        HRESULT one = Unregister(hive, path + "\\", *sub);
        if (FAILED(one) && SUCCEEDED(hr)) hr = one;
    }
    DWORD subkeys = 0;
    ::RegQueryInfoKeyA(key, nullptr, nullptr, nullptr, &subkeys, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    ::RegCloseKey(key);
    // Only subkeys keep a key in place, such as those another program added. Values still in it go
    // with the key.
    if (k.flag == Flag::NoRemove || subkeys > 0) return hr;
    error = ::RegDeleteKeyA(hive, path.c_str());
    return SUCCEEDED(hr) && error != ERROR_FILE_NOT_FOUND ? FromError(error) : hr;
}

}  // namespace

// A null script is refused like a malformed one, while an empty script succeeds and does nothing.
HRESULT ApplyRegistryScript(const char* script, bool reg, const RegistrySubstitutions& substitutions) {
    std::vector<Token> tokens;
    std::vector<Root> roots;
    if (!script || !Tokenize(script, tokens)) return DISP_E_EXCEPTION;
    Parser parser(tokens, substitutions);
    if (!parser.Script(roots)) return DISP_E_EXCEPTION;
    HRESULT hr = S_OK;
    for (const Root& root : roots) {
        for (const auto& key : root.keys) {
            // Unregistration goes on past a failure, so as much as possible is removed.
            HRESULT one = reg ? Register(root.hive, root.prefix, *key) : Unregister(root.hive, root.prefix, *key);
            if (FAILED(one)) {
                if (reg) return one;
                if (SUCCEEDED(hr)) hr = one;
            }
        }
    }
    return hr;
}

}  // namespace tv::com
