/*
 * Moves values between chart objects and flat records, with some codes carried as words. A record
 * built from a chart object keeps a pointer to it and takes its values at once; one built from
 * texts has no object and only supplies values. CopyValues brings a loaded record's values into a
 * record that has an object, and UpdateSymbol then writes them to that object, so the copy has to
 * come first. Scenario parameters can also go straight to the chart through SetParamValue, without
 * passing through the scenario record's own fields.
 */
#include "exchange/chart_item_infos.h"

#include "chart/chart_items.h"
#include "chart/general_options.h"

using tv::exchange::kRunUnitWords;
using tv::exchange::kReportUnitWords;
using tv::exchange::CodeOf;
using tv::exchange::EnumWord;
using tv::exchange::Require;
using tv::exchange::WordOf;

namespace {

// Used in both directions: the constructor turns a kind into its word and UpdateSymbol a word into
// its kind. Changing a word therefore affects the reading of files already written.
constexpr EnumWord kFileKindWords[] = {
    {"Arrival", EF_ARRIVAL_FILE}, {"DefActShift", EF_ACTIVITY_SHIFT_FILE}, {"DefResShift", EF_RESOURCE_SHIFT_FILE}};

}  // namespace

// Reads through chartOptions at once, so it must not be null. The unnamed filter is not consulted.
SOptionsInfo::SOptionsInfo(GENERAL_OPTIONS* chartOptions, const ExportFilter*) : options(chartOptions) {
    runLen = options->runLength.value;
    runLenUnit = WordOf(options->runLength.unit, kRunUnitWords);
    warmupLen = options->warmupLength.value;
    warmupLenUnit = WordOf(options->warmupLength.unit, kRunUnitWords);
    replications = options->replications;
    // The report unit has a word table of its own, while the other three units share
    // kRunUnitWords. UpdateSymbol has to use the same table for each field as is used here.
    reportTimeUnit = WordOf(options->timeUnit, kReportUnitWords);
    showAnimation = options->showAnimation;
    showScoreboard = options->showScoreboard;
    scoreboardTimeUnit = WordOf(options->scoreboardUnit, kRunUnitWords);
    disableSubprocesses = options->disableSubprocesses;
}

SOptionsInfo::SOptionsInfo(const CString& runLenText, const CString& runLenUnitText, const CString& warmupLenText,
                           const CString& warmupLenUnitText, std::int32_t replicationCount,
                           const CString& reportTimeUnitText, std::int32_t animation, std::int32_t scoreboard,
                           const CString& scoreboardTimeUnitText, std::int32_t disable)
    : runLen(runLenText),
      runLenUnit(runLenUnitText),
      warmupLen(warmupLenText),
      warmupLenUnit(warmupLenUnitText),
      replications(replicationCount),
      reportTimeUnit(reportTimeUnitText),
      showAnimation(animation),
      showScoreboard(scoreboard),
      scoreboardTimeUnit(scoreboardTimeUnitText),
      disableSubprocesses(disable) {}

void SOptionsInfo::UpdateSymbol() {
    // A record built from texts has no options, so the check stands before the first write.
    Require(options, "SOptionsInfo::UpdateSymbolNo() No Options to update!");
    options->runLength.value = runLen;
    options->runLength.unit = CodeOf(runLenUnit, kRunUnitWords, 0);
    options->warmupLength.value = warmupLen;
    options->warmupLength.unit = CodeOf(warmupLenUnit, kRunUnitWords, 0);
    options->replications = replications;
    options->timeUnit = CodeOf(reportTimeUnit, kReportUnitWords, 1);
    options->showAnimation = showAnimation;
    options->showScoreboard = showScoreboard;
    options->scoreboardUnit = CodeOf(scoreboardTimeUnit, kRunUnitWords, 0);
    options->disableSubprocesses = disableSubprocesses;
}

// The options pointer and the flag are left alone, so this record goes on pointing at its chart
// object.
void SOptionsInfo::CopyValues(const SOptionsInfo& loaded) {
    runLen = loaded.runLen;
    runLenUnit = loaded.runLenUnit;
    warmupLen = loaded.warmupLen;
    warmupLenUnit = loaded.warmupLenUnit;
    replications = loaded.replications;
    reportTimeUnit = loaded.reportTimeUnit;
    showAnimation = loaded.showAnimation;
    showScoreboard = loaded.showScoreboard;
    scoreboardTimeUnit = loaded.scoreboardTimeUnit;
    disableSubprocesses = loaded.disableSubprocesses;
}

SExternalFilesInfo::SExternalFilesInfo(EXT_FILE* entry, const ExportFilter*)
    : file(entry),
      fileType(WordOf(entry->kind, kFileKindWords)),
      fileName(entry->fileName),
      interrupt(entry->interrupt) {}

SExternalFilesInfo::SExternalFilesInfo(const CString& fileTypeText, const CString& fileNameText,
                                       std::int32_t interruptFlag)
    : fileType(fileTypeText), fileName(fileNameText), interrupt(interruptFlag) {}

