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

// The names of one generation: a model of many thousand elements registers every name, one
// now and then between the translation of shapes, so each look-up meets a cold table. Open
// addressing over slots of four bytes (a tag of the hash and the name's number), small enough to
// stay in the cache; the names lie end to end in one pool in the order they came.
class UsedNameSet {
public:
    // False when the name is registered already.
    bool Insert(std::string_view name) {
        if (2 * (count + 1) > slots.size()) Rehash(slots.empty() ? 64 : 2 * slots.size());
        const std::uint32_t hash = Hash(name);
        const std::size_t at = Find(hash, name);
        if (slots[at] != kFree) return false;
        if (count >= kMaxNames || pool.size() + name.size() > UINT32_MAX) throw std::length_error("name register full");
        entries.push_back({static_cast<std::uint32_t>(pool.size()), hash});
        pool.append(name.data(), name.size());
        ++count;
        slots[at] = Tag(hash) | static_cast<std::uint32_t>(count);
        return true;
    }

    void Clear() {
        pool.clear();
        entries.clear();
        count = 0;
        std::fill(slots.begin(), slots.end(), kFree);
    }

private:
    // A slot: the top bits of the name's hash, then its number from 1; 0 when free. Far more
    // than the sections of a model file can hold.
    static constexpr std::uint32_t kFree = 0;
    static constexpr int kNumberBits = 21;
    static constexpr std::uint32_t kNumberMask = (1u << kNumberBits) - 1;
    static constexpr std::size_t kMaxNames = kNumberMask;

    // FNV-1a: names are a few characters long.
    static std::uint32_t Hash(std::string_view name) {
        std::uint32_t hash = 2166136261u;
        for (unsigned char c : name) hash = (hash ^ c) * 16777619u;
        return hash;
    }
    static std::uint32_t Tag(std::uint32_t hash) { return hash & ~kNumberMask; }

    std::string_view NameOf(std::uint32_t number) const {
        const std::size_t start = entries[number - 1].start;
        const std::size_t end = number < count ? entries[number].start : pool.size();
        return std::string_view(pool.data() + start, end - start);
    }

    // The slot that holds the name, or the free one where it would go.
    std::size_t Find(std::uint32_t hash, std::string_view name) const {
        const std::size_t mask = slots.size() - 1;
        const std::uint32_t tag = Tag(hash);
        for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
            const std::uint32_t slot = slots[at];
            if (slot == kFree) return at;
            if ((slot & ~kNumberMask) == tag && NameOf(slot & kNumberMask) == name) return at;
        }
    }

    void Rehash(std::size_t size) {
        slots.assign(size, kFree);
        // The names are all different: each goes to the first free slot from its place.
        const std::size_t mask = size - 1;
        for (std::uint32_t number = 1; number <= count; ++number) {
            const std::uint32_t hash = entries[number - 1].hash;
            std::size_t at = hash & mask;
            while (slots[at] != kFree) at = (at + 1) & mask;
            slots[at] = Tag(hash) | number;
        }
    }

    std::string pool;
    struct Entry {
        std::uint32_t start;  // in the pool
        std::uint32_t hash;
    };
    std::vector<Entry> entries;  // in the order the names came
    std::size_t count = 0;
    std::vector<std::uint32_t> slots;  // a power of two, at most half in use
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
