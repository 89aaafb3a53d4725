/*
 * Maps option names to fields of GENERAL_OPTIONS and carries values across as text or number.
 * FindOptionField picks a table row, and ReadOption, WriteOption and RefusalText switch on its
 * kind to choose the conversion. The kind must match the accessor the row fills, since the other
 * one is null and is called without a check. The Add functions work apart from the table, on the
 * attribute and variable lists.
 */
#include "automation/options_fields.h"

#include <memory>

#include "automation/value_conversions.h"

namespace tv::automation {
namespace {

using K = OptionKind;
using G = GENERAL_OPTIONS;

// With the member pointer as a template argument each instance is a plain function, so its address
// fits the constexpr table.
template <auto Member>
RUN_TIME* RunTimeOf(G& options) {
    return &(options.*Member);
}
template <auto Member>
std::int32_t* NumberOf(G& options) {
    return &(options.*Member);
}

constexpr OptionField kFields[] = {
    {"RunLength", K::kRunTime, &RunTimeOf<&G::runLength>, nullptr},
    {"WarmupLength", K::kRunTime, &RunTimeOf<&G::warmupLength>, nullptr},
    {"Replications", K::kFlag, nullptr, &NumberOf<&G::replications>},
    {"ReportTimeUnits", K::kReportUnit, nullptr, &NumberOf<&G::timeUnit>},
    {"ShowAnimation", K::kFlag, nullptr, &NumberOf<&G::showAnimation>},
    {"ShowScoreboard", K::kFlag, nullptr, &NumberOf<&G::showScoreboard>},
    {"ScoreboardTimeUnits", K::kScoreboardUnit, nullptr, &NumberOf<&G::scoreboardUnit>},
    {"DisableSubprocesses", K::kFlag, nullptr, &NumberOf<&G::disableSubprocesses>},
};

// Any kind but kReportUnit gets the scoreboard names, so ask only for the two unit kinds.
std::span<const char* const> NamesOf(OptionKind kind) {
    if (kind == K::kReportUnit) return kReportUnitNames;
    return kScoreboardUnitNames;
}

}  // namespace

std::span<const OptionField> OptionFields() { return kFields; }

// The match is exact, case included: "runlength" finds no row and gives null.
const OptionField* FindOptionField(std::string_view member) {
    for (const OptionField& field : kFields) {
        if (member == field.member) return &field;
    }
    return nullptr;
}

OptionValue ReadOption(GENERAL_OPTIONS& options, const OptionField& field) {
    OptionValue value;
    switch (field.kind) {
        case K::kRunTime: value.text = field.runTime(options)->ToString(); break;
        case K::kFlag: value.number = *field.number(options); break;
        case K::kReportUnit:
        case K::kScoreboardUnit: value.text = UnitName(NamesOf(field.kind), *field.number(options)); break;
    }
    return value;
}

bool WriteOption(GENERAL_OPTIONS& options, const OptionField& field, const OptionValue& value) {
    bool differs = false;
    switch (field.kind) {
        case K::kRunTime: {
            RUN_TIME& run = *field.runTime(options);
            // Copied first, because run refers to the option itself and the parse writes into it.
            const RUN_TIME before = run;
            if (TextToRunTime(value.text, run) != 0) return false;
            // A new unit counts as a change even when the number stays the same.
            differs = before.value != run.value || before.unit != run.unit;
            break;
        }
        case K::kFlag:
            differs = *field.number(options) != value.number;
            *field.number(options) = value.number;
            break;
        case K::kReportUnit:
        case K::kScoreboardUnit: {
            std::int32_t code = FindUnitName(NamesOf(field.kind), value.text);
            // Leaves before the store, so an unknown name changes neither the option nor its
            // modified mark.
            if (code < 0) return false;
            differs = *field.number(options) != code;
            *field.number(options) = code;
            break;
        }
    }
    // Writing the value already held succeeds without marking the options modified.
    if (differs) options.SetModified();
    return true;
}

CString RefusalText(const OptionField& field, const OptionValue& value) {
    switch (field.kind) {
        case K::kRunTime: return RefusedValueText(field.member, RunTimeTakes(), value.text);
        case K::kReportUnit:
        case K::kScoreboardUnit: return RefusedValueText(field.member, NamesTakes(NamesOf(field.kind)), value.text);
        case K::kFlag: break;
    }
    return CString(field.member) + " takes any number.";
}

void AddAttribute(GENERAL_OPTIONS& options, const CString& name, std::int32_t type) {
    auto item = std::make_unique<ATTRIBUTE_ITEM>(name, type, 1);
    // item still owns the object during Add: a negative result lets it delete the object, any
    // other hands it to the list through release.
    if (options.attributes.Add(item.get()) < 0) return;
    item.release();
    options.SetModified();
}

void AddVariable(GENERAL_OPTIONS& options, const CString& name, std::int32_t type, const CString& initialValue) {
    auto item = std::make_unique<VARIABLE_ITEM>();
    item->name = name;
    item->type = type;
    item->userDefined = 1;
    item->value = initialValue;
    if (options.variables.Add(item.get()) < 0) return;
    item.release();
    options.SetModified();
}

}  // namespace tv::automation
