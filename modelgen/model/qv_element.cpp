#include "modelgen/model/qv_element.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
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
// addressing over one array of slots, each the name's hash and where its bytes lie in one pool,
// so a name costs no string of its own.
class UsedNameSet {
public:
    // False when the name is registered already.
    bool Insert(std::string_view name) {
        if (2 * (count + 1) > slots.size()) Rehash(slots.empty() ? 64 : 2 * slots.size());
        const std::uint32_t hash = Hash(name);
        const std::size_t mask = slots.size() - 1;
        for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
            Slot& slot = slots[at];
            if (slot.size == kFree) {
                if (name.size() >= kFree || pool.size() > UINT32_MAX - name.size()) throw std::length_error("name register full");
                slot = {hash, static_cast<std::uint32_t>(pool.size()), static_cast<std::uint32_t>(name.size())};
                pool.append(name.data(), name.size());
                ++count;
                return true;
            }
            if (slot.hash == hash && slot.size == name.size() &&
                std::string_view(pool.data() + slot.offset, slot.size) == name) {
                return false;
            }
        }
    }

    void Clear() {
        pool.clear();
        count = 0;
        std::fill(slots.begin(), slots.end(), Slot{});
    }

private:
    static constexpr std::uint32_t kFree = UINT32_MAX;
    struct Slot {
        std::uint32_t hash = 0;
        std::uint32_t offset = 0;
        std::uint32_t size = kFree;  // kFree for a free slot
    };

    // FNV-1a: names are a few characters long.
    static std::uint32_t Hash(std::string_view name) {
        std::uint32_t hash = 2166136261u;
        for (unsigned char c : name) hash = (hash ^ c) * 16777619u;
        return hash;
    }

    void Rehash(std::size_t size) {
        std::vector<Slot> fresh(size);
        for (const Slot& slot : slots) {
            if (slot.size == kFree) continue;
            std::size_t at = slot.hash & (size - 1);
            while (fresh[at].size != kFree) at = (at + 1) & (size - 1);
            fresh[at] = slot;
        }
        slots = std::move(fresh);
    }

    std::string pool;
    std::size_t count = 0;
    std::vector<Slot> slots;  // a power of two, at most half in use
};

UsedNameSet& UsedNames() {
    static UsedNameSet names;
    return names;
}

Counters& RequireCounters(int typeId, const char* operation) {
    auto& counters = TypeCounters();
    if (!counters) {
        CString message;
        message.Format("QV_ELEMENT::%s not initialized", operation);
        throw xModelWrite(message);
    }
    if (typeId < 0 || typeId >= QV_ELEMENT::kTypeCount) {
        CString message;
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

namespace {

// The white space that trimming a name takes off its end.
bool IsTrimmed(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

void NameElement(CString& result, const char* text, std::size_t size, const char* prefix, std::int32_t* counter) {
    while (size > 0 && IsTrimmed(text[size - 1])) --size;
    if (size != 0) {
        std::string name(text, size);
        for (char& c : name) {
            if (c == ' ' || c == '-') c = '_';
        }
        result = CString(std::move(name));
    } else {
        result.Format("%s%d", prefix, *counter);
        ++*counter;
    }
    RegisterName(result);
}

}  // namespace

CString& MakeElementName(CString& result, CString& text, const char* prefix, std::int32_t* counter) {
    NameElement(result, text.str().data(), text.str().size(), prefix, counter);
    text = result;
    return result;
}

CString& MakeElementName(CString& result, const char* text, const char* prefix, std::int32_t* counter) {
    NameElement(result, text ? text : "", text ? std::strlen(text) : 0, prefix, counter);
    return result;
}

CString& RegisterExactName(CString& result, const CString& name) {
    if (name.IsEmpty()) throw xDuplicateName("");
    result = name;
    RegisterName(result);
    return result;
}

void RegisterName(const CString& name) {
    if (!UsedNames().Insert(std::string_view(name.str()))) throw xDuplicateName(name);
}

void ClearUsedNames() { UsedNames().Clear(); }
