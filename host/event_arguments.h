// What the host hands the add-on sink's "Call" (the event code, then up to nine host objects and
// values), which positions each event reads, and whether each read argument is of a kind the event
// takes. The host's arguments are outside input: nothing here trusts their kinds or ranges.
#pragma once

#include <cstddef>
#include <cstdint>

namespace hostcall {

// The host's event codes run from 0 to kEventCount - 1; "Call" has kCallArguments positions,
// numbered from 1 (the code).
inline constexpr int kEventCount = 40;
inline constexpr int kCallArguments = 10;

// One argument as the checks see it: nothing, a host object (possibly null), an integer of any
// integer kind (booleans included) with its value, or anything else (text, real numbers, null,
// errors, unreadable references).
enum class ArgumentKind : std::uint8_t { Empty, Object, Integer, Other };

struct Argument {
    ArgumentKind kind = ArgumentKind::Empty;
    std::int64_t value = 0;  // only for Integer
};

// Positions read by an event: bit n for position n (3 to 8 objects, 9 a 16-bit value, 10 a 32-bit
// value). 0 for a code outside the events.
unsigned UsedPositions(int code);
inline constexpr int kFirstObjectPosition = 3, kLastObjectPosition = 8, kShortPosition = 9, kLongPosition = 10;

struct CallCheck {
    enum class Outcome {
        Run,       // the event's handler runs with these values
        Dropped,   // too few arguments or an unknown code: no handler, answer FALSE
        Mismatch,  // a read argument of the wrong kind or out of range: refused, naming it
    };
    Outcome outcome = Outcome::Dropped;
    int code = 0;              // Run: the event code
    unsigned used = 0;         // Run: UsedPositions(code)
    int badPosition = 0;       // Mismatch: the first position refused
    std::int16_t shortValue = 0;  // Run: position 9 when read, else 0
    std::int32_t longValue = 0;   // Run: position 10 when read, else 0
};

// Checks the count arguments of one "Call", args[0] being position 1. Only the code and the
// positions the event reads are looked at; positions past the tenth are never read.
CallCheck CheckCall(const Argument* args, std::size_t count);

}  // namespace hostcall
