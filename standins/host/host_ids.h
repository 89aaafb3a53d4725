// Class ids, interface ids and event codes of the stand-in flowcharting host.
#pragma once

#include <windows.h>

namespace standin {

// The host application's class id; its ProgID is "ABCFlow.Application".
// {B9513B80-ECC8-101A-9DC4-0000C0B58E81}
extern const CLSID CLSID_ABCFlowApplication;
// The test-control interface, reached by QueryInterface on the application object.
// {5E0C7A21-3B44-4C1D-9A57-7D2B1E6F0A10}
extern const IID IID_IHostTestControl;
// Class id under which the test-control object is in the running object table, so that a script
// can reach it with GetObject(, "ABCFlowStandin.TestControl").
// {5E0C7A22-3B44-4C1D-9A57-7D2B1E6F0A10}
extern const CLSID CLSID_HostTestControl;

constexpr int kEventCount = 40;
// Event names by their code: the code is the first argument of the add-on's "Call".
extern const char* const kEventNames[kEventCount];
int EventCodeOf(const char* name);  // -1 when the host has no such event

enum EventCode : short {
    evDoubleClickSUBCLASS = 0, evDeleteSUBCLASS, evSpecialKeySUBCLASS, evChartChangeNOTIFY,
    evExclusiveSelectionNOTIFY, evChartActivateNOTIFY, evChartNewNOTIFY, evChartOpenNOTIFY,
    evChartCloseSUBCLASS, evObjectFontChangeNOTIFY, evObjectLineAttachNOTIFY, evObjectMoveSUBCLASS,
    evObjectMovedNOTIFY, evFieldValueChangedNOTIFY, evNewShapeNOTIFY, evReplaceShapeNOTIFY,
    evNewLineNOTIFY, evObjectSizedNOTIFY, evObjectSizeSUBCLASS, evObjectClickSUBCLASS, evLinkNOTIFY,
    evChartPasteNOTIFY, evAppQuitSUBCLASS, evAppQuitNOTIFY, evAppMenuSUBCLASS, evAppMenuPopupSUBCLASS,
    evAppMenuHintSUBCLASS, evObjectTextChangedNOTIFY, evObjectLineDeAttachNOTIFY, evChartDeActivateNOTIFY,
    evChartSavedNOTIFY, evSelectionChangeNOTIFY, evDeleteShapeNOTIFY, evDeleteLineNOTIFY,
    evFieldViewerShowSUBCLASS, evFieldViewerHideSUBCLASS, evFieldSetupDialogSUBCLASS,
    evObjectRightClickSUBCLASS, evChartCloseNOTIFY, evChartCopyNOTIFY
};

}  // namespace standin
