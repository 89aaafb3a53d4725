#include "modelgen/translate/generate_model.h"

#include <memory>

#include "chart/chart.h"
#include "chart/chart_exceptions.h"
#include "modelgen/graphics/graphics_services.h"
#include "modelgen/model/model.h"
#include "modelgen/model/run_arena.h"
#include "modelgen/translate/translator.h"
#include "platform/services/app_services.h"
#include "platform/os/clipboard.h"

namespace {

// Deletes the chart's model whichever way the generation ends.
class ModelHolder {
public:
    explicit ModelHolder(CHART& owner) : chart(owner) {}
    ~ModelHolder() { Release(); }
    void Release() {
        delete chart.model;
        chart.model = nullptr;
    }

private:
    CHART& chart;
};

void RunTranslator(CHART& chart) {
    // The translator (and with it every subchart loaded) is gone before the model and before
    // any error reaches the handlers below.
    ROOT_TRANSLATOR translator(chart.model);
    chart.Accept(translator);
}

template <class E>
E Rebuilt(const xChartBase& error) {
    E copy(error.symbol, error.message, error.caption);
    copy.symbolId = error.symbolId;
    copy.symbolName = error.symbolName;
    return copy;
}

}  // namespace

void GenerateModel(CHART& chart) {
    chart.model = nullptr;
    // Opened before the model and closed after it and the translator are gone: what they made
    // goes back in one piece.
    tv::RunArena arena;
    ModelHolder holder(chart);
    // The capture and the graphics library use the clipboard; the person's contents come back.
    tv::ClipboardKeeper personsClipboard(tv::ClipboardOwner(tv::Graphics().GetHostMainWindowHandle()));
    try {
        chart.model = new MODEL(chart.path, kModelFileHeader);
        chart.SetOrigin(LPOINT(0, 130));
        chart.options.glib.Reset();
        tv::Graphics().CaptureGraphics(chart, *chart.model);
        tv::Services().ProgressStep();
        RunTranslator(chart);
    } catch (const xCString&) {
        holder.Release();
        throw;
    } catch (const xChartUser& error) {
        holder.Release();
        error.Report();
        throw Rebuilt<xChartUser>(error);
    } catch (const xChartBase& error) {
        holder.Release();
        error.Report();
        throw Rebuilt<xChartBase>(error);
    }
}
