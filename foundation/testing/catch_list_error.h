// Test helper: runs a piece of code and takes ownership of the list exception it throws, so a
// test can check its class without leaking it.
#pragma once

#include "foundation/list_exceptions.h"

#include <memory>
#include <utility>

namespace tv::testing {

// The exception thrown by f, or null when f returned normally.
template <class F>
std::unique_ptr<X_BASE> CatchListError(F&& f) {
    try {
        std::forward<F>(f)();
    } catch (X_BASE* x) {
        return std::unique_ptr<X_BASE>(x);
    }
    return nullptr;
}

// True when f threw an exception of class X (or one derived from it).
template <class X, class F>
bool ThrowsListError(F&& f) {
    std::unique_ptr<X_BASE> x = CatchListError(std::forward<F>(f));
    return dynamic_cast<X*>(x.get()) != nullptr;
}

}  // namespace tv::testing
