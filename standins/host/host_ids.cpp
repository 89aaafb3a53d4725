/*
 * Holds the values of the host's class and interface ids and the table of event names. EventCodeOf
 * turns a name into its code by finding its place in that table, so the table's order is what ties
 * names to the codes in the EventCode enum.
 */
#include "standins/host/host_ids.h"

#include <cstring>

namespace standin {

const CLSID CLSID_ABCFlowApplication = {0xB9513B80, 0xECC8, 0x101A, {0x9D, 0xC4, 0x00, 0x00, 0xC0, 0xB5, 0x8E, 0x81}};
const IID IID_IHostTestControl = {0x5E0C7A21, 0x3B44, 0x4C1D, {0x9A, 0x57, 0x7D, 0x2B, 0x1E, 0x6F, 0x0A, 0x10}};
const CLSID CLSID_HostTestControl = {0x5E0C7A22, 0x3B44, 0x4C1D, {0x9A, 0x57, 0x7D, 0x2B, 0x1E, 0x6F, 0x0A, 0x10}};

// Insert or move a name only together with its enumerator in the header: "DeleteSUBCLASS" is at
// index 1 and "ChartCopyNOTIFY" at 39. With fewer names than kEventCount the rest would be null,
// which strcmp cannot take.
const char* const kEventNames[kEventCount] = {
    "DoubleClickSUBCLASS", "DeleteSUBCLASS", "SpecialKeySUBCLASS", "ChartChangeNOTIFY",
    "ExclusiveSelectionNOTIFY", "ChartActivateNOTIFY", "ChartNewNOTIFY", "ChartOpenNOTIFY",
    "ChartCloseSUBCLASS", "ObjectFontChangeNOTIFY", "ObjectLineAttachNOTIFY", "ObjectMoveSUBCLASS",
    "ObjectMovedNOTIFY", "FieldValueChangedNOTIFY", "NewShapeNOTIFY", "ReplaceShapeNOTIFY",
    "NewLineNOTIFY", "ObjectSizedNOTIFY", "ObjectSizeSUBCLASS", "ObjectClickSUBCLASS", "LinkNOTIFY",
    "ChartPasteNOTIFY", "AppQuitSUBCLASS", "AppQuitNOTIFY", "AppMenuSUBCLASS", "AppMenuPopupSUBCLASS",
    "AppMenuHintSUBCLASS", "ObjectTextChangedNOTIFY", "ObjectLineDeAttachNOTIFY", "ChartDeActivateNOTIFY",
    "ChartSavedNOTIFY", "SelectionChangeNOTIFY", "DeleteShapeNOTIFY", "DeleteLineNOTIFY",
    "FieldViewerShowSUBCLASS", "FieldViewerHideSUBCLASS", "FieldSetupDialogSUBCLASS",
    "ObjectRightClickSUBCLASS", "ChartCloseNOTIFY", "ChartCopyNOTIFY"};

// The match is on the whole name and is case-sensitive.
int EventCodeOf(const char* name) {
    for (int i = 0; i < kEventCount; ++i)
        if (std::strcmp(kEventNames[i], name) == 0) return i;
    return -1;
}

}  // namespace standin
