#include "chart/model_time_units.h"

#include <cstring>
#include <string>

#include "chart/active_chart.h"
#include "chart/chart.h"
#include "platform/services/app_services.h"

namespace {

constexpr std::int32_t kModelUnits = GENERAL_OPTIONS::MODEL_DAYS + 1;

std::int32_t KnownModelUnit(std::int32_t modelUnit) {
    return modelUnit < GENERAL_OPTIONS::MODEL_SECONDS || modelUnit >= kModelUnits ? GENERAL_OPTIONS::MODEL_MINUTES
                                                                                  : modelUnit;
}

const char* ModelUnitSuffix(std::int32_t modelUnit) {
    static const char* const kSuffix[] = {"*60", "", "/60", "/(60*24)"};
    return kSuffix[KnownModelUnit(modelUnit)];
}

// Both suffixes of a value together, made once: the translation writes them after the time of
// every activity and routing. The room after the text is zeros, so a copy of all of it ends
// the text too.
struct UnitSuffixes {
    static constexpr std::size_t kRoom = 16;
    char text[kRoom];
    std::size_t length;
};

struct SuffixTable {
    UnitSuffixes entries[TIME_UNIT::HR + 1][kModelUnits];
};

SuffixTable MakeSuffixTable() {
    SuffixTable table{};
    for (std::int32_t unit = TIME_UNIT::SEC; unit <= TIME_UNIT::HR; ++unit) {
        for (std::int32_t model = 0; model < kModelUnits; ++model) {
            UnitSuffixes& entry = table.entries[unit][model];
            const std::string both = std::string(MinutesSuffixOf(unit)) + ModelUnitSuffix(model);
            std::memcpy(entry.text, both.data(), both.size());
            entry.length = both.size();
        }
    }
    return table;
}

// Made before main, from constant tables: a look-up has no first-use check to make. No
// initializer of another file asks for a time's text.
const SuffixTable kSuffixTable = MakeSuffixTable();

const UnitSuffixes& SuffixesOf(std::int32_t validUnit, std::int32_t modelUnit) {
    return kSuffixTable.entries[validUnit][KnownModelUnit(modelUnit)];
}

// Without an active chart the model unit is the options' default, minutes. An unknown one is
// told by the look-ups, as GetModelUnit tells it.
std::int32_t ActiveModelUnit() {
    const CHART* active = tv::ActiveChart();
    return active ? active->options.timeUnit : GENERAL_OPTIONS::MODEL_MINUTES;
}

}  // namespace

CString ActiveModelUnitSuffix(TIME_UNIT& time) {
    time.ValidateUnit();
    return ModelUnitSuffix(ActiveModelUnit());
}

CString InModelUnit(TIME_UNIT& time) { return InModelUnit(time, ActiveModelUnit()); }

CString InModelUnit(TIME_UNIT& time, std::int32_t modelUnit) {
    time.ValidateUnit();
    if (time.value.IsEmpty()) return CString();
    return time.value + SuffixesOf(time.unit, modelUnit).text;
}

ModelUnitText::ModelUnitText(TIME_UNIT& time) : text_(room_) { Fill(time, ActiveModelUnit()); }

ModelUnitText::ModelUnitText(TIME_UNIT& time, std::int32_t modelUnit) : text_(room_) { Fill(time, modelUnit); }

void ModelUnitText::Fill(TIME_UNIT& time, std::int32_t modelUnit) {
    // The table has a row for each valid unit: only an invalid one is handed to be mended.
    if (time.unit < TIME_UNIT::SEC || time.unit > TIME_UNIT::HR) time.ValidateUnit();
    // The value's bytes as it holds them, a nul among them too: appended as text, this is the
    // string InModelUnit makes.
    const std::string& value = time.value.str();
    const std::size_t n = value.size();
    if (n == 0) {
        room_[0] = '\0';
        return;
    }
    const UnitSuffixes& suffixes = SuffixesOf(time.unit, modelUnit);
    length_ = n + suffixes.length;
    // Most values are a few characters: copied a string's first room at once, known to be there
    // whether the string holds them in place or not, rather than through a copy call.
    constexpr std::size_t kShort = UnitSuffixes::kRoom;
    static_assert(2 * kShort <= sizeof room_, "a short value and all the suffixes' room fit");
    if (n < kShort && value.capacity() >= kShort - 1) {
        std::memcpy(room_, value.data(), kShort);
        std::memcpy(room_ + n, suffixes.text, kShort);
        return;
    }
    if (length_ < sizeof room_) {
        std::memcpy(room_, value.data(), n);
        std::memcpy(room_ + n, suffixes.text, suffixes.length + 1);
        return;
    }
    FillLonger(time, suffixes.text);
}

// Apart, so that the short texts' way needs no frame for a string.
void ModelUnitText::FillLonger(TIME_UNIT& time, const char* suffix) {
    longer_ = time.value + suffix;
    text_ = longer_.c_str();
    length_ = longer_.str().size();
}
