/*
 * Carries the values of routings between the chart's ROUTE objects and rows of text. A record
 * built from a route takes its values under the export filter; one built from row texts holds what
 * was loaded. CopyValues moves loaded values into a route's record, and UpdateSymbol then writes
 * them to the route, so the two must run in that order. The four section flags guard each step,
 * and the kinds derived from SRoutingInfo let generalOn guard their own columns too.
 */
#include "exchange/routing_infos.h"

#include "chart/route_symbols.h"
#include "exchange/export_filter.h"

using tv::exchange::kBeforeAfterWords;
using tv::exchange::kWhoseEntityWords;
using tv::exchange::CodeOf;
using tv::exchange::EndName;
using tv::exchange::EnumWord;
using tv::exchange::kTimeUnitWords;
using tv::exchange::Require;
using tv::exchange::WordOf;

// The id, the type and both end names are taken whatever the filter says; the other values are
// filled in only for sections that are on. Both pointers are used at once, so neither may be null.
SRoutingInfo::SRoutingInfo(ROUTE* rtg, const ExportFilter* filter, const char* typeText)
    : generalOn(filter->GetRoutingGeneral()),
      costOn(filter->GetRoutingCost()),
      actionLogicOn(filter->GetRoutingActionLogic()),
      nameOn(filter->GetRoutingName()),
      routing(rtg),
      id(rtg->GetId()),
      type(typeText),
      fromSymbol(EndName(*rtg, rtg->sourceId)),
      toSymbol(EndName(*rtg, rtg->destId)) {
    if (generalOn) {
        moveTime = rtg->moveTime.value;
        moveTimeUnit = WordOf(rtg->moveTime.unit, kTimeUnitWords);
    }
    if (costOn) costPerMove = rtg->costPerMove;
    if (actionLogicOn) actionLogic = rtg->logic;
    if (nameOn) connectionName = rtg->name;
}

// Used for loaded rows. The routing pointer and the section flags are not set here, so they keep
// the defaults the class declares.
SRoutingInfo::SRoutingInfo(std::uint32_t idValue, const CString& typeText, const CString& fromText,
                           const CString& toText, const CString& moveTimeText, const CString& moveTimeUnitText,
                           const CString& costText, const CString& logicText, const CString& nameText)
    : id(idValue),
      type(typeText),
      fromSymbol(fromText),
      toSymbol(toText),
      moveTime(moveTimeText),
      moveTimeUnit(moveTimeUnitText),
      costPerMove(costText),
      actionLogic(logicText),
      connectionName(nameText) {}

void SRoutingInfo::UpdateSymbol() { UpdateRoute("SRoutingInfo::UpdateSymbol() No Route SYBMOL to update!"); }

// Writes the sections that are on and returns the route, so that a derived UpdateSymbol can go on
// with its own fields. The caller passes missingText so that the message names its own class. The
// id, type and ends of the route are not changed.
ROUTE* SRoutingInfo::UpdateRoute(const char* missingText) {
    ROUTE* rtg = Require(routing, missingText);
    if (generalOn) {
        rtg->moveTime.value = moveTime;
        // The third argument is HR for the move time but MIN for the renege time further down;
        // keep them apart when changing either.
        rtg->moveTime.unit = CodeOf(moveTimeUnit, kTimeUnitWords, TIME_UNIT::HR);
    }
    if (costOn) rtg->costPerMove = costPerMove;
    if (actionLogicOn) rtg->logic = actionLogic;
    if (nameOn) rtg->name = connectionName;
    return rtg;
}

// This record's flags decide, not those of loaded. With costOn alone set, costPerMove is replaced
// and everything else stays, and the id, type, end names and routing pointer are never copied.
void SRoutingInfo::CopyValues(const SRoutingInfo& loaded) {
    if (generalOn) {
        moveTime = loaded.moveTime;
        moveTimeUnit = loaded.moveTimeUnit;
    }
    if (costOn) costPerMove = loaded.costPerMove;
    if (actionLogicOn) actionLogic = loaded.actionLogic;
    if (nameOn) connectionName = loaded.connectionName;
}

// The type text is "Percent", not "Percentage" as in the class name.
SPercentageRtgInfo::SPercentageRtgInfo(PERCENT_RTG* rtg, const ExportFilter* filter)
    : SRoutingInfo(rtg, filter, "Percent") {
    // The base constructor has already set generalOn from the filter, so it can be tested here.
    if (!generalOn) return;
    percentage = rtg->percentage;
    newName = rtg->newName;
}

// The base part is a copy of the whole Routing row; the two texts come from the percentage table's
// own columns.
SPercentageRtgInfo::SPercentageRtgInfo(const SRoutingInfo& row, const CString& percentageText,
                                       const CString& newNameText)
    : SRoutingInfo(row), percentage(percentageText), newName(newNameText) {}

void SPercentageRtgInfo::UpdateSymbol() {
    ROUTE* rtg = UpdateRoute("SPercentageRtgInfo::UpdateSymbol() No Route SYBMOL to update!");
    if (!generalOn) return;
    // The percentage belongs to the percent kind and needs the narrower pointer, while newName
    // sits on ROUTE itself. The route must therefore be a percent route, which the constructor
    // taking a PERCENT_RTG* ensures.
    rtg->AsPercentRtg()->percentage = percentage;
    rtg->newName = newName;
}

