// ScopeExit: runs a function when the scope ends, however it ends; Release() drops it.
#pragma once

#include <utility>

namespace tv {

template <class F>
class ScopeExit {
public:
    explicit ScopeExit(F f) : f_(std::move(f)) {}
    ScopeExit(const ScopeExit&) = delete;
    ScopeExit& operator=(const ScopeExit&) = delete;
    ~ScopeExit() {
        if (armed_) f_();
    }
    void Release() { armed_ = false; }

private:
    F f_;
    bool armed_ = true;
};

}  // namespace tv
