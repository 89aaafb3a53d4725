// Seams: an interface with a default implementation that the program or a test may put another in
// place of. tv::Seam<I>::Get() answers the one installed, else the default; tv::ScopedSeam<I> is the
// one way to install: it puts its implementation in for its lifetime and restores what was there
// before. Installs nest and must end in the reverse order (a scoped object does that by itself); one
// ending out of order ends the process, as it would leave a dangling implementation installed.
//
// Threads: the installed pointer is atomic, so every thread that asks sees the install, and sees the
// implementation fully built. Installs are made by one thread at a time (the program's start-up,
// the test's own thread); the implementation must outlive every use, so a test ends the threads
// that use a seam before its installer goes.
//
// An interface that is a class with behaviour of its own (do-nothing services, the host's ProgID)
// is its own default. The owner of an abstract one declares the default beside the interface,
//     template <> Clock& SeamDefault<Clock>();
// and defines it in its own source file.
#pragma once

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace tv {

// The implementation a seam answers with when none is installed.
template <class Interface>
Interface& SeamDefault() {
    static Interface instance;
    return instance;
}

namespace detail {
template <class Interface>
inline std::atomic<Interface*> seamInstalled{nullptr};
}

template <class Interface>
class Seam {
public:
    static Interface& Get() noexcept {
        Interface* installed = detail::seamInstalled<Interface>.load(std::memory_order_acquire);
        return installed ? *installed : SeamDefault<Interface>();
    }
};

template <class Interface>
class ScopedSeam {
public:
    // The implementation is not owned; it must outlive this object.
    explicit ScopedSeam(Interface& implementation)
        : mine_(&implementation),
          previous_(detail::seamInstalled<Interface>.exchange(&implementation, std::memory_order_acq_rel)) {}
    ~ScopedSeam() {
        Interface* expected = mine_;
        if (!detail::seamInstalled<Interface>.compare_exchange_strong(expected, previous_,
                                                                       std::memory_order_acq_rel)) {
            std::fputs("A seam install ended out of order.\n", stderr);
            std::abort();
        }
    }
    ScopedSeam(const ScopedSeam&) = delete;
    ScopedSeam& operator=(const ScopedSeam&) = delete;

private:
    Interface* mine_;
    Interface* previous_;
};

}  // namespace tv
