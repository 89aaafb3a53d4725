// Subcharts: the run's table of loaded subchart files and their uses, and the translation
// object of a subchart activity, which loads, places and translates the subchart's chart.
#include "modelgen/translate/subcharts.h"

#include <memory>

#include "chart/chart.h"
#include "chart/node_symbols.h"
#include "foundation/file_path.h"
#include "foundation/list_exceptions.h"
#include "modelgen/graphics/background_graphics.h"
#include "modelgen/model/model.h"
#include "modelgen/model/qv_view.h"
#include "modelgen/translate/trans_common.h"
#include "modelgen/translate/translator.h"
#include "modelgen/translate/trn_subchart.h"

// Needs the chart that the TRN_SUBCHART constructor sets at its end.
const CString& Subchart::GetChartPath() const { return trn->chart->GetPath(); }

const CString& Subchart::GetChartName() const { return trn->chart->GetName(); }

// Both sides of the table are tried: with a resolved path of lib\Paint.abc, a loaded path of
// LIB\paint matches by the first test, and a name of lib\paint.ABC by the second.
Subchart* SubchartTable::FindSubchart(const CString& resolvedPath) const {
    const FILE_PATH parts(resolvedPath);
    const CString withoutExtension = parts.directory + parts.baseName;
    for (std::uint32_t i = 0; i < subcharts.GetCount(); ++i) {
        Subchart* subchart = subcharts.GetAt(i);
        if (withoutExtension.CompareNoCase(subchart->GetChartPath()) == 0 ||
            resolvedPath.CompareNoCase(subchart->GetChartName()) == 0) {
            return subchart;
        }
    }
    return nullptr;
}

// The index is taken after the Add, so index n sits at list position n - 1. GetUseCount relies on
// that.
void SubchartTable::AddSubchart(Subchart* subchart) {
    subcharts.Add(subchart);
    subchart->SetIndex(static_cast<int>(subcharts.GetCount()));
}

// The position counts from 0, unlike the index it returns, and is not checked here.
int SubchartTable::GetSubchartIndex(int position) const {
    return subcharts.GetAt(static_cast<std::uint32_t>(position))->GetIndex();
}

// The bounds test keeps an index of 0, or the -1 of a subchart not yet numbered, from reaching the
// list.
int SubchartTable::GetUseCount(int index) const {
    if (index < 1 || static_cast<std::uint32_t>(index) > subcharts.GetCount()) return 0;
    return subcharts.GetAt(static_cast<std::uint32_t>(index - 1))->count;
}

// Matches the activity by pointer, not by name, and returns the first use found.
int SubchartTable::FindInstance(const ACTIVITY_NODE* symbol, int index) const {
    for (std::uint32_t i = 0; i < refs.GetCount(); ++i) {
        const SubchartRef* ref = refs.GetAt(i);
        if (ref->symbol == symbol && ref->index == index) return ref->instance;
    }
    return -1;
}

namespace {

// Index and instance together identify a use, because instances are numbered anew for each
// subchart.
const SubchartRef* RefOf(const PLIST<SubchartRef>& refs, int index, int instance) {
    for (std::uint32_t i = 0; i < refs.GetCount(); ++i) {
        const SubchartRef* ref = refs.GetAt(i);
        if (ref->index == index && ref->instance == instance) return ref;
    }
    return nullptr;
}

}  // namespace

ACTIVITY_NODE* SubchartTable::FindSymbol(int index, int instance) const {
    const SubchartRef* ref = RefOf(refs, index, instance);
    return ref ? ref->symbol : nullptr;
}

TRANSLATOR* SubchartTable::FindUser(int index, int instance) const {
    const SubchartRef* ref = RefOf(refs, index, instance);
    return ref ? ref->user : nullptr;
}

// Deletes the table's own records. The TRN_SUBCHART, activity and translator they point to are not
// deleted by their destructors.
void SubchartTable::Clear() {
    subcharts.DeleteAll();
    refs.DeleteAll();
}

