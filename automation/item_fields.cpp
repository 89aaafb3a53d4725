/*
 * Maps the automation member names of chart items to the data members of a SYMBOL, and reads and
 * writes them through that map. A caller finds the ItemKind by coclass, then the ItemField by
 * member name, and passes the field with a symbol to ReadField or WriteField. The field's bind
 * function casts the symbol and returns a FieldRef to the live member, and the field's kind
 * decides how the value is converted. When a write fails, RefusalText words the reason.
 */
#include "automation/item_fields.h"

#include "automation/value_conversions.h"
#include "chart/model_time_units.h"
#include "chart/symbol_kinds.h"

namespace tv::automation {
namespace {

using K = FieldKind;
using S = SYMBOL;

// The overloads pick the slot from the member's C++ type and leave the other two null. A member of
// any other type does not compile in Field, and readers must test the slot they expect.
FieldRef Ref(CString& text) { return {&text, nullptr, nullptr}; }
FieldRef Ref(std::int32_t& number) { return {nullptr, &number, nullptr}; }
FieldRef Ref(TIME_UNIT& time) { return {nullptr, nullptr, &time}; }

// The member of the symbol seen through its cast; nothing when the cast does not answer.
template <auto Cast, auto Member>
FieldRef Field(SYMBOL& symbol) {
    auto* typed = (symbol.*Cast)();
    // A symbol of another type yields an empty ref, which ReadField turns into a default value and
    // WriteField into a refusal.
    if (!typed) return {};
    return Ref(typed->*Member);
}

// Gives the id row a callable bind, so WriteField can call it without testing for null.
FieldRef NoField(SYMBOL&) { return {}; }

// The member belongs to SYMBOL, but the cast is still a parameter, so a symbol of the wrong type
// is refused here as it is for the item's other fields.
template <auto Cast>
constexpr ItemField kName = {"Name", K::kText, &Field<Cast, &SYMBOL::name>};
template <auto Cast>
constexpr ItemField kLogic = {"ActionLogic", K::kText, &Field<Cast, &SYMBOL::logic>};
// The id comes from SYMBOL::GetId and has no data member behind it, so one row serves each table.
constexpr ItemField kId = {"id", K::kId, &NoField};

// kNumber members are bound as text, not as integers, since ReadField and StoreField handle that
// kind through the CString slot. Flags use the integer slot.
constexpr ItemField kActivity[] = {
    kName<&S::AsActivityNode>,
    {"Capacity", K::kNumber, &Field<&S::AsActivityNode, &ACTIVITY_NODE::capacity>},
    {"CapacityStats", K::kFlag, &Field<&S::AsActivityNode, &ACTIVITY_NODE::statsOn>},
    {"Time", K::kTime, &Field<&S::AsActivityNode, &ACTIVITY_NODE::activityTime>},
    {"InputQueueCapacity", K::kNumber, &Field<&S::AsActivityNode, &ACTIVITY_NODE::inputQueueCap>},
    {"OutputQueueCapacity", K::kNumber, &Field<&S::AsActivityNode, &ACTIVITY_NODE::outputQueueCap>},
    kLogic<&S::AsActivityNode>,
    {"ActivityCost", K::kNumber, &Field<&S::AsActivityNode, &ACTIVITY_NODE::activityCost>},
    {"HourlyCost", K::kNumber, &Field<&S::AsActivityNode, &ACTIVITY_NODE::hourlyCost>},
    {"SubchartFileName", K::kText, &Field<&S::AsActivityNode, &ACTIVITY_NODE::subChart>},
    {"SimulateSubchart", K::kFlag, &Field<&S::AsActivityNode, &ACTIVITY_NODE::simulateSubChart>},
    kId,
};

constexpr ItemField kEntity[] = {
    kName<&S::AsEntityNode>,
    {"DoStatistics", K::kFlag, &Field<&S::AsEntityNode, &ENTITY_NODE::statistics>},
    {"InitialCost", K::kNumber, &Field<&S::AsEntityNode, &ENTITY_NODE::initialCost>},
    {"WaitingCost", K::kNumber, &Field<&S::AsEntityNode, &ENTITY_NODE::waitingCost>},
    kId,
};

constexpr ItemField kResource[] = {
    kName<&S::AsResourceNode>,
    {"Quantity", K::kNumber, &Field<&S::AsResourceNode, &RESOURCE_NODE::quantity>},
    {"HourlyCost", K::kNumber, &Field<&S::AsResourceNode, &RESOURCE_NODE::hourlyCost>},
    {"CostPerUse", K::kNumber, &Field<&S::AsResourceNode, &RESOURCE_NODE::costPerUse>},
    kId,
};

constexpr ItemField kContArv[] = {kName<&S::AsContArv>, kLogic<&S::AsContArv>, kId};

// The member names must equal those in the class table's rows for this coclass. The order does not
// matter, because FindField searches by name.
constexpr ItemField kPeriodicArv[] = {
    kName<&S::AsPeriodicArv>,
    kLogic<&S::AsPeriodicArv>,
    {"QuantityPerArrival", K::kNumber, &Field<&S::AsPeriodicArv, &PERIODIC_ARV::qtyPerArrival>},
    {"RepeatEvery", K::kTime, &Field<&S::AsPeriodicArv, &PERIODIC_ARV::repeatEvery>},
    {"FirstTime", K::kTime, &Field<&S::AsPeriodicArv, &PERIODIC_ARV::firstTime>},
    kId,
};

// Only for casts whose result has the ROUTE members; the routing tables below share these two
// rows.
template <auto Cast>
constexpr ItemField kMoveTime = {"MoveTime", K::kTime, &Field<Cast, &ROUTE::moveTime>};
template <auto Cast>
constexpr ItemField kCostPerMove = {"CostPerMove", K::kNumber, &Field<Cast, &ROUTE::costPerMove>};

constexpr ItemField kAttachRtg[] = {
    kName<&S::AsAttachRtg>,
    kLogic<&S::AsAttachRtg>,
    kMoveTime<&S::AsAttachRtg>,
    {"Quantity", K::kNumber, &Field<&S::AsAttachRtg, &ROUTE::quantity>},
    {"AttachMethod", K::kAttachMethod, &Field<&S::AsAttachRtg, &ATTACH_RTG::attachTo>},
    kCostPerMove<&S::AsAttachRtg>,
    kId,
};

constexpr ItemField kCondRtg[] = {
    kName<&S::AsConditionalRtg>,
    kLogic<&S::AsConditionalRtg>,
    kMoveTime<&S::AsConditionalRtg>,
    {"Condition", K::kText, &Field<&S::AsConditionalRtg, &CONDITIONAL_RTG::condition>},
    {"NewName", K::kText, &Field<&S::AsConditionalRtg, &ROUTE::newName>},
    kCostPerMove<&S::AsConditionalRtg>,
    kId,
};

// CreatedEntityName is stored in ROUTE::newName, the same member that the conditional and
// percentage routings show as NewName.
constexpr ItemField kCreateRtg[] = {
    kName<&S::AsCreateRtg>,
    kLogic<&S::AsCreateRtg>,
    {"CreateBeforeActivity", K::kCreateBefore, &Field<&S::AsCreateRtg, &ROUTE::beforeAfter>},
    {"Quantity", K::kNumber, &Field<&S::AsCreateRtg, &ROUTE::quantity>},
    {"CreatedEntityName", K::kText, &Field<&S::AsCreateRtg, &ROUTE::newName>},
    kCostPerMove<&S::AsCreateRtg>,
    kMoveTime<&S::AsCreateRtg>,
    kId,
};

constexpr ItemField kDetachRtg[] = {kName<&S::AsDetachRtg>, kLogic<&S::AsDetachRtg>, kId};
constexpr ItemField kElseRtg[] = {kName<&S::AsElseRtg>, kLogic<&S::AsElseRtg>, kMoveTime<&S::AsElseRtg>,
                                  kCostPerMove<&S::AsElseRtg>, kId};
constexpr ItemField kOrderedRtg[] = {kName<&S::AsOrderedRtg>, kLogic<&S::AsOrderedRtg>, kMoveTime<&S::AsOrderedRtg>,
                                     kCostPerMove<&S::AsOrderedRtg>, kId};

constexpr ItemField kPercentRtg[] = {
    kName<&S::AsPercentRtg>,
    kLogic<&S::AsPercentRtg>,
    {"NewName", K::kText, &Field<&S::AsPercentRtg, &ROUTE::newName>},
    {"Percent", K::kNumber, &Field<&S::AsPercentRtg, &PERCENT_RTG::percentage>},
    kCostPerMove<&S::AsPercentRtg>,
    kId,
};

constexpr ItemField kGetFreeResConn[] = {
    {"Quantity", K::kNumber, &Field<&S::AsResourceConn, &RESOURCE_CONN::quantity>},
    kId,
};

// The third column is null except for the first three rows, so test it before using it as text.
constexpr ItemKind kKinds[] = {
    {"Entity", S::ST_ENTITY_NODE, "Tallyvorence.Application.Charts.Chart.Nodes.Entities.Entity", kEntity},
    {"Resource", S::ST_RESOURCE_NODE, "Tallyvorence.Application.Charts.Chart.Nodes.Resources.Resource", kResource},
    {"Activity", S::ST_ACTIVITY_NODE, "Tallyvorence.Application.Charts.Chart.Nodes.Activities.Activity", kActivity},
    {"ContinuousArrival", S::ST_CONT_ARV, nullptr, kContArv},
    {"PeriodicArrival", S::ST_PERIODIC_ARV, nullptr, kPeriodicArv},
    {"AttachRouting", S::ST_ATTACH_RTG, nullptr, kAttachRtg},
    {"ConditionalRouting", S::ST_CONDITIONAL_RTG, nullptr, kCondRtg},
    {"CreateRouting", S::ST_CREATE_RTG, nullptr, kCreateRtg},
    {"DetachRouting", S::ST_DETACH_RTG, nullptr, kDetachRtg},
    {"ElseRouting", S::ST_ELSE_RTG, nullptr, kElseRtg},
    {"OrderedRouting", S::ST_ORDERED_RTG, nullptr, kOrderedRtg},
    {"PercentageRouting", S::ST_PERCENT_RTG, nullptr, kPercentRtg},
    {"GetAndFreeResourceConnection", S::ST_GET_FREE_RES, nullptr, kGetFreeResConn},
};

}  // namespace

std::span<const ItemKind> ItemKinds() { return kKinds; }

// Null is a normal answer for a coclass that is no chart item, such as "Charts" or "Options".
const ItemKind* FindItemKind(std::string_view coclass) {
    for (const ItemKind& kind : kKinds) {
        if (coclass == kind.coclass) return &kind;
    }
    return nullptr;
}

// Methods have no row, so "Ping" gives null even for items whose interface has it.
const ItemField* FindField(const ItemKind& kind, std::string_view member) {
    for (const ItemField& field : kind.fields) {
        if (member == field.member) return &field;
    }
    return nullptr;
}

// Starts from a default FieldValue and fills either text or number, according to the kind. If the
// symbol does not fit the field, the default comes back with no sign of an error.
FieldValue ReadField(SYMBOL& symbol, const ItemField& field, std::int32_t modelUnit) {
    FieldValue value;
    if (field.kind == K::kId) {
        value.number = static_cast<std::int32_t>(symbol.GetId());
        return value;
    }
    FieldRef ref = field.bind(symbol);
    switch (field.kind) {
        case K::kText:
        case K::kNumber:
            if (ref.text) value.text = *ref.text;
            break;
        case K::kTime:
            // The time is expressed in the model's unit, so the text can differ from the one that
            // was written.
            if (ref.time) value.text = InModelUnit(*ref.time, modelUnit);
            break;
        case K::kFlag:
            if (ref.number) value.number = *ref.number;
            break;
        case K::kAttachMethod:
            if (ref.number) value.text = AttachMethodText(*ref.number);
            break;
        case K::kCreateBefore:
            // Any stored value other than 1 reads as 0, so a client sees just the two values that
            // StoreField accepts.
            if (ref.number) value.number = *ref.number == 1 ? 1 : 0;
            break;
        case K::kId:
            break;
    }
    return value;
}

namespace {

// Each case checks its slot before touching the member, and differs is set only on the way to
// kStored.
WriteResult StoreField(FieldRef ref, FieldKind kind, const FieldValue& value, bool& differs) {
    switch (kind) {
        case K::kText:
        case K::kNumber:
            if (!ref.text) return WriteResult::kRefused;
            // The comparison has to precede the assignment. It compares text, so replacing "5"
            // with "5.0" counts as a change.
            differs = *ref.text != value.text;
            *ref.text = value.text;
            return WriteResult::kStored;
        case K::kTime: {
            if (!ref.time) return WriteResult::kRefused;
            // TextToTimeUnit writes straight into the member, so the old value must be copied
            // first to tell afterwards whether value or unit changed.
            const TIME_UNIT before = *ref.time;
            if (TextToTimeUnit(value.text, *ref.time) != 0) return WriteResult::kUnreadable;
            differs = before.value != ref.time->value || before.unit != ref.time->unit;
            return WriteResult::kStored;
        }
        case K::kFlag:
            if (!ref.number) return WriteResult::kRefused;
            // The number is stored as given, not reduced to 0 or 1; going from 1 to 2 is reported
            // as a change.
            differs = *ref.number != value.number;
            *ref.number = value.number;
            return WriteResult::kStored;
        case K::kAttachMethod: {
            if (!ref.number) return WriteResult::kRefused;
            const std::int32_t before = *ref.number;
            if (!TextToAttachMethod(value.text, *ref.number)) return WriteResult::kUnreadable;
            differs = before != *ref.number;
            return WriteResult::kStored;
        }
        case K::kCreateBefore:
            // A number outside 0 and 1 is kRefused, not kUnreadable, which is kept for text that
            // could not be parsed.
            if (!ref.number || (value.number != 0 && value.number != 1)) return WriteResult::kRefused;
            differs = *ref.number != value.number;
            *ref.number = value.number;
            return WriteResult::kStored;
        case K::kId:
            break;
    }
    return WriteResult::kRefused;
}

}  // namespace

// The optional changed tells a real edit from storing an equal value. It is false after a failed
// write, and callers that do not need it pass null.
WriteResult WriteField(SYMBOL& symbol, const ItemField& field, const FieldValue& value, bool* changed) {
    bool differs = false;
    const WriteResult result = StoreField(field.bind(symbol), field.kind, value, differs);
    if (changed) *changed = result == WriteResult::kStored && differs;
    return result;
}

// The wording follows the field's kind alone, so call it only after a write has failed. Kinds
// without a list of accepted values, the id among them, get the general sentence at the end.
CString RefusalText(const ItemField& field, const FieldValue& value) {
    switch (field.kind) {
        case K::kTime: return RefusedValueText(field.member, TimeUnitTakes(), value.text);
        case K::kAttachMethod: return RefusedValueText(field.member, AttachMethodTakes(), value.text);
        case K::kCreateBefore: return RefusedValueText(field.member, "0 or 1", IntegerText(value.number));
        default: break;
    }
    return CString(field.member) + " cannot be set on this item.";
}

}  // namespace tv::automation
