// The progress plan: which sections and weighted steps a kind of work walks through, and how one
// call of Step at a fixed point of that work turns into the texts shown and the bar's movement.
// The dialog window only shows what ProgressRun decides.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/cstring.h"

enum ProgressMode : std::int32_t {
    PM_HOST_AND_DATA_SAVE = 0,
    PM_DATA_SAVE = 1,
    PM_SAVE_CHART = 2,         // SaveChart: host save, data save, translate
    PM_DATA_SAVE_SIMULATE = 3, // Save & Simulate when only the chart data needs saving
    PM_SIMULATE = 4,           // simulate, run scenarios
    PM_OPEN = 5,               // a chart opened in the host
    PM_SAVED = 6,              // a chart saved by the host
};

// One step of a section.
class TProgTask {
public:
    enum Kind : std::int32_t { kPlain = 0, kCounted = 1 };

    TProgTask(Kind taskKind, const char* taskName, std::int32_t taskWeight)
        : kind(taskKind), name(taskName), weight(taskWeight) {}

    // Sub-steps follow a number of items: count + 1 of them, while the step has not advanced.
    void SetSubSteps(std::optional<std::int32_t> count);
    bool HasMore() const { return done < subSteps; }
    // The bar units of the next sub-step; 0 when the step is done.
    std::int32_t Advance();

    Kind kind;
    CString name;  // the Status text
    std::int32_t weight;
    std::int32_t increment = 0;
    std::int32_t subSteps = 0;
    std::int32_t done = 0;
};

// One section of a plan.
class TProgStatus {
public:
    // Kind 0 is never normalised or walked; the plans use kinds 1 to 5.
    TProgStatus(std::int32_t sectionKind, const char* sectionName, std::int32_t sectionWeight)
        : kind(sectionKind), name(sectionName), total(sectionWeight) {}

    void Normalize();

    std::int32_t kind;
    CString name;  // the Action text
    std::vector<TProgTask> steps;
    std::int32_t total;
    std::int32_t stepCount = 0;
};

class TProgPlan {
public:
    explicit TProgPlan(ProgressMode planMode) : mode(planMode) {}

    void AddSection(TProgStatus section) { sections.push_back(std::move(section)); }
    void Normalize();
    // The first step (null when the plan is not normalised), then each next one; null when the
    // plan has run out. The step index is shared by all sections: the texts and increments come
    // from the last section that still has a step at it.
    TProgTask* First(std::optional<std::int32_t> count);
    TProgTask* Next(std::optional<std::int32_t> count);

    ProgressMode mode;
    std::vector<TProgStatus> sections;
    bool normalized = false;
    std::int32_t total = 0;  // the bar's upper bound
    std::int32_t totalStepCount = 0;
    std::int32_t currentStep = 0;
    CString currentSectionName;
};

// The normalised plan of a mode; a mode outside 0 to 6 gets an empty plan.
TProgPlan BuildProgressPlan(ProgressMode mode);

// What one Step does to the dialog: texts to show (only those that changed) and the bar's move,
// by delta or, when no step was found, by the step size.
struct ProgressUpdate {
    std::optional<CString> action;
    std::optional<CString> status;
    bool stepIt = false;
    std::int32_t delta = 0;
};

// The state of one run of the dialog, from Start to its close.
class ProgressRun {
public:
    static constexpr std::int32_t kLower = 0;
    static constexpr std::int32_t kStepSize = 10;

    explicit ProgressRun(ProgressMode mode) : plan(BuildProgressPlan(mode)) {}

    ProgressUpdate Step(std::optional<std::int32_t> count);

    ProgressMode GetMode() const { return plan.mode; }
    std::int32_t GetUpper() const { return plan.total; }
    const CString& GetActionShown() const { return actionShown; }
    const CString& GetStatusShown() const { return statusShown; }
    const TProgPlan& GetPlan() const { return plan; }

private:
    TProgPlan plan;
    bool firstStep = true;
    CString actionShown;
    CString statusShown;
};
