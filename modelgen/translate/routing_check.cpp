/*
 * Decides whether the routings at one activity can stand together, by testing every ordered pair
 * of kinds on a side against a table of bit masks. CheckRoutingCombinations is the entry: it lets
 * the common small cases through on counts alone, otherwise gathers the kinds into an input and an
 * output list and hands each list to CheckRoutingSide. That method asks IsCombinationAllowed about
 * each pair and writes the user's message at the first refusal. The table is constant and the
 * check changes nothing in the activity, so its counts and line facts must be complete before the
 * call.
 */
#include "modelgen/translate/routing_check.h"

#include "chart/conn_symbols.h"
#include "modelgen/translate/trn_conn.h"
#include "modelgen/translate/trn_place_node.h"

namespace {

// One bit per kind, so a mask is a set of kinds and a pair is tested with a single AND. A new kind
// needs a free bit here, a case in RoutingKindBit and in RoutingTypeName, and a table row if it
// refuses anything itself.
constexpr std::uint32_t kPercent = 0x1;
constexpr std::uint32_t kConditional = 0x2;
constexpr std::uint32_t kOrdered = 0x4;
constexpr std::uint32_t kAttach = 0x8;
constexpr std::uint32_t kPickup = 0x10;
constexpr std::uint32_t kDetach = 0x20;
constexpr std::uint32_t kCreate = 0x40;
constexpr std::uint32_t kRenege = 0x80;
constexpr std::uint32_t kAlternate = 0x100;
constexpr std::uint32_t kElse = 0x200;

// A row's own bit means the kind may be used only once on that side. The end row's kind is no
// routing kind.
const RoutingCombination kRoutingCombinationTable[] = {
    {SYMBOL::ST_PERCENT_RTG, 0, kConditional | kOrdered | kAttach | kPickup | kElse},
    {SYMBOL::ST_CONDITIONAL_RTG, 0, kPercent | kOrdered | kAttach | kPickup | kElse},
    {SYMBOL::ST_ORDERED_RTG, 0, kPercent | kConditional | kAttach | kPickup | kAlternate},
    {SYMBOL::ST_ATTACH_RTG, kPickup, kPercent | kConditional | kOrdered | kPickup | kAlternate},
    {SYMBOL::ST_PICKUP_RTG, kAttach, kPercent | kConditional | kOrdered | kAttach | kAlternate},
    {SYMBOL::ST_DETACH_RTG, 0, kElse},
    {SYMBOL::ST_CREATE_RTG, 0, kElse},
    {SYMBOL::ST_RENEGE_RTG, 0, kRenege | kElse},
    {SYMBOL::ST_ALTERNATE_RTG, 0, kElse},
    {SYMBOL::ST_ELSE_RTG, 0, kDetach | kCreate | kRenege | kAlternate | kElse},
    {27, 0, 0},
};

}  // namespace

// A result of 0 makes the kind pass every mask, so a kind missing from this switch is never
// refused as the other of a pair.
std::uint32_t RoutingKindBit(std::int32_t kind) {
    switch (kind) {
        case SYMBOL::ST_PERCENT_RTG: return kPercent;
        case SYMBOL::ST_CONDITIONAL_RTG: return kConditional;
        case SYMBOL::ST_ORDERED_RTG: return kOrdered;
        case SYMBOL::ST_ATTACH_RTG: return kAttach;
        case SYMBOL::ST_PICKUP_RTG: return kPickup;
        case SYMBOL::ST_DETACH_RTG: return kDetach;
        case SYMBOL::ST_CREATE_RTG: return kCreate;
        case SYMBOL::ST_RENEGE_RTG: return kRenege;
        case SYMBOL::ST_ALTERNATE_RTG: return kAlternate;
        case SYMBOL::ST_ELSE_RTG: return kElse;
        default: return 0;
    }
}

// The translated source is preferred, so the line's own source id is read only while TrnOf gives
// no object or the object is not a connection.
bool LeavesFrom(CONN* conn, const SYMBOL* node) {
    TRN_SYMBOL* object = TrnOf(conn);
    TRN_CONN* translated = object ? object->AsConn() : nullptr;
    if (translated) return translated->source == node;
    return conn->GetSourceId() == static_cast<std::int32_t>(node->GetId());
}

// The names go straight into the user's message, and CheckRoutingSide compares them to tell a
// repeated kind from two different ones.
const char* RoutingTypeName(std::int32_t kind) {
    switch (kind) {
        case SYMBOL::ST_PERCENT_RTG: return "Percent";
        case SYMBOL::ST_CREATE_RTG: return "Create";
        case SYMBOL::ST_ATTACH_RTG: return "Attach";
        case SYMBOL::ST_DETACH_RTG: return "Detach";
        case SYMBOL::ST_CONDITIONAL_RTG: return "Conditional";
        case SYMBOL::ST_PICKUP_RTG: return "Pickup";
        case SYMBOL::ST_ORDERED_RTG: return "Ordered";
        case SYMBOL::ST_ALTERNATE_RTG: return "Alternate";
        case SYMBOL::ST_RENEGE_RTG: return "Renege";
        case SYMBOL::ST_ELSE_RTG: return "Else";
        default: return "<Unknown Routing Type>";
    }
}

