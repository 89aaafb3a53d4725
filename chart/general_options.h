// GENERAL_OPTIONS: a chart's run options, graphics-library options and the definitions that
// logic may refer to (external files, attributes, variables, parameters, scenarios), with the
// logic builder bound to them.
#pragma once

#include <cstdint>

#include "chart/chart_items.h"
#include "chart/glib_info.h"
#include "chart/logic_builder.h"
#include "foundation/lblist.h"
#include "foundation/plist.h"
#include "foundation/time_values.h"
#include "platform/cstring.h"

class CHART;
class NAME_TABLE;
class VISITOR;

class GLIB_OPTIONS {
public:
    static constexpr std::int32_t kFirstId = 20;

    GLIB_OPTIONS() = default;
    GLIB_OPTIONS(const GLIB_OPTIONS&) = default;
    GLIB_OPTIONS& operator=(const GLIB_OPTIONS&) = default;
    virtual ~GLIB_OPTIONS() = default;

    // Deletes the graphics and sets the counter back.
    void Reset();
    virtual int Accept(VISITOR& visitor);

    std::int32_t useCustom = 1;
    CString fileName;
    std::int32_t nextId = kFirstId;
    PLIST<GLIB_INFO> graphics;
};

class GENERAL_OPTIONS {
public:
    // Model time units (timeUnit).
    enum ModelUnit : std::int32_t { MODEL_SECONDS = 0, MODEL_MINUTES = 1, MODEL_HOURS = 2, MODEL_DAYS = 3 };

    GENERAL_OPTIONS();
    // A copy gets a builder of its own, bound to the copy.
    GENERAL_OPTIONS(const GENERAL_OPTIONS& other);
    GENERAL_OPTIONS& operator=(const GENERAL_OPTIONS& other);
    virtual ~GENERAL_OPTIONS() = default;

    // Appends the built-ins a stored chart lacks: Name, Cost, VATime below three built-ins,
    // ID and CycleStart below five.
    void AddBuiltInAttributes();
    // Enters the names of every variable, then every attribute, into the chart's name table.
    void RegisterNames(CHART& chart) const;
    void RegisterNames(NAME_TABLE& names) const;
    // "hrs", "days" or "min".
    const char* GetScoreboardUnitName() const;
    // The model time unit, minutes when the stored value is out of range.
    std::int32_t GetModelUnit() const;
    void SetModified() { modified = 1; }
    virtual int Accept(VISITOR& visitor);

    CString text;
    RUN_TIME runLength{"40", RUN_TIME::HR};
    RUN_TIME warmupLength{"", RUN_TIME::HR};
    // 0 minutes, 1 hours, 2 days.
    std::int32_t scoreboardUnit = 0;
    std::int32_t timeUnit = MODEL_MINUTES;
    std::int32_t replications = 1;
    std::int32_t disableSubprocesses = 0;
    std::int32_t showAnimation = 1;
    std::int32_t showScoreboard = 1;
    std::int32_t flag = 1;
    GLIB_OPTIONS glib;
    std::int32_t modified = 0;
    LBLIST<EXT_FILE> extFiles;
    LBLIST<ATTRIBUTE_ITEM> attributes;
    LBLIST<VARIABLE_ITEM> variables;
    LBLIST<PARAM_ITEM> params;
    LBLIST<SCEN_ITEM> scenarios;
    LOGIC_BUILDER builder;

private:
    void CopyValuesFrom(const GENERAL_OPTIONS& other);
};