// ---------------------------------------------------------------------------------------------

namespace {

[[noreturn]] void NotFound(ACTIVITY_NODE* activity) {
    CString text;
    text.Format("Unable to find the submodel \"%s\"", activity->subChart.c_str());
    throw xChartUser(activity, text, "Tallyvorence");
}

// True when the file is the chart of the translator or of one around it: loading it again
// would nest the chart inside itself without end.
bool IsOpenAround(const TRANSLATOR& translator, const CString& chartPath) {
    for (const TRANSLATOR* level = &translator; level; level = level->parentSubchart ? level->parentSubchart->parent : nullptr) {
        if (level->chart && chartPath.CompareNoCase(level->chart->GetPath()) == 0) return true;
    }
    return false;
}

// Every failure of reading the chart data file gives the one message.
void LoadSubchart(ACTIVITY_NODE* activity, CHART& loaded) {
    try {
        loaded.LoadData();
    } catch (X_BASE* error) {
        // X_BASE errors are thrown as pointers, so the one who catches them has to free them.
        delete error;
        NotFound(activity);
    } catch (...) {
        NotFound(activity);
    }
}

}  // namespace

// Loads and places the chart but visits none of its symbols; that waits for RunChildPass0. If this
// constructor throws, the destructor doesn't run, so chart and translator stay in unique_ptr until
// the end.
TRN_SUBCHART::TRN_SUBCHART(ACTIVITY_NODE* activity, TRANSLATOR* parentTranslator)
    : TRN_NODE(activity), parent(parentTranslator) {
    auto loaded = std::make_unique<CHART>(activity->subChart.c_str(), parent->chart->GetPath().c_str());
    // Tested before the data is read, as the path is already known from the constructor.
    if (IsOpenAround(*parent, loaded->GetPath())) {
        CString text;
        text.Format("The submodel \"%s\" uses itself, directly or through other submodels.",
                    activity->subChart.c_str());
        throw xTransUser(activity, text);
    }
    LoadSubchart(activity, *loaded);

    TRANS_COMMON& common = TRANS_COMMON::Get();
    // A reference, so the change made below is seen by the next subchart placed in this run.
    LRECT& used = common.usedArea;
    // Starts at the left edge of the used area and 140 below its bottom: with a bottom of 500 the
    // chart begins at y 640.
    const LPOINT origin(used.first.x, used.second.y + 140);
    loaded->SetOrigin(origin);
    const LRECT extent = loaded->GetExtent();
    const std::int32_t width = extent.second.x - extent.first.x;
    const std::int32_t height = extent.second.y - extent.first.y;
    common.model->Add(new QV_VIEW(activity->name, origin.x, origin.y, width, height));
    used.second.y += height;
    LoadBackground(loaded.get(), common.model, origin);

    auto translator = std::make_unique<CHILD_TRANSLATOR>(this, activity, activity->mapName);
    translator->SetChart(loaded.get());
    // From here on nothing can throw, so both raw pointers are set together and the destructor
    // becomes their owner.
    chart = loaded.release();
    child = translator.release();
}

// The child goes first because it was given the chart by SetChart and may not outlive it.
TRN_SUBCHART::~TRN_SUBCHART() {
    delete child;
    child = nullptr;
    delete chart;
    chart = nullptr;
}

void TRN_SUBCHART::RunChildPass0() { child->VisitAllSymbols(); }

// The child keeps its own copy of the index, so setting the member directly would leave the two
// apart.
void TRN_SUBCHART::SetIndex(int newIndex) {
    index = newIndex;
    child->SetIndex(newIndex);
}

void TRN_SUBCHART::MapChildConnections() { child->MapConnections(); }

void TRN_SUBCHART::TranslateChildNodes() { child->TranslateNodes(); }

void TRN_SUBCHART::TranslateChildConnections() { child->TranslateConnections(); }

void TRN_SUBCHART::TranslateChildUserElements() { child->TranslateUserElements(); }