// The row points into the constant table, so callers may keep it and must not free it. Null means
// the kind has no refusals of its own.
const RoutingCombination* ROUTING_CHECK::FindCombinationRow(std::int32_t kind) {
    for (const RoutingCombination& row : kRoutingCombinationTable) {
        if (row.kind == kind) return &row;
    }
    return nullptr;
}

// Allowed means that the bit is absent from the mask: Else (0x200) against the Detach output mask
// (0x200) leaves a bit and is refused, while Create (0x40) leaves 0 and passes.
bool ROUTING_CHECK::KindAllowedByMask(std::int32_t kind, std::uint32_t mask) {
    return (RoutingKindBit(kind) & mask) == 0;
}

// The answer is one-directional: on the output side Percent refuses Else, but asking with Else as
// kind and Percent as other gives true. A caller must ask both ways round. Any side other than
// INPUT is read as output.
bool ROUTING_CHECK::IsCombinationAllowed(int side, std::int32_t kind, std::int32_t other) {
    const RoutingCombination* row = FindCombinationRow(kind);
    if (!row) return true;
    return KindAllowedByMask(other, side == INPUT ? row->inputMask : row->outputMask);
}

// Adds to the lists without emptying them, so the caller passes fresh ones.
void ROUTING_CHECK::CollectRoutingKinds(KindList& inputs, KindList& outputs) const {
    // From the facts noted of the lines: the lines themselves are not read again here.
    for (std::uint32_t i = 0; i < activity->conns.GetCount(); ++i) {
        const TRN_LINE_FACTS& facts = activity->conns.FactsAt(i);
        if (!facts.Is(TRN_LINE_FACTS::ROUTING)) continue;
        (facts.Is(TRN_LINE_FACTS::LEAVES) ? outputs : inputs).Add(facts.type);
    }
    // Routings of other chart levels that the connection mapping ended here come in too.
    for (std::uint32_t i = 0; i < activity->crossingIn.GetCount(); ++i) {
        inputs.Add(activity->crossingIn.GetAt(i)->GetType());
    }
}

// Leaves message untouched when the side is accepted. On refusal the text depends on the order of
// the list, since the first refused pair is the one reported.
bool ROUTING_CHECK::CheckRoutingSide(const char* activityName, int side, const KindList& kinds, CString& message) {
    const std::uint32_t count = kinds.GetCount();
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::int32_t kind = kinds.GetAt(i);
        // Starts from 0 and not from i + 1 because a refusal may stand in one row of the pair
        // only. With outputs Else, Percent the pass for Else finds nothing, and the pass for
        // Percent then refuses Else.
        for (std::uint32_t j = 0; j < count; ++j) {
            // Skips the same position, not the same kind: a second Renege at another position is
            // still compared and meets Renege's own bit in the output mask.
            if (j == i) continue;
            const std::int32_t other = kinds.GetAt(j);
            if (IsCombinationAllowed(side, kind, other)) continue;
            message.Format("Invalid connection at %s:\n\n", activityName);
            const char* name = RoutingTypeName(kind);
            const char* otherName = RoutingTypeName(other);
            CString reason;
            // Compares the text, as CString, and not the pointers. Equal names mean the kind
            // refused a second one of itself, which needs the other wording.
            if (CString(name) != otherName) {
                reason.Format("The %s and %s routings may not be used together as %s routings", name, otherName,
                              side == INPUT ? "input" : "output");
            } else {
                reason.Format("The %s routing may only be used once at this activity.", name);
            }
            message += reason;
            return false;
        }
        // With a single kind the inner loop compares nothing, so a lone Else needs this test of
        // its own. Beside Attach, Pickup or Ordered it passes, because neither row of those pairs
        // refuses the other.
        if (side == OUTPUT && kind == SYMBOL::ST_ELSE_RTG && count == 1) {
            message = "You cannot use an Else routing without an \nAttach, Pickup, or Ordered routing.";
            return false;
        }
    }
    return true;
}

bool ROUTING_CHECK::CheckRoutingCombinations(CString& message) {
    // Most activities have one routing or none on each side: no two kinds to refuse side by side,
    // only an else routing alone among the outputs. The lists are made only for more; the
    // place's own routings were counted when its object was made.
    if (activity->crossingIn.GetCount() == 0 && activity->routingsIn <= 1 && activity->routingsOut <= 1 &&
        !activity->hasElseOut) {
        return true;
    }
    KindList inputs;
    KindList outputs;
    CollectRoutingKinds(inputs, outputs);
    const char* name = activity->symbol->name.c_str();
    // The && stops after a refused input side, so the output check can't overwrite its message.
    return CheckRoutingSide(name, INPUT, inputs, message) && CheckRoutingSide(name, OUTPUT, outputs, message);
}
