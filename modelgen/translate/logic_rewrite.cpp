/*
 * Rewrites user logic text through an ordered stack of keyword rules, with matching on whole words
 * and letter case ignored. Building a list turns the model's time unit into replacement texts,
 * then stacks a marker and the standard rules over it. ApplyAll runs the rules from the bottom up
 * on a working copy, so a later rule also scans what earlier ones inserted. The rules keep no
 * record of earlier runs, so applying the list twice to one text wraps its statements twice.
 */
#include "modelgen/translate/logic_rewrite.h"

#include <cctype>
#include <string>
#include <utility>

#include "chart/active_chart.h"
#include "chart/chart.h"
#include "chart/general_options.h"
#include "foundation/list_exceptions.h"
#include "platform/services/app_services.h"

namespace {

// Bytes from 0x80 up count as word boundaries whatever the locale. The unsigned cast keeps
// std::isalnum from getting a negative value, which is undefined.
bool IsWordChar(char c) {
    unsigned char u = static_cast<unsigned char>(c);
    return u < 0x80 && (std::isalnum(u) || c == '_');
}

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// True when the keyword stands at p as a whole word (letter case aside).
bool MatchesAt(const std::string& text, std::size_t p, const std::string& keyword) {
    // An empty keyword must never match: the Apply loops would find it at the same position
    // forever.
    if (keyword.empty() || p + keyword.size() > text.size()) return false;
    for (std::size_t i = 0; i < keyword.size(); ++i) {
        if (Lower(text[p + i]) != Lower(keyword[i])) return false;
    }
    // Both ends of the text count as boundaries. A digit is a word character, so "5 sec" matches
    // "sec" but "5sec" does not.
    char before = p == 0 ? ' ' : text[p - 1];
    std::size_t end = p + keyword.size();
    char after = end >= text.size() ? ' ' : text[end];
    return !IsWordChar(before) && !IsWordChar(after);
}

// The model-unit suffix of a minutes value.
const char* UnitSuffix(int modelUnit) {
    switch (modelUnit) {
        case GENERAL_OPTIONS::MODEL_SECONDS: return "*60";
        case GENERAL_OPTIONS::MODEL_HOURS: return "/60";
        // Without the parentheses, 1/60*24 would multiply by 24 instead of dividing by 1440.
        case GENERAL_OPTIONS::MODEL_DAYS: return "/(60*24)";
        default: return "";
    }
}

int ActiveModelUnit() {
    CHART* active = tv::ActiveChart();
    return active ? active->options.GetModelUnit() : GENERAL_OPTIONS::MODEL_MINUTES;
}

}  // namespace

namespace {

// Position of the first whole-word match at or after p, or npos.
std::size_t NextMatch(const std::string& text, std::size_t p, const std::string& keyword) {
    for (; p < text.size(); ++p) {
        if (MatchesAt(text, p, keyword)) return p;
    }
    return std::string::npos;
}

}  // namespace

void FIND_SINGLE::Apply(CString& text) const {
    // The matches are read from the text itself, so it is assigned only once the last piece has
    // been copied.
    const std::string& in = text.str();
    const std::string& key = keyword.str();
    std::size_t p = NextMatch(in, 0, key);
    if (p == std::string::npos) return;  // most texts have no keyword: nothing is copied
    std::string out;
    out.reserve(in.size() + replacement.GetLength());
    std::size_t start = 0;
    while (p != std::string::npos) {
        out.append(in, start, p - start);
        out += replacement.c_str();
        start = p + key.size();
        p = NextMatch(in, start, key);
    }
    out.append(in, start, std::string::npos);
    text = CString(std::move(out));
}

void FIND_SURROUND::Apply(CString& text) const {
    const std::string& in = text.str();
    const std::string& key = keyword.str();
    std::size_t p = NextMatch(in, 0, key);
    if (p == std::string::npos) return;
    std::string out;
    out.reserve(in.size() + prefix.GetLength() + suffix.GetLength());
    std::size_t start = 0;
    while (p != std::string::npos) {
        // The statement runs through its line feed, or to the end of the text if there is none.
        // The search resumes after it, so a second keyword on the same line gets no wrapping of
        // its own.
        const std::size_t lf = in.find('\n', p + key.size());
        const std::size_t end = lf == std::string::npos ? in.size() : lf + 1;
        out.append(in, start, p - start);
        out += prefix.c_str();
        out.append(in, p, end - p);
        out += suffix.c_str();
        start = end;
        p = NextMatch(in, start, key);
    }
    out.append(in, start, std::string::npos);
    text = CString(std::move(out));
}

FIND_LIST::FIND_LIST() { BuildStandard(ActiveModelUnit()); }

FIND_LIST::FIND_LIST(int modelUnit) { BuildStandard(modelUnit); }

void FIND_LIST::BuildStandard(int modelUnit) {
    const char* unit = UnitSuffix(modelUnit);
    CString sec, min, hr;
    // In an hours model "WAIT 5 sec" becomes "WAIT 5 , 1/60/60", and "hr" becomes ", 60/60".
    sec.Format(", 1/60%s", unit);
    min.Format(", 1%s", unit);
    hr.Format(", 60%s", unit);
    PushMarker();
    Push(new FIND_SINGLE("sec", sec));
    Push(new FIND_SINGLE("min", min));
    Push(new FIND_SINGLE("hr", hr));
    // "jointlyget" is untouched by this rule, since the "y" before "get" is a word character. The
    // inserted UpdateAfterGet does not match either.
    Push(new FIND_SURROUND("get", "\r\nBEGIN\r\nLastResQty = ResQty()\r\n", "\r\nUpdateAfterGet()\r\nEND\r\n"));
    Push(new FIND_SURROUND("jointlyget", "LastResQty = ResQty()\r\n", "\r\nUpdateAfterGet()"));
    Push(new FIND_SURROUND("free", "UpdateBeforeFree()\r\n", ""));
    Push(new FIND_SURROUND("group", "", "\r\nGroupType = UserGroup"));
    Push(new FIND_SURROUND("graphicid", "", "\r\nGraphic GraphicID"));
}

FIND_OBJ* FIND_LIST::Top() const {
    // The count is unsigned, so on an empty list count - 1 would wrap to a huge index.
    if (rules.GetCount() == 0) throw new X_LIST_OUTOFBOUNDS;
    return rules.GetAt(rules.GetCount() - 1);
}

void FIND_LIST::Pop() {
    if (rules.GetCount() == 0) throw new X_LIST_OUTOFBOUNDS;
    delete rules.RemoveAt(rules.GetCount() - 1);
}

// On a freshly built list this removes all the standard rules. If no marker is left, Top throws
// once the list is empty.
void FIND_LIST::PopToMarker() {
    while (Top()->IsPoppable()) Pop();
    Pop();
}

void FIND_LIST::ApplyAll(CString& text) const {
    // Most shapes have no logic of their own: no rule finds anything in an empty text.
    if (text.IsEmpty()) return;
    CString work = text;
    for (std::uint32_t i = 0; i < rules.GetCount(); ++i) rules.GetAt(i)->Apply(work);
    text = std::move(work);
}