// The parameter type differs from the base version's, so this hides it and doesn't override it.
// The base must be called by name or its values would stay old, and a call through an SRoutingInfo
// reference copies the base values alone.
void SPercentageRtgInfo::CopyValues(const SPercentageRtgInfo& loaded) {
    SRoutingInfo::CopyValues(loaded);
    if (!generalOn) return;
    percentage = loaded.percentage;
    newName = loaded.newName;
}

SCreateRtgInfo::SCreateRtgInfo(CREATE_RTG* rtg, const ExportFilter* filter) : SRoutingInfo(rtg, filter, "Create") {
    if (!generalOn) return;
    qty = rtg->quantity;
    createActivity = WordOf(rtg->beforeAfter, kBeforeAfterWords);
    // The route's newName is held here under another name; UpdateSymbol puts it back into newName.
    createdEntityName = rtg->newName;
}

SCreateRtgInfo::SCreateRtgInfo(const SRoutingInfo& row, const CString& qtyText, const CString& createActivityText,
                               const CString& createdNameText)
    : SRoutingInfo(row), qty(qtyText), createActivity(createActivityText), createdEntityName(createdNameText) {
    // Applied to quantities from loaded rows only; one taken from a route is kept as it stands
    // there.
    NormalizeIntegerText(qty);
}

void SCreateRtgInfo::UpdateSymbol() {
    ROUTE* rtg = UpdateRoute("SCreateRtgInfo::UpdateSymbol() No Route SYBMOL to update!");
    if (!generalOn) return;
    rtg->quantity = qty;
    // The number 1 is a code from the before/after set, so it has to stay in step with
    // kBeforeAfterWords.
    rtg->beforeAfter = CodeOf(createActivity, kBeforeAfterWords, 1);
    rtg->newName = createdEntityName;
}

void SCreateRtgInfo::CopyValues(const SCreateRtgInfo& loaded) {
    SRoutingInfo::CopyValues(loaded);
    if (!generalOn) return;
    qty = loaded.qty;
    createActivity = loaded.createActivity;
    createdEntityName = loaded.createdEntityName;
}

SAttachRtgInfo::SAttachRtgInfo(ATTACH_RTG* rtg, const ExportFilter* filter) : SRoutingInfo(rtg, filter, "Attach") {
    if (!generalOn) return;
    qty = rtg->quantity;
    // Attach and pickup share the kWhoseEntityWords table, so a changed word there affects the
    // columns of both kinds.
    attachTo = WordOf(rtg->attachTo, kWhoseEntityWords);
}

SAttachRtgInfo::SAttachRtgInfo(const SRoutingInfo& row, const CString& qtyText, const CString& attachToText)
    : SRoutingInfo(row), qty(qtyText), attachTo(attachToText) {
    NormalizeIntegerText(qty);
}

void SAttachRtgInfo::UpdateSymbol() {
    ROUTE* rtg = UpdateRoute("SAttachRtgInfo::UpdateSymbol() No Route SYBMOL to update!");
    if (!generalOn) return;
    rtg->quantity = qty;
    // Unlike the quantity, which is a field of ROUTE, attachTo exists on the attach kind only.
    rtg->AsAttachRtg()->attachTo = CodeOf(attachTo, kWhoseEntityWords, 1);
}

void SAttachRtgInfo::CopyValues(const SAttachRtgInfo& loaded) {
    SRoutingInfo::CopyValues(loaded);
    if (!generalOn) return;
    qty = loaded.qty;
    attachTo = loaded.attachTo;
}

SDetachRtgInfo::SDetachRtgInfo(DETACH_RTG* rtg, const ExportFilter* filter) : SRoutingInfo(rtg, filter, "Detach") {
    if (!generalOn) return;
    // The detach column holds the route's beforeAfter code as a word from the same table that
    // create uses.
    detach = WordOf(rtg->beforeAfter, kBeforeAfterWords);
    condition = rtg->condition;
}

SDetachRtgInfo::SDetachRtgInfo(const SRoutingInfo& row, const CString& detachText, const CString& conditionText)
    : SRoutingInfo(row), detach(detachText), condition(conditionText) {}

void SDetachRtgInfo::UpdateSymbol() {
    ROUTE* rtg = UpdateRoute("SDetachRtgInfo::UpdateSymbol() No Route SYBMOL to update!");
    if (!generalOn) return;
    rtg->beforeAfter = CodeOf(detach, kBeforeAfterWords, 1);
    rtg->AsDetachRtg()->condition = condition;
}

void SDetachRtgInfo::CopyValues(const SDetachRtgInfo& loaded) {
    SRoutingInfo::CopyValues(loaded);
    if (!generalOn) return;
    detach = loaded.detach;
    condition = loaded.condition;
}

