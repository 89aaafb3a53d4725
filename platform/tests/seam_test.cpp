/*
 * Checks that a scoped install changes what a seam returns while it lives, and that ending it
 * brings back whatever was there before, down to the interface's default. The nesting test runs
 * tables of install and end steps and asks the seam for its current name after each one. The
 * others cover two seams installed at once, a lookup from another thread, and the death of the
 * process when installs end in the wrong order.
 */
#include "platform/os/seam.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

class Greeter {
public:
    virtual ~Greeter() = default;
    virtual std::string Name() = 0;
};

class Named : public Greeter {
public:
    explicit Named(std::string name) : name_(std::move(name)) {}
    std::string Name() override { return name_; }

private:
    std::string name_;
};

// A second seam, to show that seams do not share their installs; a class of its own, it is its
// own default.
struct Counter {
    int count = 0;
};

}  // namespace

namespace tv {

// Greeter is abstract, so it needs a concrete object to fall back on. The static is built on the
// first call and lives until the program ends, which keeps the returned reference valid.
template <>
Greeter& SeamDefault<Greeter>() {
    static Named fallback("default");
    return fallback;
}

}  // namespace tv

namespace {

std::string Answer() { return tv::Seam<Greeter>::Get().Name(); }

// Each step either installs one of the implementations ("+a") or ends the innermost install ("-");
// after it the seam answers the name given.
struct Step {
    const char* action;
    const char* answers;
};

TEST(SeamTest, InstallsNestAndEachEndRestoresWhatWasThereBefore) {
    const std::vector<std::vector<Step>> cases = {
        {},
        {{"+a", "a"}},
        {{"+a", "a"}, {"+b", "b"}},
        {{"+a", "a"}, {"+b", "b"}, {"-", "a"}},
        {{"+a", "a"}, {"+b", "b"}, {"-", "a"}, {"-", "default"}},
        {{"+a", "a"}, {"-", "default"}, {"+b", "b"}},
        {{"+a", "a"}, {"+b", "b"}, {"-", "a"}, {"+c", "c"}, {"-", "a"}},
        // The same implementation installed inside itself: the outer install still holds afterwards.
        {{"+a", "a"}, {"+a", "a"}, {"-", "a"}, {"-", "default"}},
    };
    Named a("a"), b("b"), c("c");
    auto implementation = [&](char name) -> Greeter& { return name == 'a' ? a : name == 'b' ? b : c; };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE("case " + std::to_string(i));
        ASSERT_EQ(Answer(), "default");
        // Serves as a stack: pop_back ends the innermost install. The loop after the steps empties
        // it the same way, because a vector's own destruction promises no back-to-front order.
        std::vector<std::unique_ptr<tv::ScopedSeam<Greeter>>> installs;
        for (const Step& step : cases[i]) {
            if (step.action[0] == '+') {
                installs.push_back(std::make_unique<tv::ScopedSeam<Greeter>>(implementation(step.action[1])));
            } else {
                installs.pop_back();
            }
            EXPECT_EQ(Answer(), step.answers) << step.action;
        }
        while (!installs.empty()) installs.pop_back();
        EXPECT_EQ(Answer(), "default");
    }
}

TEST(SeamTest, EachInterfaceHasItsOwnInstall) {
    Named a("a");
    Counter counted;
    {
        tv::ScopedSeam<Greeter> greeter(a);
        // Addresses are compared because the contents cannot tell the two apart: both counters
        // hold 0.
        EXPECT_EQ(&tv::Seam<Counter>::Get(), &tv::SeamDefault<Counter>());
        tv::ScopedSeam<Counter> counter(counted);
        EXPECT_EQ(&tv::Seam<Counter>::Get(), &counted);
        EXPECT_EQ(Answer(), "a");
    }
    EXPECT_EQ(&tv::Seam<Counter>::Get(), &tv::SeamDefault<Counter>());
    EXPECT_EQ(Answer(), "default");
}

TEST(SeamTest, AnInstallIsSeenByEveryThreadWhileItLasts) {
    Named a("a");
    std::string during, after;
    {
        tv::ScopedSeam<Greeter> installed(a);
        // Joining inside the block makes the lookup finish before the install ends.
        std::thread([&] { during = Answer(); }).join();
    }
    std::thread([&] { after = Answer(); }).join();
    EXPECT_EQ(during, "a");
    EXPECT_EQ(after, "default");
}

TEST(SeamDeathTest, AnInstallThatEndsBeforeTheOneInsideItEndsTheProcess) {
#if GTEST_HAS_DEATH_TEST && !defined(_WIN32)
    // The block runs in a child process, so this one survives. The outer install is on the heap so
    // that reset can end it while the inner one still lives.
    EXPECT_DEATH(
        {
            Named a("a");
            Named b("b");
            auto outer = std::make_unique<tv::ScopedSeam<Greeter>>(a);
            tv::ScopedSeam<Greeter> inner(b);
            outer.reset();
        },
        "out of order");
#else
    GTEST_SKIP() << "death tests run in the native build";
#endif
}

}  // namespace
