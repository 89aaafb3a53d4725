/*
 * Turns a chart's general options into the general record, the main view and the macros of the
 * model, and sets the default shift files. The TRANSLATOR members at the end fetch the model and
 * the shift assignment from the common state and pass them to the namespace functions, which work
 * only on their arguments. Both members throw when the model is not there yet, so it has to be
 * made first. The splitting of descriptor lists into macros is shared by the options' own
 * attributes and variables and by callers of the TRANSLATOR member.
 */
#include "modelgen/translate/translator_general_options.h"

#include "chart/chart.h"
#include "chart/general_options.h"
#include "foundation/file_path.h"
#include "modelgen/model/model.h"
#include "modelgen/model/qv_general.h"
#include "modelgen/model/qv_macro.h"
#include "modelgen/model/qv_view.h"
#include "modelgen/translate/shifts.h"
#include "modelgen/translate/trans_common.h"
#include "modelgen/translate/translator.h"

namespace translator_general_options {
namespace {

constexpr std::int32_t kDescriptive = 2;

// Variables are attribute items too.
template <class ITEM>
void AddDescriptiveItems(MODEL& model, const LBLIST<ITEM>& items) {
    for (std::uint32_t i = 0; i < items.GetCount(); ++i) {
        // Items of another type are passed over; for a descriptive one the text is the list of
        // descriptors, one to a line.
        if (items.GetAt(i)->type == kDescriptive) AddDescriptorMacros(model, items.GetAt(i)->text);
    }
}

}  // namespace

void Translate(MODEL& model, SHIFT_ASSG& shifts, GENERAL_OPTIONS& options, const CHART& chart) {
    const CString run = options.runLength.ToString();
    CString replications;
    replications.Format("%d", static_cast<int>(options.replications));
    const CString folder = FILE_PATH(chart.GetPath()).GetFolder();
    // A unit the options page never offers is taken as minutes, as the scoreboard factor takes it.
    const auto unit = static_cast<std::uint16_t>(options.GetModelUnit() + 1);
    // The warm-up is given as the name WarmupTime, not as a value; the macro added at the end of
    // this function supplies it, so both spellings must agree.
    model.SetGeneral(new QV_GENERAL(options.text, run, "WarmupTime", replications, unit, 2, options.showAnimation,
                                    options.glib.fileName, folder));

    // The last entry of each kind is the default.
    CString activityFile;
    CString resourceFile;
    int activityInterrupt = 0;
    int resourceInterrupt = 0;
    for (std::uint32_t i = 0; i < options.extFiles.GetCount(); ++i) {
        const EXT_FILE* file = options.extFiles.GetAt(i);
        if (file->GetKind() == EF_ACTIVITY_SHIFT_FILE) {
            activityFile = file->fileName;
            activityInterrupt = file->interrupt;
        } else if (file->GetKind() == EF_RESOURCE_SHIFT_FILE) {
            resourceFile = file->fileName;
            resourceInterrupt = file->interrupt;
        }
    }
    // A kind without a file in the options is still passed on, with an empty name and interrupt 0.
    shifts.SetDefaultShiftFiles(activityFile, activityInterrupt, resourceFile, resourceInterrupt);

    const LRECT extent = chart.GetExtent();
    // The view starts at 0, 0 and takes only the width and height of the chart's extent, wherever
    // the chart itself lies.
    model.Add(new QV_VIEW("Main", 0, 0, extent.second.x - extent.first.x, extent.second.y - extent.first.y));

    AddDescriptiveItems(model, options.attributes);
    AddDescriptiveItems(model, options.variables);

    // The macro is added even for a blank warm-up, as "0", because the general record refers to it
    // in every case.
    const CString warmup = options.warmupLength.value.IsEmpty() ? CString("0") : options.warmupLength.ToString();
    model.Add(new QV_MACRO("WarmupTime", warmup, ""));
}

void AddDescriptorMacros(MODEL& model, CString list) {
    // The added line end closes the last descriptor, which the loop would otherwise never reach;
    // the list is a by-value copy, so the caller's text is unchanged.
    list += '\n';
    int start = 0;
    int number = 1;
    for (int i = 0; i < list.GetLength(); ++i) {
        if (list.GetAt(i) != '\n') continue;
        // Empty lines make no macro and use up no number: "Red\n\nBlue" gives Red as 1 and Blue as
        // 2.
        if (i > start) {
            CString text;
            text.Format("%d", number++);
            model.Add(new QV_MACRO(list.Mid(start, i - start), text, ""));
        }
        start = i + 1;
    }
}

}  // namespace translator_general_options

void TRANSLATOR::TranslateGeneralOptions(GENERAL_OPTIONS& options) {
    TRANS_COMMON& common = TRANS_COMMON::Get();
    // Checked here because the namespace function takes both by reference and could not detect a
    // null.
    if (!common.model || !common.shiftAssignment) throw xCString("The run's model is made before its general options.");
    translator_general_options::Translate(*common.model, *common.shiftAssignment, options, *chart);
}

void TRANSLATOR::AddDescriptorMacros(CString list) {
    MODEL* model = TRANS_COMMON::Get().model;
    if (!model) throw xCString("The run's model is made before its descriptor macros.");
    translator_general_options::AddDescriptorMacros(*model, list);
}
