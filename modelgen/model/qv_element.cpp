#include "modelgen/model/qv_element.h"

#include <array>
#include <optional>
#include <unordered_set>
#include <string>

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

// A hash set rather than a list: a model of many thousand elements registers every name.
std::unordered_set<std::string>& UsedNames() {
    static std::unordered_set<std::string> names;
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
        CString name = text;
        name.Replace(' ', '_');
        name.Replace('-', '_');
        result = name;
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
    if (!UsedNames().insert(name.str()).second) throw xDuplicateName(name);
}

void ClearUsedNames() { UsedNames().clear(); }