// Both the condition and the new name hang on generalOn; there is no separate flag for either, so
// turning that section off leaves both unfilled.
SConditionalRtgInfo::SConditionalRtgInfo(CONDITIONAL_RTG* rtg, const ExportFilter* filter)
    : SRoutingInfo(rtg, filter, "Conditional") {
    if (!generalOn) return;
    condition = rtg->condition;
    newName = rtg->newName;
}

SConditionalRtgInfo::SConditionalRtgInfo(const SRoutingInfo& row, const CString& conditionText,
                                         const CString& newNameText)
    : SRoutingInfo(row), condition(conditionText), newName(newNameText) {}

void SConditionalRtgInfo::UpdateSymbol() {
    ROUTE* rtg = UpdateRoute("SConditionalRtgInfo::UpdateSymbol() No Route SYBMOL to update!");
    if (!generalOn) return;
    rtg->AsConditionalRtg()->condition = condition;
    rtg->newName = newName;
}

void SConditionalRtgInfo::CopyValues(const SConditionalRtgInfo& loaded) {
    SRoutingInfo::CopyValues(loaded);
    if (!generalOn) return;
    condition = loaded.condition;
    newName = loaded.newName;
}

SPickupRtgInfo::SPickupRtgInfo(PICKUP_RTG* rtg, const ExportFilter* filter) : SRoutingInfo(rtg, filter, "Pickup") {
    // With the general section off, pickup is not filled, and UpdateSymbol leaves the route's code
    // alone.
    if (generalOn) pickup = WordOf(rtg->pickup, kWhoseEntityWords);
}

SPickupRtgInfo::SPickupRtgInfo(const SRoutingInfo& row, const CString& pickupText)
    : SRoutingInfo(row), pickup(pickupText) {}

void SPickupRtgInfo::UpdateSymbol() {
    ROUTE* rtg = UpdateRoute("SPickupRtgInfo::UpdateSymbol() No Route SYBMOL to update!");
    if (generalOn) rtg->AsPickupRtg()->pickup = CodeOf(pickup, kWhoseEntityWords, 1);
}

void SPickupRtgInfo::CopyValues(const SPickupRtgInfo& loaded) {
    SRoutingInfo::CopyValues(loaded);
    if (generalOn) pickup = loaded.pickup;
}

SRenegeRtgInfo::SRenegeRtgInfo(RENEGE_RTG* rtg, const ExportFilter* filter) : SRoutingInfo(rtg, filter, "Renege") {
    if (!generalOn) return;
    // The time is split into a value and a unit word, as the move time is, and both halves must be
    // carried together or the number would be read in the wrong unit.
    renegeAfter = rtg->renegeAfter.value;
    renegeAfterUnit = WordOf(rtg->renegeAfter.unit, kTimeUnitWords);
    newName = rtg->newName;
}

SRenegeRtgInfo::SRenegeRtgInfo(const SRoutingInfo& row, const CString& renegeText, const CString& renegeUnitText,
                               const CString& newNameText)
    : SRoutingInfo(row), renegeAfter(renegeText), renegeAfterUnit(renegeUnitText), newName(newNameText) {}

void SRenegeRtgInfo::UpdateSymbol() {
    ROUTE* rtg = UpdateRoute("SRenegeRtgInfo::UpdateSymbol() No Route SYBMOL to update!");
    if (!generalOn) return;
    // Kept in a variable because two fields are set through it; newName still goes through the
    // ROUTE pointer.
    RENEGE_RTG* renege = rtg->AsRenegeRtg();
    renege->renegeAfter.value = renegeAfter;
    renege->renegeAfter.unit = CodeOf(renegeAfterUnit, kTimeUnitWords, TIME_UNIT::MIN);
    rtg->newName = newName;
}

void SRenegeRtgInfo::CopyValues(const SRenegeRtgInfo& loaded) {
    SRoutingInfo::CopyValues(loaded);
    if (!generalOn) return;
    renegeAfter = loaded.renegeAfter;
    renegeAfterUnit = loaded.renegeAfterUnit;
    newName = loaded.newName;
}

// An ordered routing adds no values to the base ones; its type text is what tells its row from an
// else row.
SOrderedRtgInfo::SOrderedRtgInfo(ORDERED_RTG* rtg, const ExportFilter* filter) : SRoutingInfo(rtg, filter, "Ordered") {}

SOrderedRtgInfo::SOrderedRtgInfo(const SRoutingInfo& row) : SRoutingInfo(row) {}

// Differs from the base version only in the class named by the message. The returned route isn't
// needed, as nothing is left to write.
void SOrderedRtgInfo::UpdateSymbol() { UpdateRoute("SOrderedRtgInfo::UpdateSymbol() No Route SYBMOL to update!"); }

SElseRtgInfo::SElseRtgInfo(ELSE_RTG* rtg, const ExportFilter* filter) : SRoutingInfo(rtg, filter, "Else") {}

// The Routing row is the entire record, so there are no further texts to pass.
SElseRtgInfo::SElseRtgInfo(const SRoutingInfo& row) : SRoutingInfo(row) {}

void SElseRtgInfo::UpdateSymbol() { UpdateRoute("SElseRtgInfo::UpdateSymbol() No Route SYBMOL to update!"); }
