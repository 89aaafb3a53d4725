/*
 * Keeps a chart's options and definition lists together with the logic builder that reads those
 * lists. Construction binds the builder through Init, and copying fills the lists first and then
 * rebuilds the builder's entries from them. Plain values go through CopyValuesFrom, while the
 * constructor and the assignment copy the lists themselves.
 */
#include "chart/general_options.h"

#include "chart/chart.h"
#include "chart/visitor.h"

void GLIB_OPTIONS::Reset() {
    graphics.DeleteAll();
    nextId = kFirstId;
}

int GLIB_OPTIONS::Accept(VISITOR& visitor) { return visitor.VisitGlibOptions(this); }

int GLIB_INFO::Accept(VISITOR& visitor) { return visitor.VisitGlibInfo(this); }

GENERAL_OPTIONS::GENERAL_OPTIONS() {
    builder.Init(this);
    extFiles.Add(new EXT_FILE(EF_ACTIVITY_SHIFT_FILE));
    extFiles.Add(new EXT_FILE(EF_RESOURCE_SHIFT_FILE));
    extFiles.current = 0;
    AddBuiltInAttributes();
}

GENERAL_OPTIONS::GENERAL_OPTIONS(const GENERAL_OPTIONS& other)
    : extFiles(other.extFiles),
      attributes(other.attributes),
      variables(other.variables),
      params(other.params),
      scenarios(other.scenarios) {
    CopyValuesFrom(other);
    // Init comes last because it reads the attributes, variables and params of this object, which
    // must already hold the copies.
    builder.Init(this);
}

GENERAL_OPTIONS& GENERAL_OPTIONS::operator=(const GENERAL_OPTIONS& other) {
    if (this == &other) return *this;
    extFiles = other.extFiles;
    attributes = other.attributes;
    variables = other.variables;
    params = other.params;
    scenarios = other.scenarios;
    CopyValuesFrom(other);
    // The builder is already bound to this object, so a refresh is enough to replace the entries
    // taken from the old lists.
    builder.Refresh();
    return *this;
}

// Leaves out the five lists and the builder, which both callers handle themselves. A new plain
// field must be added here, or copies silently keep its default or old value.
void GENERAL_OPTIONS::CopyValuesFrom(const GENERAL_OPTIONS& other) {
    text = other.text;
    runLength = other.runLength;
    warmupLength = other.warmupLength;
    scoreboardUnit = other.scoreboardUnit;
    timeUnit = other.timeUnit;
    replications = other.replications;
    disableSubprocesses = other.disableSubprocesses;
    showAnimation = other.showAnimation;
    showScoreboard = other.showScoreboard;
    flag = other.flag;
    glib = other.glib;
    modified = other.modified;
}

void GENERAL_OPTIONS::AddBuiltInAttributes() {
    // The count is taken once, before anything is added, so a list with no built-ins passes both
    // tests and gets all five, one with three gets just ID and CycleStart, and one with five stays
    // as it is.
    std::uint32_t builtIns = 0;
    for (std::uint32_t i = 0; i < attributes.GetCount(); ++i) {
        if (attributes.GetAt(i)->userDefined == 0) ++builtIns;
    }
    if (builtIns < 3) {
        attributes.Add(new ATTRIBUTE_ITEM("Name", 0, 0));
        attributes.Add(new ATTRIBUTE_ITEM("Cost", 1, 0));
        attributes.Add(new ATTRIBUTE_ITEM("VATime", 0, 0));
    }
    if (builtIns < 5) {
        attributes.Add(new ATTRIBUTE_ITEM("ID", 0, 0));
        attributes.Add(new ATTRIBUTE_ITEM("CycleStart", 1, 0));
    }
}

void GENERAL_OPTIONS::RegisterNames(CHART& chart) const { RegisterNames(chart.names); }

void GENERAL_OPTIONS::RegisterNames(NAME_TABLE& names) const {
    // The table refuses an empty name without taking the entry, so none is made for one.
    auto enter = [&names](const CString& itemName) {
        if (!itemName.IsEmpty()) names.Add(new NAME_ENTRY(itemName));
    };
    for (std::uint32_t i = 0; i < variables.GetCount(); ++i) enter(variables.GetAt(i)->name);
    for (std::uint32_t i = 0; i < attributes.GetCount(); ++i) enter(attributes.GetAt(i)->name);
}

const char* GENERAL_OPTIONS::GetScoreboardUnitName() const {
    switch (scoreboardUnit) {
    case 1: return "hrs";
    case 2: return "days";
    default: return "min";
    }
}

std::int32_t GENERAL_OPTIONS::GetModelUnit() const {
    // A stored 3 stays days, while 4 or -1 gives minutes.
    return (timeUnit >= MODEL_SECONDS && timeUnit <= MODEL_DAYS) ? timeUnit : MODEL_MINUTES;
}

int GENERAL_OPTIONS::Accept(VISITOR& visitor) { return visitor.VisitGeneralOptions(this); }
