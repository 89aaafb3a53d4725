// The top chart's run options as the model's general element, its main view, the default shift
// files of the run, one macro per descriptor of the descriptive attributes and variables, and
// the warm-up macro. Subcharts' own options play no part in the model.
#pragma once

#include "platform/cstring.h"

class CHART;
class GENERAL_OPTIONS;
class MODEL;
class SHIFT_ASSG;

namespace translator_general_options {

void Translate(MODEL& model, SHIFT_ASSG& shifts, GENERAL_OPTIONS& options, const CHART& chart);
// One macro per line-feed separated piece that is not empty, numbered "1", "2", ... within the
// list; a carriage return stays in its piece and the element's naming cleans it.
void AddDescriptorMacros(MODEL& model, CString list);

}  // namespace translator_general_options
