// The chart's definition items kept in its options: external files, entity attributes, global
// variables, scenario parameters, scenarios and their parameter values. Each offers the line a
// list box shows (ToString), the element a list's New button inserts (Clone) and Accept.
#pragma once

#include <cstdint>

#include "foundation/lblist.h"
#include "platform/cstring.h"

class VISITOR;

enum EXT_FILE_KIND : std::int32_t {
    EF_ARRIVAL_FILE = 0,
    EF_ACTIVITY_SHIFT_FILE = 1,
    EF_RESOURCE_SHIFT_FILE = 2,
};

class EXT_FILE {
public:
    explicit EXT_FILE(std::int32_t fileKind = EF_ARRIVAL_FILE) : kind(fileKind) {}
    virtual ~EXT_FILE() = default;

    std::int32_t GetKind() const { return kind; }
    // The kind's text (a kind out of range shows as an arrival file), then " (<file>)".
    CString ToString() const;
    EXT_FILE* Clone() const;
    std::int32_t GetFlag() const { return used; }
    virtual int Accept(VISITOR& visitor);

    CString fileName;
    std::int32_t interrupt = 0;
    std::int32_t kind;
    std::int32_t used = 1;
};

// The display text of an external-file kind; the arrival file's for a kind out of range.
const char* ExtFileKindText(std::int32_t kind);

class ATTRIBUTE_ITEM {
public:
    ATTRIBUTE_ITEM() = default;
    ATTRIBUTE_ITEM(const char* itemName, std::int32_t itemType, std::int32_t isUserDefined)
        : name(itemName), type(itemType), userDefined(isUserDefined) {}
    ATTRIBUTE_ITEM(const ATTRIBUTE_ITEM&) = default;
    virtual ~ATTRIBUTE_ITEM() = default;

    virtual CString ToString() const { return name; }
    // A user-defined copy.
    virtual ATTRIBUTE_ITEM* Clone() const;
    std::int32_t GetFlag() const { return userDefined; }
    virtual int Accept(VISITOR& visitor);

    CString name = "UnNamed";
    // Descriptor list, one per line.
    CString text;
    // 0 Integer, 1 Real, 2 Descriptive.
    std::int32_t type = 0;
    std::int32_t userDefined = 1;
    CString value;
};

class VARIABLE_ITEM : public ATTRIBUTE_ITEM {
public:
    VARIABLE_ITEM() { value = "0"; }
    VARIABLE_ITEM(const VARIABLE_ITEM&) = default;

    // "<name> = <value>" when there is a value.
    CString ToString() const override;
    // A new default variable, whatever this one holds.
    VARIABLE_ITEM* Clone() const override { return new VARIABLE_ITEM; }
    int Accept(VISITOR& visitor) override;
};

class PARAM_ITEM {
public:
    PARAM_ITEM() = default;
    PARAM_ITEM(const PARAM_ITEM&) = default;
    virtual ~PARAM_ITEM() = default;

    // "<name> = <value>" when there is a value.
    CString ToString() const;
    PARAM_ITEM* Clone() const;
    // Every parameter counts as editable in its list.
    std::int32_t GetFlag() const { return 1; }
    virtual int Accept(VISITOR& visitor);

    CString name = "Unnamed";
    CString value;
    std::int32_t flag = 1;
};

class SCEN_VALUE {
public:
    SCEN_VALUE() = default;
    SCEN_VALUE(const char* parameterName, const char* parameterDefault) : paramName(parameterName), defaultValue(parameterDefault) {}
    // A copy keeps only the value: no parameter name, no default, flag 0.
    SCEN_VALUE(const SCEN_VALUE& other) : value(other.value), flag(0) {}
    SCEN_VALUE& operator=(const SCEN_VALUE&) = default;
    virtual ~SCEN_VALUE() = default;

    // "<param> = <value>", or "<param> = <default> (default)" without a value.
    CString ToString() const;
    SCEN_VALUE* Clone() const { return new SCEN_VALUE(*this); }
    std::int32_t GetFlag() const { return flag; }

    CString paramName;
    CString value;
    CString defaultValue;
    std::int32_t flag = 1;
};

class SCEN_ITEM {
public:
    SCEN_ITEM() = default;
    SCEN_ITEM(const SCEN_ITEM&) = default;
    virtual ~SCEN_ITEM() = default;

    // The name, then " (disabled)".
    CString ToString() const;
    // Same name and value-only copies of the values; editable and enabled.
    SCEN_ITEM* Clone() const;
    std::int32_t GetFlag() const { return flag; }
    virtual int Accept(VISITOR& visitor);

    CString name = "Unnamed";
    LBLIST<SCEN_VALUE> values;
    std::int32_t flag = 1;
    std::int32_t disabled = 0;
};
