#include "modelgen/model/qv_element.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "modelgen/model/model_exceptions.h"

namespace {

struct Counters {
    std::array<std::uint16_t, QV_ELEMENT::kTypeCount> indexNumbers;
    std::array<std::int32_t, QV_ELEMENT::kTypeCount> nameCounters;
};

std::optional<Counters>& TypeCounters() {
    static std::optional<Counters> counters;
    return counters;
}

// The names of one generation: a model of many thousand elements registers every name. Open
// addressing over one array of slots, each the name's hash and its place among the names, so a
// name costs no heap piece of its own (short names live inside their string).
class UsedNameSet {
public:
    // False when the name is registered already.
    bool Insert(const std::string& name) {
        if (2 * (names.size() + 1) > slots.size()) Rehash(slots.empty() ? 64 : 2 * slots.size());
        const std::uint32_t hash = static_cast<std::uint32_t>(std::hash<std::string>()(name));
        const std::size_t mask = slots.size() - 1;
        for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
            Slot& slot = slots[at];
            if (slot.place == 0) {
                names.push_back(name);
                slot = {hash, static_cast<std::uint32_t>(names.size())};
                return true;
            }
            if (slot.hash == hash && names[slot.place - 1] == name) return false;
        }
    }

    void Clear() {
        names.clear();
        std::fill(slots.begin(), slots.end(), Slot{});
    }

private:
    struct Slot {
        std::uint32_t hash = 0;
        std::uint32_t place = 0;  // 1 + the name's index; 0 for a free slot
    };

    void Rehash(std::size_t count) {
        std::vector<Slot> fresh(count);
        for (const Slot& slot : slots) {
            if (slot.place == 0) continue;
            std::size_t at = slot.hash & (count - 1);
            while (fresh[at].place != 0) at = (at + 1) & (count - 1);
            fresh[at] = slot;
        }
        slots = std::move(fresh);
    }

    std::vector<std::string> names;
    std::vector<Slot> slots;  // a power of two, at most half in use
};

UsedNameSet& UsedNames() {
    static UsedNameSet names;
    return names;
}

Counters& RequireCounters(int typeId, const char* operation) {
    auto& counters = TypeCounters();
    CString message;
    if (!counters) {
        message.Format("QV_ELEMENT::%s not initialized", operation);
        throw xModelWrite(message);
    }
    if (typeId < 0 || typeId >= QV_ELEMENT::kTypeCount) {
        message.Format("QV_ELEMENT::%s: no counter for element type %d", operation, typeId);
        throw xModelWrite(message);
    }
    return *counters;
}

}  // namespace

std::uint16_t QV_ELEMENT::pIndexNumbers(int typeId) {
    return RequireCounters(typeId, "pIndexNumbers").indexNumbers[static_cast<std::size_t>(typeId)]++;
}

std::int32_t* QV_ELEMENT::pNameCounters(int typeId) {
    return &RequireCounters(typeId, "pNameCounters").nameCounters[static_cast<std::size_t>(typeId)];
}

void QV_ELEMENT::InitCounters() {
    Counters fresh;
    fresh.indexNumbers.fill(1);
    fresh.nameCounters.fill(1);
    TypeCounters() = fresh;
}

void QV_ELEMENT::FreeCounters() { TypeCounters().reset(); }

CString& MakeElementName(CString& result, CString& text, const char* prefix, std::int32_t* counter) {
    text.TrimRight();
    if (!text.IsEmpty()) {
        result = text;
        result.Replace(' ', '_');
        result.Replace('-', '_');
    } else {
        result.Format("%s%d", prefix, *counter);
        ++*counter;
    }
    RegisterName(result);
    text = result;
    return result;
}

CString& RegisterExactName(CString& result, const CString& name) {
    if (name.IsEmpty()) throw xDuplicateName("");
    result = name;
    RegisterName(result);
    return result;
}

void RegisterName(const CString& name) {
    if (!UsedNames().Insert(name.str())) throw xDuplicateName(name);
}

void ClearUsedNames() { UsedNames().Clear(); }
