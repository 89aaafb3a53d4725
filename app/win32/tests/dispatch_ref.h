// One reference to an automation object, given back when it goes: the clients that the tests and
// the benchmarks make of the program hold their objects in it.
#pragma once

#include <windows.h>
#include <oaidl.h>

namespace apptest {

struct Ref {
    IDispatch* p = nullptr;
    Ref() = default;
    explicit Ref(IDispatch* object) : p(object) {}
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    ~Ref() {
        if (p) p->Release();
    }
};

}  // namespace apptest
