/*
 * Keeps two kinds of list parallel: the chart's parameters, and in each scenario a list of values
 * matched to them by position alone. ParameterEditor makes a change in the parameter list and then
 * repeats it at the same index in the scenarios, so the index has to be read before the change
 * moves the current item. ScenarioEditor shares one value box among the scenarios, so it unbinds
 * the value lists, changes the current scenario and binds again. Both work directly on the
 * GENERAL_OPTIONS they were given, which must outlive them because their destructors still detach
 * lists in it.
 */
#include "pages/scenario_editor.h"

#include <cstdint>

#include "chart/general_options.h"

namespace {

// The value of a new parameter in a scenario: empty, so the default applies.
void AppendValue(LBLIST<SCEN_VALUE>& values, const PARAM_ITEM& parameter) {
    // A bound list gives up its box for the append and gets it back after current is set, so the
    // box is attached to the finished list.
    tv::ListBoxLines* bound = values.listBox;
    if (bound) values.DetachListBox();
    values.Add(new SCEN_VALUE(parameter.name, parameter.value));
    values.current = static_cast<std::int32_t>(values.GetCount() - 1);
    if (bound) values.AttachListBox(bound);
}

void NameValue(SCEN_VALUE& value, const PARAM_ITEM& parameter) {
    value.paramName = parameter.name;
    value.defaultValue = parameter.value;
}

// The scenario's value at the parameter's position takes its name and default.
void SyncAt(GENERAL_OPTIONS& options, std::uint32_t position) {
    // Stops a position past the last parameter before it is used as an index.
    if (position >= options.params.GetCount()) return;
    const PARAM_ITEM& parameter = *options.params.GetAt(position);
    for (std::uint32_t s = 0; s < options.scenarios.GetCount(); ++s) {
        LBLIST<SCEN_VALUE>& values = options.scenarios.GetAt(s)->values;
        // A scenario with fewer values than parameters is passed over here; AlignScenarioValues is
        // what fills such gaps.
        if (position < values.GetCount()) NameValue(*values.GetAt(position), parameter);
    }
}

// Asks GetCurrent rather than trusting the stored index, so a list without a current item gives
// -1. Callers test for a negative result before casting to unsigned.
std::int32_t CurrentPosition(const LBLIST<PARAM_ITEM>& params) {
    return params.GetCurrent() ? params.current : -1;
}

}  // namespace

bool AlignScenarioValues(GENERAL_OPTIONS& options) {
    bool repaired = false;
    const std::uint32_t count = options.params.GetCount();
    for (std::uint32_t s = 0; s < options.scenarios.GetCount(); ++s) {
        LBLIST<SCEN_VALUE>& values = options.scenarios.GetAt(s)->values;
        // Surplus values go from the end, so the remaining ones keep their positions: with two
        // parameters and four values, index 3 goes and then index 2.
        while (values.GetCount() > count) {
            values.DeleteAt(values.GetCount() - 1);
            repaired = true;
        }
        while (values.GetCount() < count) {
            // Added blank; the naming loop below gives it its parameter's name and default.
            values.Add(new SCEN_VALUE);
            repaired = true;
        }
        // The cast turns -1 into the largest unsigned number, so one comparison catches both no
        // selection and an index past the end.
        if (static_cast<std::uint32_t>(values.current) >= values.GetCount()) values.current = -1;
        // Runs for values that were already there too, and leaves the result alone: a corrected
        // name or default does not count as a repair.
        for (std::uint32_t i = 0; i < count; ++i) NameValue(*values.GetAt(i), *options.params.GetAt(i));
    }
    return repaired;
}

