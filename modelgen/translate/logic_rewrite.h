// The rewrite rules that every piece of user logic passes through before it reaches the model:
// time words become factors of the model's time unit, resource statements are wrapped in the
// built-in bookkeeping calls, group and graphic statements get their follow-up line.
#pragma once

#include "foundation/plist.h"
#include "platform/cstring.h"

// A bare rule: a marker in the list, applies nothing.
class FIND_OBJ {
public:
    FIND_OBJ() = default;
    FIND_OBJ(const FIND_OBJ&) = delete;
    FIND_OBJ& operator=(const FIND_OBJ&) = delete;
    virtual ~FIND_OBJ() = default;

    virtual bool IsPoppable() const { return false; }
    // Rewrites text in place.
    virtual void Apply(CString& text) const {}
};

// Base of the real rules: can be popped off the list.
class FIND_POP : public FIND_OBJ {
public:
    bool IsPoppable() const override { return true; }
};

// Replaces every whole-word keyword (letter case aside) by the replacement.
class FIND_SINGLE : public FIND_POP {
public:
    FIND_SINGLE(const char* keyword, const char* replacement) : keyword(keyword), replacement(replacement) {}
    void Apply(CString& text) const override;

    CString keyword;
    CString replacement;
};

// Wraps each statement that begins with the keyword (up to and with the next line feed) in
// prefix and suffix.
class FIND_SURROUND : public FIND_POP {
public:
    FIND_SURROUND(const char* keyword, const char* prefix, const char* suffix)
        : keyword(keyword), prefix(prefix), suffix(suffix) {}
    void Apply(CString& text) const override;

    CString keyword;
    CString prefix;
    CString suffix;
};

// The rules as a stack (index 0 the bottom); owns them.
class FIND_LIST {
public:
    // The standard rules for the model time unit of the active chart, read once here.
    FIND_LIST();
    // The standard rules for that model time unit (GENERAL_OPTIONS::ModelUnit).
    explicit FIND_LIST(int modelUnit);
    FIND_LIST(const FIND_LIST&) = delete;
    FIND_LIST& operator=(const FIND_LIST&) = delete;
    virtual ~FIND_LIST() = default;

    void Push(FIND_OBJ* rule) { rules.Add(rule); }
    void PushMarker() { rules.Add(new FIND_OBJ); }
    // The top rule; X_LIST_OUTOFBOUNDS (by pointer) on an empty list.
    FIND_OBJ* Top() const;
    void Pop();
    // Pops the poppable rules on top, then the marker below them.
    void PopToMarker();
    std::uint32_t GetCount() const { return rules.GetCount(); }

    // Every rule from the bottom up, each on the output of the one before. A rule that fails
    // leaves the text as it was and its exception goes on to the caller: half-rewritten logic
    // never reaches the model.
    void ApplyAll(CString& text) const;

    PLIST<FIND_OBJ> rules;

private:
    void BuildStandard(int modelUnit);
};
