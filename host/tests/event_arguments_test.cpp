// The checks on the arguments of a host's "Call": which positions an event reads, which kinds and
// ranges they take, and that nothing else the host passes matters.
#include "host/event_arguments.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

using hostcall::Argument;
using hostcall::ArgumentKind;
using hostcall::CallCheck;
using hostcall::CheckCall;
using hostcall::UsedPositions;

namespace {

using Outcome = CallCheck::Outcome;

// Event codes picked for the positions they read: the tests below use the chart at 3, the object
// at 4, the short value at 9 and the long value at 10.
constexpr int kDoubleClick = 0, kSpecialKey = 2, kChartActivate = 5, kLineDetach = 28, kMenuPopup = 25,
              kAppQuit = 22, kRightClick = 37;

Argument Int(std::int64_t v) { return {ArgumentKind::Integer, v}; }
const Argument kEmpty{ArgumentKind::Empty, 0};
const Argument kObject{ArgumentKind::Object, 0};
const Argument kOther{ArgumentKind::Other, 0};

// A call of the event with a fitting argument at every position it reads and `unused` elsewhere.
std::vector<Argument> CallOf(int code, Argument unused = kOther) {
    // Positions count from 1 and the vector from 0, so position p lives at p - 1. In the mask, bit
    // p stands for position p.
    std::vector<Argument> args(hostcall::kCallArguments, unused);
    args[0] = Int(code);
    // Starts at 2 because position 1 holds the code. A numeric position is filled with its own
    // number, which lets a test see that the value came from the right place.
    for (int p = 2; p <= hostcall::kCallArguments; ++p)
        if (UsedPositions(code) & (1u << p)) args[p - 1] = p <= hostcall::kLastObjectPosition ? kObject : Int(p);
    return args;
}

CallCheck Check(const std::vector<Argument>& args) { return CheckCall(args.data(), args.size()); }

// Fills the unread positions with each kind in turn; a check that looked at one of them would
// refuse at least one of these calls.
TEST(EventArgumentsTest, EveryEventRunsWithItsOwnPositionsWhateverFillsTheOthers) {
    for (int code = 0; code < hostcall::kEventCount; ++code) {
        SCOPED_TRACE(code);
        // 0x7F8 has bits 3 to 10 set, so any other bit in the mask fails here.
        EXPECT_EQ(UsedPositions(code) & ~0x7F8u, 0u) << "only positions 3 to 10 are read";
        // 1LL << 40 fits neither the 16-bit nor the 32-bit range, so it would be refused if it
        // were read.
        for (Argument unused : {kOther, kObject, Int(1) , Int(1LL << 40), kEmpty}) {
            CallCheck c = Check(CallOf(code, unused));
            ASSERT_EQ(c.outcome, Outcome::Run);
            EXPECT_EQ(c.code, code);
            EXPECT_EQ(c.used, UsedPositions(code));
            // CallOf put 9 at position 9 and 10 at position 10; an event that does not read the
            // position must report 0 and not the filler.
            EXPECT_EQ(c.shortValue, (c.used & (1u << 9)) ? 9 : 0);
            EXPECT_EQ(c.longValue, (c.used & (1u << 10)) ? 10 : 0);
        }
    }
    // A code outside 0 to kEventCount - 1 has an empty mask.
    EXPECT_EQ(UsedPositions(-1), 0u);
    EXPECT_EQ(UsedPositions(hostcall::kEventCount), 0u);
}

// Each read position refuses what it does not take, and names the first one refused.
TEST(EventArgumentsTest, WrongKindsAndRangesAreRefusedAtTheirPosition) {
    // Each row replaces one argument of an otherwise fitting call. A code of 65536 + 5 is refused
    // instead of being cut to 5, and 65535 is refused as a short value instead of becoming -1. An
    // integer code that names no event is dropped, which is a different outcome from a mismatch.
    struct Case {
        const char* what;
        int code;
        int position;
        Argument value;
        Outcome outcome;
        int bad;  // Mismatch: the position named
    } cases[] = {
        {"text as the code", kChartActivate, 1, kOther, Outcome::Mismatch, 1},
        {"object as the code", kChartActivate, 1, kObject, Outcome::Mismatch, 1},
        {"code past 16 bits", kChartActivate, 1, Int(65536 + kChartActivate), Outcome::Mismatch, 1},
        {"empty code is event 0", kDoubleClick, 1, kEmpty, Outcome::Run, 0},
        {"code 40", kChartActivate, 1, Int(40), Outcome::Dropped, 0},
        {"code -1", kChartActivate, 1, Int(-1), Outcome::Dropped, 0},
        {"integer as the chart", kChartActivate, 3, Int(3), Outcome::Mismatch, 3},
        {"text as the chart", kChartActivate, 3, kOther, Outcome::Mismatch, 3},
        {"empty chart", kChartActivate, 3, kEmpty, Outcome::Run, 0},
        {"text as the object", kDoubleClick, 4, kOther, Outcome::Mismatch, 4},
        {"object as the short value", kSpecialKey, 9, kObject, Outcome::Mismatch, 9},
        {"short value at its top", kSpecialKey, 9, Int(32767), Outcome::Run, 0},
        {"short value at its bottom", kSpecialKey, 9, Int(-32768), Outcome::Run, 0},
        {"short value past 16 bits", kSpecialKey, 9, Int(32768), Outcome::Mismatch, 9},
        {"unsigned 16-bit past the short range", kSpecialKey, 9, Int(65535), Outcome::Mismatch, 9},
        {"long value past 32 bits", kMenuPopup, 10, Int(0x80000000LL), Outcome::Mismatch, 10},
        {"long value at its bottom", kMenuPopup, 10, Int(-0x80000000LL), Outcome::Run, 0},
        {"text as the long value", kRightClick, 10, kOther, Outcome::Mismatch, 10},
        {"empty long value", kRightClick, 10, kEmpty, Outcome::Run, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<Argument> args = CallOf(c.code);
        args[c.position - 1] = c.value;
        CallCheck check = Check(args);
        EXPECT_EQ(check.outcome, c.outcome);
        if (c.outcome == Outcome::Mismatch) {
            EXPECT_EQ(check.badPosition, c.bad);
        }
        // Positions 9 and 10 are the ones whose numbers are handed back, and an empty argument
        // there reads as 0.
        if (c.outcome == Outcome::Run && c.position >= 9) {
            const std::int64_t want = c.value.kind == ArgumentKind::Empty ? 0 : c.value.value;
            EXPECT_EQ(c.position == 9 ? check.shortValue : check.longValue, want);
        }
    }
    // Several wrong: the lowest read position is named.
    std::vector<Argument> args = CallOf(kLineDetach);
    // Spoiled from the highest position down, so the answer 4 comes from the order of the
    // positions and not from the order of these writes.
    args[10 - 1] = kOther;
    args[5 - 1] = kOther;
    args[4 - 1] = kOther;
    EXPECT_EQ(Check(args).badPosition, 4);
}

// Nine arguments are one short, and a null array is dropped whatever count comes with it. An
// eleventh argument does no harm, even of a kind that no position accepts.
TEST(EventArgumentsTest, TooFewArgumentsRunNothingAndExtraOnesAreIgnored) {
    std::vector<Argument> args = CallOf(kAppQuit);
    EXPECT_EQ(CheckCall(args.data(), 9).outcome, Outcome::Dropped);
    EXPECT_EQ(CheckCall(args.data(), 0).outcome, Outcome::Dropped);
    EXPECT_EQ(CheckCall(nullptr, 10).outcome, Outcome::Dropped);
    args.push_back(kOther);
    EXPECT_EQ(Check(args).outcome, Outcome::Run);
}

}  // namespace