bool ScenarioValuesInStep(const GENERAL_OPTIONS& options) {
    const std::uint32_t count = options.params.GetCount();
    for (std::uint32_t s = 0; s < options.scenarios.GetCount(); ++s) {
        const LBLIST<SCEN_VALUE>& values = options.scenarios.GetAt(s)->values;
        // Equal counts are established first, which keeps GetAt(i) in range for both lists below.
        if (values.GetCount() != count) return false;
        for (std::uint32_t i = 0; i < count; ++i) {
            const PARAM_ITEM& parameter = *options.params.GetAt(i);
            const SCEN_VALUE& value = *values.GetAt(i);
            if (value.paramName != parameter.name || value.defaultValue != parameter.value) return false;
        }
    }
    return true;
}

ParameterEditor::ParameterEditor(GENERAL_OPTIONS& edited) : options(edited) {}

ParameterEditor::~ParameterEditor() { Leave(); }

void ParameterEditor::Activate(tv::ListBoxLines* parameters) {
    box = parameters;
    options.params.AttachListBox(box);
}

void ParameterEditor::Leave() {
    // Without a box there is nothing to detach, so the destructor may run after the page has
    // already called Leave.
    if (!box) return;
    options.params.DetachListBox();
    box = nullptr;
}

PARAM_ITEM* ParameterEditor::Current() const { return options.params.GetCurrent(); }

bool ParameterEditor::CanMoveUp() { return options.params.CanMoveUp(); }

bool ParameterEditor::CanMoveDown() { return options.params.CanMoveDown(); }

// Called after the current parameter's fields have changed; a renamed parameter would otherwise
// leave its old name in the scenarios' values.
void ParameterEditor::StoreAndSync() {
    options.params.RefreshCurrent();
    const std::int32_t position = CurrentPosition(options.params);
    if (position >= 0) SyncAt(options, static_cast<std::uint32_t>(position));
}

void ParameterEditor::Choose() { options.params.OnSelChange(); }

// A parameter or scenario added, deleted or moved is a change of the options, whether or not
// anything is stored after it.
void ParameterEditor::New() {
    options.params.AddNew();
    options.SetModified();
    const std::int32_t position = CurrentPosition(options.params);
    if (position < 0) return;
    const PARAM_ITEM& added = *options.params.GetAt(static_cast<std::uint32_t>(position));
    // Appending matches the parameter's position as long as the scenario was in step: with two
    // parameters before, the new parameter and the new value both land at index 2.
    for (std::uint32_t s = 0; s < options.scenarios.GetCount(); ++s) AppendValue(options.scenarios.GetAt(s)->values, added);
    SyncAt(options, static_cast<std::uint32_t>(position));
}

void ParameterEditor::Delete() {
    // Read before the deletion, since DeleteCurrent changes which parameter is current and the
    // scenarios need the old index.
    const std::int32_t position = CurrentPosition(options.params);
    if (position < 0) return;
    options.params.DeleteCurrent();
    options.SetModified();
    for (std::uint32_t s = 0; s < options.scenarios.GetCount(); ++s) {
        LBLIST<SCEN_VALUE>& values = options.scenarios.GetAt(s)->values;
        if (static_cast<std::uint32_t>(position) >= values.GetCount()) continue;
        // DeleteCurrent acts on the list's current item, so the value to remove is made current
        // first.
        values.current = position;
        values.DeleteCurrent();
    }
}

void ParameterEditor::MoveUp() { Move(true); }

void ParameterEditor::MoveDown() { Move(false); }

void ParameterEditor::Move(bool up) {
    // Refusing here, before anything is stored or marked, means a move past either end leaves the
    // options unmodified.
    if (up ? !options.params.CanMoveUp() : !options.params.CanMoveDown()) return;
    // The index before the move, used again for the scenarios. Moving parameter 2 up swaps it with
    // 1, and each scenario's value 2 must then swap with its value 1.
    const std::int32_t position = CurrentPosition(options.params);
    StoreAndSync();
    options.SetModified();
    if (up) {
        options.params.MoveUp();
    } else {
        options.params.MoveDown();
    }
    for (std::uint32_t s = 0; s < options.scenarios.GetCount(); ++s) {
        LBLIST<SCEN_VALUE>& values = options.scenarios.GetAt(s)->values;
        if (static_cast<std::uint32_t>(position) >= values.GetCount()) continue;
        values.current = position;
        if (up) {
            values.MoveUp();
        } else {
            values.MoveDown();
        }
    }
}

