// The exchange records of a chart's own items, which have no sections (one flag, always set):
// the run options (General_Options), the external files (External_Files), the scenarios
// (Scenarios) and their parameter values (ScenariosParameters).
#pragma once

#include <cstdint>

#include "exchange/sinfo.h"
#include "foundation/olist.h"
#include "platform/cstring.h"

class EXT_FILE;
class ExportFilter;
class GENERAL_OPTIONS;
class SCEN_ITEM;
class SCEN_VALUE;

class SOptionsInfo : public SInfo {
public:
    SOptionsInfo(GENERAL_OPTIONS* chartOptions, const ExportFilter* filter);
    SOptionsInfo(const CString& runLen, const CString& runLenUnit, const CString& warmupLen,
                 const CString& warmupLenUnit, std::int32_t replications, const CString& reportTimeUnit,
                 std::int32_t showAnimation, std::int32_t showScoreboard, const CString& scoreboardTimeUnit,
                 std::int32_t disableSubprocesses);

    int HasData() const override { return flag; }
    void UpdateSymbol() override;
    // The storage offers only the file's first row.
    bool Matches(const SOptionsInfo&) const { return true; }
    void CopyValues(const SOptionsInfo& loaded);

    std::int32_t flag = 1;
    GENERAL_OPTIONS* options = nullptr;
    CString runLen, runLenUnit, warmupLen, warmupLenUnit;
    std::int32_t replications = 0;
    CString reportTimeUnit;
    std::int32_t showAnimation = 0;
    std::int32_t showScoreboard = 0;
    CString scoreboardTimeUnit;
    std::int32_t disableSubprocesses = 0;
};

class SExternalFilesInfo : public SInfo {
public:
    SExternalFilesInfo(EXT_FILE* entry, const ExportFilter* filter);
    SExternalFilesInfo(const CString& fileType, const CString& fileName, std::int32_t interrupt);

    int HasData() const override { return flag; }
    void UpdateSymbol() override;
    bool Matches(const SExternalFilesInfo& loaded) const { return fileType == loaded.fileType; }
    void CopyValues(const SExternalFilesInfo& loaded);

    std::int32_t flag = 1;
    EXT_FILE* file = nullptr;
    CString fileType, fileName;
    std::int32_t interrupt = 0;
};

class SScenParamInfo;

class SScenariosInfo : public SInfo {
public:
    SScenariosInfo(SCEN_ITEM* chartScenario, const ExportFilter* filter);
    SScenariosInfo(const CString& name, std::int32_t disabled);

    int HasData() const override { return flag; }
    void UpdateSymbol() override;
    bool Matches(const SScenariosInfo& loaded) const { return name == loaded.name; }
    void CopyValues(const SScenariosInfo& loaded);
    // True when the parameter row belongs to this scenario.
    bool MatchesParam(const SScenParamInfo& loaded) const;
    // The row's value and default go to the scenario's value of the row's parameter name (the
    // first, should two share it), else to value j when that has no name yet (j counts the
    // scenario's rows from 0), which then takes the row's name; a name neither finds is noted in
    // unmatchedParams. A row without a name goes to value j; one beyond the scenario's values is
    // skipped, the first such noted in unmatchedParams.
    void SetParamValue(const SScenParamInfo& loaded, std::uint32_t j);

    std::int32_t flag = 1;
    SCEN_ITEM* scenario = nullptr;
    CString name;
    std::int32_t disabled = 0;
    // One text per parameter row left out because the scenario has no value of its name, for the
    // import's report.
    OLIST<CString> unmatchedParams;
};

class SScenParamInfo : public SInfo {
public:
    SScenParamInfo(const CString& scenarioName, SCEN_VALUE* scenarioValue, const ExportFilter* filter);
    SScenParamInfo(const CString& scenarioName, const CString& paramName, const CString& paramValue,
                   const CString& defaultValue);

    int HasData() const override { return flag; }
    void UpdateSymbol() override;
    bool Matches(const SScenParamInfo& loaded) const {
        return scenarioName == loaded.scenarioName && paramName == loaded.paramName;
    }
    void CopyValues(const SScenParamInfo& loaded);

    std::int32_t flag = 1;
    SCEN_VALUE* value = nullptr;
    CString scenarioName, paramName, paramValue, defaultValue;
};
