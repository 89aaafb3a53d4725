// The guards the simulation commands run inside, and so what a person is told when the model
// generation or the hand-off fails. Messages go through the host's message box with the host's
// caption; a chart error reports itself; a file error is reported with its cause.
#pragma once

#include <cstdint>
#include <functional>

// The caption of the dispatcher's messages in the host's message box.
inline constexpr const char* kHostCaption = "Micrografx ABC FlowCharter";

// SimulateChart's own guard: the translator's, the chart's and the model file's errors pass to
// the caller; an error of the chart-error base class itself (an internal error the generation
// has already reported) ends here, with the id of the shape it names, when it names one, given
// to selectShape.
void GuardSimulation(const std::function<void()>& simulate,
                     const std::function<void(std::uint32_t symbolId)>& selectShape);

// The guard of "&Simulate Chart" and "&Save && Simulate Chart" around SimulateChart: a text error
// shows its text; anything else "Unable to simulate chart because of error.".
void GuardSimulateCommand(const std::function<void()>& work);

// The guard of every menu command: a chart error reports itself, a file error (thrown by pointer)
// is reported and deleted, anything else "Unable to execute menu command.\nPlease try again.".
void GuardMenuCommand(const std::function<void()>& work);
