/*
 * Turns fixed tables of weighted steps into bar movements and status texts. BuildProgressPlan
 * picks the sections for a mode and normalises them, which scales the weights and sets the bar's
 * upper bound. ProgressRun::Step then asks the plan for the current step, reports the texts that
 * changed and advances that step by one sub-step. All sections share one step index, so their
 * order in the plan decides whose step is used. The steps themselves remember how far they have
 * come.
 */
#include "host/progress_plan.h"

#include <cstddef>
#include <initializer_list>

// The extra sub-step keeps the divisor at 1 or more, so a count of 0 or below still leaves a step
// that moves once by its whole weight. Once the step has advanced, its split is fixed and later
// counts are ignored.
void TProgTask::SetSubSteps(std::optional<std::int32_t> count) {
    if (done != 0 || !count) return;
    // A count so large that count + 1 overflows is as many sub-steps as there can be.
    subSteps = *count < 0 ? 1 : (*count == INT32_MAX ? INT32_MAX : *count + 1);
    // Integer division drops the remainder: a weight of 7000 over 6 sub-steps moves 1166 each
    // time, 6996 in all. With more sub-steps than weight units, each one moves the bar by 0.
    increment = weight / subSteps;
}

std::int32_t TProgTask::Advance() {
    if (!HasMore()) return 0;
    ++done;
    return increment;
}

// Scales the weights in place, so a second call would multiply them again; the plan's normalized
// flag prevents that. The sum of the steps replaces the total given to the constructor: the data
// save section is built with 100, but its rows add up to 101 and give 10100.
void TProgStatus::Normalize() {
    if (kind == 0 || steps.empty()) return;
    stepCount = static_cast<std::int32_t>(steps.size());
    total = 0;
    for (TProgTask& step : steps) {
        // Until SetSubSteps gives a real count, a counted step is split into 100: weight 70
        // becomes 7000 and moves 70 at a time. A plain step moves its whole scaled weight at once.
        step.subSteps = step.kind == TProgTask::kCounted ? 100 : 1;
        step.weight *= 100;
        step.increment = step.weight / step.subSteps;
        total += step.weight;
    }
}

void TProgPlan::Normalize() {
    // An empty plan returns here with normalized still false, so First finds no step in it.
    if (sections.empty() || normalized) return;
    total = 0;
    totalStepCount = 0;
    for (TProgStatus& section : sections) {
        section.Normalize();
        total += section.total;
        totalStepCount += section.stepCount;
    }
    normalized = true;
}

TProgTask* TProgPlan::First(std::optional<std::int32_t> count) {
    if (!normalized) return nullptr;
    // Only the index is rewound; the steps keep their done counts.
    currentStep = 0;
    return Next(count);
}

// Goes through all sections at the shared index, and each later section with a step there
// overwrites the result of the earlier ones. A step is returned until its sub-steps are used up,
// and only then does the index move on. The caller must call Advance on the returned step, or the
// same one comes back each time.
TProgTask* TProgPlan::Next(std::optional<std::int32_t> count) {
    TProgTask* result = nullptr;
    for (TProgStatus& section : sections) {
        const auto steps = static_cast<std::int32_t>(section.steps.size());
        // A shorter section drops out here once the index has passed its last step.
        if (section.stepCount <= currentStep || steps <= currentStep) continue;
        currentSectionName = section.name;
        TProgTask* step = &section.steps[static_cast<std::size_t>(currentStep)];
        if (step->HasMore()) {
            result = step;
            continue;
        }
        // The index moves for every section at once, so the sections after this one in the loop
        // already look at the new step.
        ++currentStep;
        // This section has run out of steps: no step this time, the bar moves by its step size.
        if (currentStep >= steps) return nullptr;
        step = &section.steps[static_cast<std::size_t>(currentStep)];
        // The count is applied only on the call that enters a counted step, so the caller has to
        // pass the number of items with that call.
        if (step->kind == TProgTask::kCounted && count) step->SetSubSteps(count);
        result = step;
    }
    return result;
}