void SExternalFilesInfo::UpdateSymbol() {
    Require(file, "SExternalFilesInfo::UpdateSymbolNo() No External files to update!");
    file->kind = CodeOf(fileType, kFileKindWords, file->kind);
    file->fileName = fileName;
    file->interrupt = interrupt;
}

void SExternalFilesInfo::CopyValues(const SExternalFilesInfo& loaded) {
    fileType = loaded.fileType;
    fileName = loaded.fileName;
    interrupt = loaded.interrupt;
}

SScenariosInfo::SScenariosInfo(SCEN_ITEM* chartScenario, const ExportFilter*)
    : scenario(chartScenario), name(chartScenario->name), disabled(chartScenario->disabled) {}

SScenariosInfo::SScenariosInfo(const CString& nameText, std::int32_t disabledFlag)
    : name(nameText), disabled(disabledFlag) {}

void SScenariosInfo::UpdateSymbol() {
    Require(scenario, "SScenariosInfo::UpdateSymbolNo() No Scenarios to update!");
    scenario->name = name;
    scenario->disabled = disabled;
}

void SScenariosInfo::CopyValues(const SScenariosInfo& loaded) {
    name = loaded.name;
    disabled = loaded.disabled;
}

// Compares with the record's name, not the chart scenario's, so a CopyValues that changes the name
// changes which rows match.
bool SScenariosInfo::MatchesParam(const SScenParamInfo& loaded) const { return loaded.scenarioName == name; }

// Writes straight to the chart's values, so the row needs no UpdateSymbol afterwards.
void SScenariosInfo::SetParamValue(const SScenParamInfo& loaded, std::uint32_t j) {
    SCEN_ITEM* target = Require(scenario, "SScenariosInfo::UpdateSymbolNo() No Scenarios to update!");
    SCEN_VALUE* value = nullptr;
    if (loaded.paramName.IsEmpty()) {
        // Nothing else to go by; the value keeps the name the chart gave it.
        if (j >= target->values.GetCount()) {
            // With 2 values, unnamed rows 0 and 1 are taken, row 2 adds the note, and rows from 3
            // on are skipped without another. As j equals the count here, it serves for both
            // numbers in the text.
            if (j == target->values.GetCount()) {
                CString note;
                note.Format("Scenario \"%s\": ScenariosParameters holds more unnamed rows than its %u values; the rows "
                            "after value %u were skipped.",
                            target->name.c_str(), j, j);
                unmatchedParams.Add(note);
            }
            return;
        }
        value = target->values.GetAt(j);
    } else {
        // By name: the chart may have gained or lost parameters since the file was written.
        for (std::uint32_t i = 0; i < target->values.GetCount() && !value; ++i) {
            if (target->values.GetAt(i)->paramName == loaded.paramName) value = target->values.GetAt(i);
        }
        // A value the chart has not named yet (a copied scenario's) takes the row of its place.
        if (!value && j < target->values.GetCount() && target->values.GetAt(j)->paramName.IsEmpty()) {
            // Reached only when no value has the row's name. With values "" and "Speed", row 0
            // named "Speed" goes to value 1, while row 0 named "Cost" takes value 0 and names it,
            // so a later "Cost" row finds it by name.
            value = target->values.GetAt(j);
            value->paramName = loaded.paramName;
        }
        // Unlike the unnamed rows, each named row that finds no place gets a note of its own.
        if (!value) {
            CString note;
            note.Format("Scenario \"%s\": the chart has no parameter \"%s\"; its value \"%s\" was not read.",
                        target->name.c_str(), loaded.paramName.c_str(), loaded.paramValue.c_str());
            unmatchedParams.Add(note);
            return;
        }
    }
    // Both branches return when they find no value, so the pointer is set here.
    value->value = loaded.paramValue;
    value->defaultValue = loaded.defaultValue;
}

// The caller passes the scenario's name, which together with the parameter's name forms the pair
// that Matches compares.
SScenParamInfo::SScenParamInfo(const CString& scenario, SCEN_VALUE* scenarioValue, const ExportFilter*)
    : value(scenarioValue),
      scenarioName(scenario),
      paramName(scenarioValue->paramName),
      paramValue(scenarioValue->value),
      defaultValue(scenarioValue->defaultValue) {}

SScenParamInfo::SScenParamInfo(const CString& scenario, const CString& param, const CString& paramValueText,
                               const CString& defaultText)
    : scenarioName(scenario), paramName(param), paramValue(paramValueText), defaultValue(defaultText) {}

void SScenParamInfo::UpdateSymbol() {
    // The parameter's name is written along with its values; the scenario's name is not, as it
    // only ties the row to its scenario.
    Require(value, "SScenParamInfo::UpdateSymbolNo() No Scenario Params to update!");
    value->paramName = paramName;
    value->value = paramValue;
    value->defaultValue = defaultValue;
}

void SScenParamInfo::CopyValues(const SScenParamInfo& loaded) {
    scenarioName = loaded.scenarioName;
    paramName = loaded.paramName;
    paramValue = loaded.paramValue;
    defaultValue = loaded.defaultValue;
}
