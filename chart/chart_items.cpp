/*
 * Builds the list texts, copies and visitor calls of the definition items. Texts are put together
 * from the current fields at each call, so an edit shows the next time. A clone is a new object
 * that the caller must delete, and Accept hands back the visitor's own result.
 */
#include "chart/chart_items.h"

#include <memory>

#include "chart/item_list_copy.h"
#include "chart/visitor.h"

const char* ExtFileKindText(std::int32_t kind) {
    static const char* const kTexts[] = {"Arrival File", "Default Activity Shift File", "Default Resource Shift File"};
    // Keeps the index inside the table: kind 2 gives the resource shift text, while 3 or -1 falls
    // back to index 0.
    return kTexts[(kind >= EF_ARRIVAL_FILE && kind <= EF_RESOURCE_SHIFT_FILE) ? kind : EF_ARRIVAL_FILE];
}

CString EXT_FILE::ToString() const {
    CString line = ExtFileKindText(kind);
    if (!fileName.IsEmpty()) line += " (" + fileName + ")";
    return line;
}

EXT_FILE* EXT_FILE::Clone() const {
    auto* copy = new EXT_FILE(kind);
    copy->fileName = fileName;
    copy->interrupt = interrupt;
    return copy;
}

int EXT_FILE::Accept(VISITOR& visitor) { return visitor.VisitExtFile(this); }

ATTRIBUTE_ITEM* ATTRIBUTE_ITEM::Clone() const {
    auto* copy = new ATTRIBUTE_ITEM(*this);
    // The copy constructor carries the flag over as well, so an item holding 0 needs this for its
    // copy to return 1 from GetFlag.
    copy->userDefined = 1;
    return copy;
}

int ATTRIBUTE_ITEM::Accept(VISITOR& visitor) { return visitor.VisitAttributeItem(this); }

namespace {

CString NameEqualsValue(const CString& name, const CString& value) { return value.IsEmpty() ? name : name + " = " + value; }

}  // namespace

CString VARIABLE_ITEM::ToString() const { return NameEqualsValue(name, value); }

int VARIABLE_ITEM::Accept(VISITOR& visitor) { return visitor.VisitVariableItem(this); }

CString PARAM_ITEM::ToString() const { return NameEqualsValue(name, value); }

PARAM_ITEM* PARAM_ITEM::Clone() const {
    auto* copy = new PARAM_ITEM;
    copy->name = name;
    copy->value = value;
    return copy;
}

int PARAM_ITEM::Accept(VISITOR& visitor) { return visitor.VisitParamItem(this); }

CString SCEN_VALUE::ToString() const {
    if (!value.IsEmpty()) return paramName + " = " + value;
    return paramName + " = " + defaultValue + " (default)";
}

CString SCEN_ITEM::ToString() const { return disabled ? name + " (disabled)" : name; }

SCEN_ITEM* SCEN_ITEM::Clone() const {
    // Held by a smart pointer so that an exception while the values are copied frees the
    // half-built scenario.
    auto copy = std::make_unique<SCEN_ITEM>();
    copy->name = name;
    AppendItemCopies(copy->values, values);
    return copy.release();
}

int SCEN_ITEM::Accept(VISITOR& visitor) { return visitor.VisitScenItem(this); }
