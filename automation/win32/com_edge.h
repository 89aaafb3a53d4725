// The edge of every automation method: its body runs here, and whatever it throws (the chart
// model's exceptions by value, the list exceptions by pointer, anything else) becomes an error
// result with its text as the error information a client reads; nothing crosses into COM. In a
// program nobody sees, the boxes the body raises are held, and those that tell of a failure fail
// the call with their texts.
#pragma once

#include <windows.h>

#include <optional>
#include <utility>

#include "platform/win32/com/com_guard.h"
#include "platform/cstring.h"
#include "platform/services/held_boxes.h"

namespace tv::automation {

// Records text as the call's error information and returns hr.
HRESULT Fail(HRESULT hr, const CString& text);
// E_POINTER for an out argument the client did not give.
HRESULT NoOutArgument(const char* member);

// The result for the exception being handled; call only inside a catch block.
HRESULT ResultOfModelException();

// False while nobody sees the program, so a box would wait for a button nobody presses.
bool ProgramIsSeen() noexcept;
// The call's result after the boxes it raised were held: unchanged when none told of a failure,
// else a failure (the call's own, or E_FAIL) whose text is the call's own followed by the boxes'.
HRESULT WithHeldBoxes(HRESULT hr, const tv::HeldBoxes& held) noexcept;

template <class F>
HRESULT AutomationCall(F&& body) noexcept {
    // Error information is this call's or none: a client that reads it after a later failure
    // finds no text of an earlier call.
    ::SetErrorInfo(0, nullptr);
    std::optional<tv::HeldBoxes> held;
    if (!ProgramIsSeen()) held.emplace();
    HRESULT hr = S_OK;
    try {
        hr = std::forward<F>(body)();
    } catch (...) {
        hr = ResultOfModelException();
    }
    return held ? WithHeldBoxes(hr, *held) : hr;
}

}  // namespace tv::automation
