// The properties of the item objects: for each item class the symbol kind it shows and, per
// member, which field of the symbol it reads and writes and how the value crosses.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "chart/symbol.h"
#include "foundation/time_values.h"
#include "platform/cstring.h"

namespace tv::automation {

enum class FieldKind {
    kText,          // BSTR: the text as it is
    kNumber,        // VARIANT: a text field, given out as text, taking any value that converts to text
    kFlag,          // long: an int field as it is
    kTime,          // BSTR: a TIME_UNIT as its model text; put reads a value and a unit word
    kAttachMethod,  // BSTR: "ANY" or "CREATOR"
    kCreateBefore,  // long: 1 before the activity, 0 after
    kId,            // long, read only: the symbol's id
};

// One field of a symbol; exactly one pointer is set (none for kId).
struct FieldRef {
    CString* text = nullptr;
    std::int32_t* number = nullptr;
    TIME_UNIT* time = nullptr;
};

struct ItemField {
    const char* member;
    FieldKind kind;
    // The field of a symbol of the item's kind; an empty reference for any other symbol.
    FieldRef (*bind)(SYMBOL& symbol);
};

struct ItemKind {
    const char* coclass;
    SYMBOL::SYMBOL_TYPE type;
    // The text of the item's Ping box; null for the items without Ping.
    const char* pingText;
    std::span<const ItemField> fields;
};

std::span<const ItemKind> ItemKinds();
const ItemKind* FindItemKind(std::string_view coclass);
const ItemField* FindField(const ItemKind& kind, std::string_view member);

// A value as it crosses: text for the text-like kinds, number for the others.
struct FieldValue {
    CString text;
    std::int32_t number = 0;
};

// The field of a symbol of the item's kind; times are written in the given model time unit (the
// chart's own).
FieldValue ReadField(SYMBOL& symbol, const ItemField& field, std::int32_t modelUnit);

enum class WriteResult {
    kStored,
    kUnreadable,  // a time or attach method that cannot be read: the field keeps its value
    kRefused,     // a value outside what the field takes, or a member without a put
    // Neither is stored, and the client's put fails with RefusalText.
};
// changed, when given, says whether a stored value differs from the one the field held.
WriteResult WriteField(SYMBOL& symbol, const ItemField& field, const FieldValue& value, bool* changed = nullptr);
// The client's error for a value WriteField did not store: the member, the value and what the
// member takes.
CString RefusalText(const ItemField& field, const FieldValue& value);

}  // namespace tv::automation
