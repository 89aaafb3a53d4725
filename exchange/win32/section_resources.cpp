/*
 * Translates the page and box kinds of the dialog rules into the dialog, string and control ids of
 * the Windows resources.
 */
#include "exchange/win32/section_resources.h"

#include "resources/export_dlg_ids.h"

namespace tv::exchange {

namespace {

struct PageResources {
    int dialogId;
    int captionId;
};

// Both ids of a page stand in one row, so a new page kind needs one new case here. A value without
// a case falls out of the switch and gets 0 for both.
PageResources ResourcesOf(SectionPageKind page) {
    switch (page) {
    case SectionPageKind::Activity: return {IDD_EXPORT_ACTIVITY, IDS_EXPORT_TAB_ACTIVITY};
    case SectionPageKind::Entity: return {IDD_EXPORT_ENTITY, IDS_EXPORT_TAB_ENTITY};
    case SectionPageKind::Resource: return {IDD_EXPORT_RESOURCE, IDS_EXPORT_TAB_RESOURCE};
    case SectionPageKind::Storage: return {IDD_EXPORT_STORAGE, IDS_EXPORT_TAB_STORAGE};
    case SectionPageKind::Arrival: return {IDD_EXPORT_ARRIVALS, IDS_EXPORT_TAB_ARRIVAL};
    case SectionPageKind::Routing: return {IDD_EXPORT_ROUTING, IDS_EXPORT_TAB_ROUTING};
    }
    return {0, 0};
}

}  // namespace

int SectionPageDialogId(SectionPageKind page) { return ResourcesOf(page).dialogId; }
int SectionPageCaptionId(SectionPageKind page) { return ResourcesOf(page).captionId; }

// The pages share these control ids, so an id finds a box only together with its page's window. A
// kind without a case gives 0.
int SectionBoxControlId(SectionBoxKind box) {
    switch (box) {
    case SectionBoxKind::General: return IDC_SECTION_GENERAL;
    case SectionBoxKind::Batching: return IDC_SECTION_BATCHING;
    case SectionBoxKind::ActionLogic: return IDC_SECTION_ACTION_LOGIC;
    case SectionBoxKind::Cost: return IDC_SECTION_COST;
    case SectionBoxKind::Shift: return IDC_SECTION_SHIFT;
    case SectionBoxKind::Submodel: return IDC_SECTION_SUBMODEL;
    case SectionBoxKind::Availability: return IDC_SECTION_AVAILABILITY;
    case SectionBoxKind::Name: return IDC_SECTION_NAME;
    }
    return 0;
}

}  // namespace tv::exchange
