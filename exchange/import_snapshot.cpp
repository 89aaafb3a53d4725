/*
 * Takes a copy of a chart's options and symbol data in memory and can put it back into the same
 * objects. The constructor writes the options first and then the symbols by index, and Restore
 * reads the image in exactly that order, so a change to one loop needs the same change in the
 * other. Values the image cannot carry travel beside it in members of their own.
 */
#include "exchange/import_snapshot.h"

#include <array>

#include "chart/chart.h"
#include "chart/conn_symbols.h"
#include "chart/node_symbols.h"
#include "chart/symbol_kinds.h"
#include "chart/read_visitor.h"
#include "chart/write_visitor.h"

namespace {

constexpr const char* kSnapshotName = "(the chart before the import)";

// The lists' current elements, which the data file does not hold.
template <class Options>
std::array<std::int32_t*, 5> Currents(Options& o) {
    // Both directions use this order, so current_[2] is always the variables' current element; a
    // sixth entry would also need a larger current_.
    return {&o.extFiles.current, &o.attributes.current, &o.variables.current, &o.params.current,
            &o.scenarios.current};
}

}  // namespace

ImportSnapshot::ImportSnapshot(CHART& chart)
    : chart_(chart), modified_(chart.modified), optionsModified_(chart.options.modified) {
    WRITE_VISITOR writer(kSnapshotName, 1);
    chart.options.Accept(writer);
    for (std::uint32_t i = 0; i < chart.GetSymbolCount(); ++i) {
        SYMBOL* symbol = chart.GetSymbol(i);
        symbol->Accept(writer);
        if (ENTITY_NODE* entity = symbol->AsEntityNode()) statistics_.emplace_back(entity, entity->statistics);
    }
    image_ = writer.GetImage();
    const auto currents = Currents(chart.options);
    for (std::size_t i = 0; i < currents.size(); ++i) current_[i] = *currents[i];
}

void ImportSnapshot::Restore() {
    READ_VISITOR reader(kSnapshotName, image_);
    chart_.options.Accept(reader);
    const auto currents = Currents(chart_.options);
    for (std::size_t i = 0; i < currents.size(); ++i) *currents[i] = current_[i];
    for (std::uint32_t i = 0; i < chart_.GetSymbolCount(); ++i) {
        SYMBOL* symbol = chart_.GetSymbol(i);
        // The writer puts a type tag before each symbol's data; it is consumed here because the
        // symbol already exists and reads only its own fields.
        reader.ReadTypeTag();
        // Reading adds to these lists: they are read back whole.
        symbol->links.RemoveAll();
        if (CONN* line = symbol->AsConn()) line->points.DeleteAll();
        if (SCHED_ARV* sched = symbol->AsSchedArv()) sched->schedule.DeleteAll();
        if (DAILY_ARV* daily = symbol->AsDailyArv()) {
            for (auto& day : daily->pattern) day.DeleteAll();
        }
        symbol->Accept(reader);
    }
    // This must follow the symbol loop: a level of -1 comes back from the image as another value,
    // and this assignment makes it -1 again.
    for (const auto& [entity, level] : statistics_) entity->statistics = level;
    // The marks are put back last, so nothing done while reading can leave them changed.
    chart_.modified = modified_;
    chart_.options.modified = optionsModified_;
}
