#include "host/event_arguments.h"

#include <limits>

namespace hostcall {
namespace {

enum : unsigned { P3 = 1u << 3, P4 = 1u << 4, P5 = 1u << 5, P6 = 1u << 6, P7 = 1u << 7, P8 = 1u << 8,
                  P9 = 1u << 9, P10 = 1u << 10 };
const unsigned kUsed[kEventCount] = {
    P4 | P3,              // DoubleClickSUBCLASS
    P3,                   // DeleteSUBCLASS
    P9,                   // SpecialKeySUBCLASS
    P3,                   // ChartChangeNOTIFY
    P4 | P3,              // ExclusiveSelectionNOTIFY
    P3, P3, P3, P3,       // ChartActivate, ChartNew, ChartOpen, ChartCloseSUBCLASS
    P4 | P3,              // ObjectFontChangeNOTIFY
    P5 | P4 | P3 | P9,    // ObjectLineAttachNOTIFY
    P4 | P3, P4 | P3,     // ObjectMoveSUBCLASS, ObjectMovedNOTIFY
    P6 | P4 | P3,         // FieldValueChangedNOTIFY
    P4 | P3, P4 | P3, P4 | P3, P4 | P3, P4 | P3, P4 | P3,  // NewShape .. ObjectClickSUBCLASS
    P5 | P4 | P3,         // LinkNOTIFY
    P3,                   // ChartPasteNOTIFY
    0, 0,                 // AppQuitSUBCLASS, AppQuitNOTIFY
    P8,                   // AppMenuSUBCLASS
    P7 | P10,             // AppMenuPopupSUBCLASS
    P8,                   // AppMenuHintSUBCLASS
    P4 | P3,              // ObjectTextChangedNOTIFY
    P5 | P4 | P3 | P9 | P10,  // ObjectLineDeAttachNOTIFY
    P3, P3,               // ChartDeActivateNOTIFY, ChartSavedNOTIFY
    P3 | P9 | P4,         // SelectionChangeNOTIFY
    P4 | P3, P4 | P3,     // DeleteShapeNOTIFY, DeleteLineNOTIFY
    P10, P10, P10,        // FieldViewerShow, FieldViewerHide, FieldSetupDialog
    P4 | P3 | P10,        // ObjectRightClickSUBCLASS
    P3, P3,               // ChartCloseNOTIFY, ChartCopyNOTIFY
};

// An integer in the wanted type's range; empty is 0. A host value that does not fit is refused
// rather than cut down to another number.
template <typename T>
bool Integer(const Argument& a, T& out) {
    if (a.kind == ArgumentKind::Empty) {
        out = 0;
        return true;
    }
    if (a.kind != ArgumentKind::Integer || a.value < std::numeric_limits<T>::min() ||
        a.value > std::numeric_limits<T>::max())
        return false;
    out = static_cast<T>(a.value);
    return true;
}

bool Object(const Argument& a) { return a.kind == ArgumentKind::Empty || a.kind == ArgumentKind::Object; }

CallCheck Refused(int position) {
    CallCheck c;
    c.outcome = CallCheck::Outcome::Mismatch;
    c.badPosition = position;
    return c;
}

}  // namespace

unsigned UsedPositions(int code) { return code >= 0 && code < kEventCount ? kUsed[code] : 0; }

CallCheck CheckCall(const Argument* args, std::size_t count) {
    CallCheck check;
    if (!args || count < static_cast<std::size_t>(kCallArguments)) return check;
    std::int16_t code = 0;
    if (!Integer(args[0], code)) return Refused(1);
    if (code < 0 || code >= kEventCount) return check;
    const unsigned used = kUsed[code];
    auto at = [&](int position) -> const Argument& { return args[position - 1]; };
    for (int p = kFirstObjectPosition; p <= kLastObjectPosition; ++p)
        if ((used & (1u << p)) && !Object(at(p))) return Refused(p);
    if ((used & P9) && !Integer(at(kShortPosition), check.shortValue)) return Refused(kShortPosition);
    if ((used & P10) && !Integer(at(kLongPosition), check.longValue)) return Refused(kLongPosition);
    check.outcome = CallCheck::Outcome::Run;
    check.code = code;
    check.used = used;
    return check;
}

}  // namespace hostcall