ScenarioEditor::ScenarioEditor(GENERAL_OPTIONS& edited) : options(edited) {}

ScenarioEditor::~ScenarioEditor() { Leave(); }

void ScenarioEditor::Activate(tv::ListBoxLines* scenarios, tv::ListBoxLines* values) {
    scenarioBox = scenarios;
    valueBox = values;
    options.scenarios.AttachListBox(scenarioBox);
    BindValues();
}

void ScenarioEditor::Leave() {
    // Comes first because it still needs valueBox to empty it; the pointers are cleared last, so a
    // second call finds nothing bound.
    UnbindValues();
    if (scenarioBox) options.scenarios.DetachListBox();
    scenarioBox = nullptr;
    valueBox = nullptr;
}

void ScenarioEditor::BindValues() {
    if (SCEN_ITEM* scenario = Current()) {
        if (valueBox) scenario->values.AttachListBox(valueBox);
    } else if (valueBox) {
        valueBox->ResetContent();
    }
}

void ScenarioEditor::UnbindValues() {
    // Goes through all scenarios instead of the current one, so a bound value list is found even
    // if the current scenario has changed since BindValues.
    for (std::uint32_t s = 0; s < options.scenarios.GetCount(); ++s) {
        LBLIST<SCEN_VALUE>& values = options.scenarios.GetAt(s)->values;
        if (values.listBox) values.DetachListBox();
    }
    if (valueBox) valueBox->ResetContent();
}

SCEN_ITEM* ScenarioEditor::Current() const { return options.scenarios.GetCurrent(); }

SCEN_VALUE* ScenarioEditor::CurrentValue() const {
    SCEN_ITEM* scenario = Current();
    return scenario ? scenario->values.GetCurrent() : nullptr;
}

bool ScenarioEditor::CanNew() const { return options.params.GetCount() > 0; }

bool ScenarioEditor::CanSetToDefault() const {
    SCEN_VALUE* value = CurrentValue();
    // An empty value already means the default, so there is nothing to reset.
    return value && !value->value.IsEmpty();
}

void ScenarioEditor::Stored() {
    options.scenarios.RefreshCurrent();
    if (SCEN_ITEM* scenario = Current()) scenario->values.RefreshCurrent();
}

void ScenarioEditor::New() {
    // AddNew changes the current scenario, so the value box is released before it and bound to the
    // new scenario's values at the end.
    UnbindValues();
    options.scenarios.AddNew();
    options.SetModified();
    if (SCEN_ITEM* scenario = Current()) {
        scenario->disabled = 0;
        // Whatever values the new scenario came with are dropped and rebuilt from the parameters,
        // which gives one per parameter in order. AppendValue leaves the last one current, index 2
        // with three parameters.
        scenario->values.DeleteAll();
        scenario->values.current = -1;
        for (std::uint32_t i = 0; i < options.params.GetCount(); ++i) AppendValue(scenario->values, *options.params.GetAt(i));
        options.scenarios.RefreshCurrent();
    }
    BindValues();
}

void ScenarioEditor::Delete() {
    // Tested before unbinding, so a call without a current scenario leaves the boxes and the
    // modified mark alone.
    if (!Current()) return;
    UnbindValues();
    options.scenarios.DeleteCurrent();
    options.SetModified();
    BindValues();
}

void ScenarioEditor::Choose() {
    UnbindValues();
    // The selection is taken over between unbinding and binding, so BindValues sees the newly
    // chosen scenario.
    options.scenarios.OnSelChange();
    BindValues();
}

void ScenarioEditor::ChooseValue() {
    if (SCEN_ITEM* scenario = Current()) scenario->values.OnSelChange();
}

void ScenarioEditor::SetToDefault() {
    if (SCEN_VALUE* value = CurrentValue()) value->value.Empty();
    Stored();
}
