/*
 * Keeps the event names in one fixed table and hands out spans of it, so registering and taking
 * back a group walk the same names in the same order. The spans point into static storage, so
 * callers may keep them.
 */
#include "host/win32/event_registration.h"

namespace {

// Where the table is cut: of its 40 names, kMenu gets indices 0 to 2 and kOther gets 3 to 39. A
// menu event added at the front must raise this count too, or the last menu name slips into
// kOther.
constexpr int kMenuEventCount = 3;

// The menu events, then the 37 others.
const char* const kEventNames[] = {
    "AppMenuHintSUBCLASS", "AppMenuPopupSUBCLASS", "AppMenuSUBCLASS",
    "AppQuitNOTIFY", "AppQuitSUBCLASS", "ChartActivateNOTIFY", "ChartDeActivateNOTIFY", "ChartSavedNOTIFY",
    "ChartChangeNOTIFY", "ChartCloseSUBCLASS", "ChartCloseNOTIFY", "ChartNewNOTIFY", "ChartOpenNOTIFY",
    "ChartCopyNOTIFY", "ChartPasteNOTIFY", "DeleteSUBCLASS", "DoubleClickSUBCLASS", "ExclusiveSelectionNOTIFY",
    "FieldValueChangedNOTIFY", "LinkNOTIFY", "NewLineNOTIFY", "DeleteLineNOTIFY", "NewShapeNOTIFY",
    "DeleteShapeNOTIFY", "ObjectClickSUBCLASS", "ObjectFontChangeNOTIFY", "ObjectLineAttachNOTIFY",
    "ObjectLineDeAttachNOTIFY", "ObjectMovedNOTIFY", "ObjectMoveSUBCLASS", "ObjectSizedNOTIFY",
    "ObjectSizeSUBCLASS", "ObjectTextChangedNOTIFY", "ReplaceShapeNOTIFY", "SelectionChangeNOTIFY",
    "SpecialKeySUBCLASS", "FieldViewerShowSUBCLASS", "FieldViewerHideSUBCLASS", "FieldSetupDialogSUBCLASS",
    "ObjectRightClickSUBCLASS",
};

}  // namespace

std::span<const char* const> HostEventNames(HostEventGroup group) {
    std::span<const char* const> all(kEventNames);
    switch (group) {
    case HostEventGroup::kMenu: return all.first(kMenuEventCount);
    case HostEventGroup::kOther: return all.subspan(kMenuEventCount);
    case HostEventGroup::kAll: break;
    }
    // Reached by kAll, which leaves the switch without narrowing the span.
    return all;
}

void RegisterHostEventGroup(const ABCFlowApplication& app, HostEventGroup group) {
    for (const char* name : HostEventNames(group)) app.RegisterEvent(kAddOnName, name);
}

void UnregisterHostEventGroup(const ABCFlowApplication& app, HostEventGroup group) {
    for (const char* name : HostEventNames(group)) app.UnregisterEvent(name);
}
