// The scenario editor apart from its windows: the chart's scenario parameters and scenarios,
// kept so that every scenario holds one value per parameter, at the parameter's position, named
// and defaulted as the parameter. ParameterEditor is the "Scenario Parameters" page's part,
// ScenarioEditor the "Scenarios" page's; each binds its lists to the page's list boxes while the
// page is active. The pages exchange their controls with Current() (and CurrentValue()) and call
// these steps.
#pragma once

#include "chart/chart_items.h"
#include "platform/list_box_lines.h"

class GENERAL_OPTIONS;

// Lines every scenario's values up with the parameters by position: values past the parameters
// are dropped, missing ones added (empty, so the default applies), and each value takes its
// parameter's name and default. True when a scenario had to be changed beyond the names and
// defaults. For data written before the editor kept them in step.
bool AlignScenarioValues(GENERAL_OPTIONS& options);

// Whether every scenario holds one value per parameter at its position, with its name and default.
bool ScenarioValuesInStep(const GENERAL_OPTIONS& options);

class ParameterEditor {
public:
    explicit ParameterEditor(GENERAL_OPTIONS& options);
    ParameterEditor(const ParameterEditor&) = delete;
    ParameterEditor& operator=(const ParameterEditor&) = delete;
    ~ParameterEditor();

    // The page becomes active: the parameters are shown in the list box.
    void Activate(tv::ListBoxLines* parameters);
    // The page is left or the sheet ends: the list lets go of the box. Idempotent.
    void Leave();

    PARAM_ITEM* Current() const;
    bool CanMoveUp();
    bool CanMoveDown();

    // The current parameter was stored: its line is rewritten and every scenario's value at its
    // position takes its name and default.
    void StoreAndSync();
    // The list's selection changed (after StoreAndSync): the selected parameter becomes current.
    void Choose();
    // A copy of the current parameter (or an "Unnamed" one) appended and made current; every
    // scenario gets a value for it, empty, made that scenario's current value.
    void New();
    // The current parameter goes, and so does every scenario's value at its position.
    void Delete();
    // The current parameter changes places with its neighbour, and so does every scenario's value
    // at its position, which becomes that scenario's current value.
    void MoveUp();
    void MoveDown();

private:
    void Move(bool up);

    GENERAL_OPTIONS& options;
    tv::ListBoxLines* box = nullptr;
};

class ScenarioEditor {
public:
    explicit ScenarioEditor(GENERAL_OPTIONS& options);
    ScenarioEditor(const ScenarioEditor&) = delete;
    ScenarioEditor& operator=(const ScenarioEditor&) = delete;
    ~ScenarioEditor();

    // The page becomes active: the scenarios in the one box, the current scenario's values in
    // the other.
    void Activate(tv::ListBoxLines* scenarios, tv::ListBoxLines* values);
    // The page is left or the sheet ends: both lists let go of their boxes. Idempotent.
    void Leave();

    SCEN_ITEM* Current() const;
    // The current scenario's current value; null without one.
    SCEN_VALUE* CurrentValue() const;
    bool CanNew() const;
    bool CanSetToDefault() const;

    // The current scenario and its current value were stored: their lines are rewritten.
    void Stored();
    // A scenario with the current one's name (or "Unnamed"), enabled, with every parameter at its
    // default; appended and made current.
    void New();
    // The next scenario becomes current, the previous one when the last went.
    void Delete();
    // The scenario list's selection changed (after the fields were stored).
    void Choose();
    // The value list's selection changed.
    void ChooseValue();
    // The current value is emptied, so the parameter's default applies.
    void SetToDefault();

private:
    void BindValues();
    void UnbindValues();

    GENERAL_OPTIONS& options;
    tv::ListBoxLines* scenarioBox = nullptr;
    tv::ListBoxLines* valueBox = nullptr;
};
