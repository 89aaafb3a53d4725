// The export dialog's resources for the section pages of its rules: each page's template and tab
// caption, each box's control.
#pragma once

#include "exchange/export_dialog_rules.h"

namespace tv::exchange {

int SectionPageDialogId(SectionPageKind page);
int SectionPageCaptionId(SectionPageKind page);
int SectionBoxControlId(SectionBoxKind box);

}  // namespace tv::exchange
