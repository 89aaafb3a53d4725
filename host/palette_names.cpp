/*
 * Reads a new shape's palette name by plain substring and bracket searches, then finds its node a
 * free name. FindPart alone settles where the bracketed part lies, and the part test, the quantity
 * and the base name all follow its answer. Nothing is kept between calls; the caller's callback
 * knows which names are taken.
 */
#include "host/palette_names.h"

#include <cstring>

namespace {

bool Holds(const char* text, const char* word) { return text != nullptr && std::strstr(text, word) != nullptr; }

// The positions of the first "(" and the first ")", when the "(" comes first.
bool FindPart(const CString& name, int& open, int& close) {
    open = name.Find('(');
    close = name.Find(')');
    // Only the first bracket of each sort counts: "a) (3)" has no part, because its first ")"
    // stands before the "(".
    return open >= 0 && close > open;
}

bool IsDigit(char ch) { return ch >= '0' && ch <= '9'; }

}  // namespace

SYMBOL::SYMBOL_TYPE NodeKindForPaletteName(const char* paletteName) {
    if (Holds(paletteName, "Entity") || Holds(paletteName, "entity")) return SYMBOL::ST_ENTITY_NODE;
    if (Holds(paletteName, "Storage") || Holds(paletteName, "storage")) return SYMBOL::ST_STORAGE_NODE;
    if (Holds(paletteName, "Resource") || Holds(paletteName, "resource")) return SYMBOL::ST_RESOURCE_NODE;
    return SYMBOL::ST_ACTIVITY_NODE;
}

bool HasPalettePart(const char* paletteName) {
    int open = 0, close = 0;
    return FindPart(CString(paletteName), open, close);
}

std::optional<std::int32_t> PaletteQuantity(const char* paletteName) {
    const CString name(paletteName);
    int open = 0, close = 0;
    // An empty "()" gives no quantity, since the character before ")" is then the "(" itself.
    if (!FindPart(name, open, close) || !IsDigit(name[close - 1])) return std::nullopt;
    int first = close - 1;
    while (first > open + 1 && IsDigit(name[first - 1])) --first;
    std::int64_t value = 0;
    for (int i = first; i < close; ++i) {
        value = value * 10 + (name[i] - '0');
        // Checked after each digit, so value never exceeds INT32_MAX before the next
        // multiplication and the 64-bit product cannot overflow.
        if (value > INT32_MAX) return std::nullopt;
    }
    return static_cast<std::int32_t>(value);
}

CString PaletteBaseName(const char* paletteName) {
    const CString name(paletteName);
    int open = 0, close = 0;
    if (!FindPart(name, open, close)) return name;
    return name.Left(open - 1) + name.Mid(close + 1);
}

CString UniqueNodeName(const char* text, const char* baseName, const std::function<bool(const char*)>& taken) {
    CString candidate = (text != nullptr && *text != '\0') ? CString(text) : CString(baseName);
    // A taken text is dropped, not numbered: with base name "Process", a taken "Triage" leads to
    // "Process2".
    for (std::int64_t counter = 2; taken(MakeIdentifier(candidate)); ++counter) {
        candidate.Format("%s%lld", baseName ? baseName : "", static_cast<long long>(counter));
    }
    return candidate;
}