namespace {

struct StepRow {
    TProgTask::Kind kind;
    const char* name;
    std::int32_t weight;
};

// A P row uses up its weight in one Step call; a C row spreads it over its sub-steps.
constexpr TProgTask::Kind P = TProgTask::kPlain;
constexpr TProgTask::Kind C = TProgTask::kCounted;

TProgStatus Section(std::int32_t kind, const char* name, std::int32_t weight, std::initializer_list<StepRow> rows) {
    TProgStatus section(kind, name, weight);
    for (const StepRow& row : rows) section.steps.emplace_back(row.kind, row.name, row.weight);
    return section;
}

TProgStatus HostSaveSection() { return Section(1, "Saving ABC...", 20, {{P, "Saving Flowchart...", 20}}); }

TProgStatus DataSaveSection() {
    return Section(2, "Saving QVD...", 100,
                   {{P, "Saving Chart data...", 10},
                    {C, "Saving All Object data...", 70},
                    {P, "Saving Options data...", 20},
                    {P, "Saving Options data...", 1}});
}

TProgStatus TranslateSection() {
    return Section(3, "Saving / Translating...", 100,
                   {{P, "Simulate Chart...", 5},
                    {P, "Set Graphic Positions...", 5},
                    {P, "Mapping Graphic Size...", 5},
                    {C, "Get Extents of chart...", 10},
                    {P, "Saving Chart data...", 5},
                    {C, "Saving All Object data...", 10},
                    {P, "Saving Options data...", 5},
                    {P, "Translate Chart...", 5},
                    {P, "New Model File...", 5},
                    {P, "Translate Graphics...", 5},
                    {P, "Create Chart Graphics...", 5},
                    {P, "Get Chart Meta File...", 15},
                    {C, "Parse Chart Meta File...", 15},
                    {P, "Root Translate...", 5},
                    {P, "Init Common Translation...", 5},
                    {P, "Translate Chart...", 5},
                    {P, "Get Translate Subcharts...", 5},
                    {P, "Translate General Options...", 5},
                    {P, "Init General Translation...", 5},
                    {P, "Translation Init...", 5},
                    {P, "First Init Pass...", 10},
                    {P, "Map Connections...", 10},
                    {P, "Create Standard Elements (1)...", 10},
                    {P, "Translate Nodes: Entity...", 10},
                    {P, "Translate Nodes: Resource...", 10},
                    {P, "Translate Nodes: Place...", 10},
                    {P, "Translate Conections...", 10},
                    {P, "Create Standard Elements (2)...", 10},
                    {P, "Translate User Elements...", 10},
                    {P, "Write Model file...", 10},
                    {P, "Load Simulation Module", 1}});
}

TProgStatus OpenSection() {
    return Section(4, "Opening...", 100,
                   {{P, "Load Chart Data...", 5},
                    {C, "Load All Objects...", 35},
                    {P, "Verify Chart Data: Shapes...", 15},
                    {P, "Verify Chart Data: Lines...", 15},
                    {P, "Verify Chart Data: Symbols...", 15},
                    {P, "Verify Chart Data: Connections...", 15}});
}

TProgStatus SaveSection() {
    return Section(5, "Saving...", 100,
                   {{P, "Verify Chart Data: Shapes...", 15},
                    {P, "Verify Chart Data: Lines...", 15},
                    {P, "Verify Chart Data: Symbols...", 15},
                    {P, "Verify Chart Data: Connections...", 15},
                    {P, "Set Graphic Positions...", 5},
                    {P, "Mapping Graphic Size...", 5},
                    {C, "Get Extents of chart...", 10},
                    {P, "Save Chart Data...", 5},
                    {C, "Save All Objects...", 35},
                    {P, "Save Chart Meta File...", 15}});
}

}  // namespace

// Sections must be added before Normalize, which runs once and fixes the total. A mode without a
// case leaves the plan empty, and each Step of such a run answers stepIt.
TProgPlan BuildProgressPlan(ProgressMode mode) {
    TProgPlan plan(mode);
    switch (mode) {
        case PM_HOST_AND_DATA_SAVE:
            plan.AddSection(HostSaveSection());
            plan.AddSection(DataSaveSection());
            break;
        case PM_DATA_SAVE:
            plan.AddSection(DataSaveSection());
            break;
        case PM_SAVE_CHART:
            plan.AddSection(HostSaveSection());
            plan.AddSection(DataSaveSection());
            // Added last, so this section supplies the texts and increments at every index it has.
            plan.AddSection(TranslateSection());
            break;
        case PM_DATA_SAVE_SIMULATE:
            plan.AddSection(DataSaveSection());
            plan.AddSection(TranslateSection());
            break;
        case PM_SIMULATE:
            plan.AddSection(TranslateSection());
            break;
        case PM_OPEN:
            plan.AddSection(OpenSection());
            break;
        case PM_SAVED:
            plan.AddSection(SaveSection());
            break;
    }
    plan.Normalize();
    return plan;
}

// Each call uses up one sub-step, so the number and order of calls must match the work the plan
// describes.
ProgressUpdate ProgressRun::Step(std::optional<std::int32_t> count) {
    TProgTask* step = nullptr;
    if (firstStep) {
        firstStep = false;
        step = plan.First(count);
    } else {
        step = plan.Next(count);
    }
    ProgressUpdate update;
    // Without a step the texts stay as last shown, and delta stays 0 because the bar moves by its
    // own step size.
    if (step == nullptr) {
        update.stepIt = true;
        return update;
    }
    if (plan.currentSectionName != actionShown) {
        actionShown = plan.currentSectionName;
        update.action = actionShown;
    }
    if (step->name != statusShown) {
        statusShown = step->name;
        update.status = statusShown;
    }
    // Advance comes after the texts, so the status names the step whose movement this update
    // carries.
    update.delta = step->Advance();
    return update;
}
