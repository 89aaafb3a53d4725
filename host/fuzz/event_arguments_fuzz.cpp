// Feeds arbitrary host calls to the sink's argument checks: any event code, argument kinds and
// values, and counts around ten. A call runs only when every position its event reads fits, a
// refusal names the first read position that does not, and what the event does not read never
// changes the outcome.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <vector>

#include "host/event_arguments.h"

using hostcall::Argument;
using hostcall::ArgumentKind;
using hostcall::CallCheck;

namespace {

// Input: a count byte (8 to 12 arguments), then per argument a kind byte (low two bits the kind;
// for an integer the next two bits its width, 1, 2, 4 or 8 bytes, and bit 4 unsigned) and, for an
// integer, its little-endian value. A short input ends in empty arguments.
struct Reader {
    const std::uint8_t* data;
    std::size_t size;
    std::uint8_t Byte() {
        if (!size) return 0;
        --size;
        return *data++;
    }
};

Argument Decode(Reader& in) {
    const std::uint8_t tag = in.Byte();
    Argument a{static_cast<ArgumentKind>(tag & 3), 0};
    if (a.kind != ArgumentKind::Integer) return a;
    const int width = 1 << ((tag >> 2) & 3);
    std::uint64_t bits = 0;
    for (int i = 0; i < width; ++i) bits |= std::uint64_t{in.Byte()} << (8 * i);
    if (!(tag & 0x10) && width < 8 && (bits >> (8 * width - 1)) & 1) bits |= ~std::uint64_t{0} << (8 * width);
    a.value = static_cast<std::int64_t>(bits);
    return a;
}

template <typename T>
bool Fits(const Argument& a) {
    return a.kind == ArgumentKind::Empty ||
           (a.kind == ArgumentKind::Integer && a.value >= std::numeric_limits<T>::min() &&
            a.value <= std::numeric_limits<T>::max());
}

bool Takes(int position, const Argument& a) {
    if (position == hostcall::kShortPosition) return Fits<std::int16_t>(a);
    if (position == hostcall::kLongPosition) return Fits<std::int32_t>(a);
    return a.kind == ArgumentKind::Empty || a.kind == ArgumentKind::Object;
}

std::int64_t ValueOf(const Argument& a) { return a.kind == ArgumentKind::Integer ? a.value : 0; }

bool Same(const CallCheck& a, const CallCheck& b) {
    return a.outcome == b.outcome && a.code == b.code && a.used == b.used && a.badPosition == b.badPosition &&
           a.shortValue == b.shortValue && a.longValue == b.longValue;
}

void Require(bool ok) {
    if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Reader in{data, size};
    const std::size_t count = 8 + in.Byte() % 5;
    std::vector<Argument> args;
    for (std::size_t i = 0; i < count; ++i) args.push_back(Decode(in));
    const CallCheck check = hostcall::CheckCall(args.data(), count);

    if (count < static_cast<std::size_t>(hostcall::kCallArguments)) {
        Require(check.outcome == CallCheck::Outcome::Dropped);
        return 0;
    }
    if (!Fits<std::int16_t>(args[0])) {
        Require(check.outcome == CallCheck::Outcome::Mismatch && check.badPosition == 1);
        return 0;
    }
    const std::int64_t code = ValueOf(args[0]);
    if (code < 0 || code >= hostcall::kEventCount) {
        Require(check.outcome == CallCheck::Outcome::Dropped);
        return 0;
    }
    const unsigned used = hostcall::UsedPositions(static_cast<int>(code));
    int firstBad = 0;
    for (int p = hostcall::kFirstObjectPosition; p <= hostcall::kCallArguments && !firstBad; ++p)
        if ((used & (1u << p)) && !Takes(p, args[p - 1])) firstBad = p;
    if (firstBad) {
        Require(check.outcome == CallCheck::Outcome::Mismatch && check.badPosition == firstBad);
    } else {
        Require(check.outcome == CallCheck::Outcome::Run && check.code == code && check.used == used);
        Require(check.shortValue == ((used & (1u << hostcall::kShortPosition)) ? ValueOf(args[8]) : 0));
        Require(check.longValue == ((used & (1u << hostcall::kLongPosition)) ? ValueOf(args[9]) : 0));
    }
    // Whatever stands where the event does not read, and past the tenth position, changes nothing.
    for (std::size_t i = 1; i < count; ++i) {
        if (i < static_cast<std::size_t>(hostcall::kCallArguments) && (used & (1u << (i + 1)))) continue;
        for (Argument other : {Argument{ArgumentKind::Empty, 0}, Argument{ArgumentKind::Object, 0},
                               Argument{ArgumentKind::Integer, std::numeric_limits<std::int64_t>::min()},
                               Argument{ArgumentKind::Other, 0}}) {
            std::vector<Argument> changed = args;
            changed[i] = other;
            Require(Same(hostcall::CheckCall(changed.data(), count), check));
        }
    }
    return 0;
}
