// Test helper: polls a condition until it holds or the time is up, counted by the clock, so a
// condition that itself takes long cannot stretch the bound.
#pragma once

#include <windows.h>

namespace tv::win::testing {

template <class F>
bool WaitUntil(DWORD milliseconds, F condition) {
    const DWORD start = ::GetTickCount();
    while (::GetTickCount() - start < milliseconds) {
        if (condition()) return true;
        ::Sleep(50);
    }
    return condition();
}

}  // namespace tv::win::testing
