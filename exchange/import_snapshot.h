// ImportSnapshot: what an import may change in a chart (its options and every symbol's data),
// taken before the import with the chart data file's own writer, in memory, and read back into
// the same objects when the import fails, so a failed import leaves the chart as it was, its
// modified marks included. The symbols stay the objects the rest of the program points at.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

class CHART;
class ENTITY_NODE;

class ImportSnapshot {
public:
    explicit ImportSnapshot(CHART& chart);

    // Puts back every value the snapshot holds. The chart must hold the same symbols in the same
    // order as when the snapshot was taken (an import never adds, removes or moves one).
    void Restore();

private:
    CHART& chart_;
    std::vector<std::uint8_t> image_;
    // The entities' statistics levels: the data file holds 0 to 2, a chart also -1 (MAX).
    std::vector<std::pair<ENTITY_NODE*, std::int32_t>> statistics_;
    std::int32_t current_[5];
    std::int32_t modified_;
    std::int32_t optionsModified_;
};
