#include "modelgen/model/qv_element.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "modelgen/model/elem_parts.h"
#include "modelgen/model/model_exceptions.h"

namespace {

// The names of one generation: a model of many thousand elements registers every name, one
// now and then between the translation of shapes, so each look-up meets a cold table. Open
// addressing over slots of four bytes (a tag of the hash and the name's number), small enough to
// stay in the cache; the names lie end to end in one pool in the order they came. A name is made
// in the room after the last one and registered where it lies.
class UsedNameSet {
public:
    // Bytes after the room of a name that may be read and written: a name is cleaned, hashed
    // and copied a word at a time, without a call or a step for each character of its end.
    static constexpr std::size_t kSlack = 24;
    static_assert(kSlack >= 8 && kSlack >= ELEM_TEXT::kPaddedBytes);

    // Eight characters a step: names are a few words long, and a character a step was most of
    // the cost of registering one. The n characters lie in the room, which is padded.
    static std::uint32_t Hash(const char* chars, std::size_t n) {
        std::uint64_t hash = Start(n);
        for (std::size_t i = 0; i < n; i += 8) hash = Mix(hash, Word(chars + i, n - i));
        return Finish(hash);
    }

    // Each ' ' and '-' of the n characters in the room becomes '_'; gives the hash of the name made.
    static std::uint32_t CleanAndHash(char* chars, std::size_t n) {
        constexpr std::uint64_t kOnes = 0x0101010101010101u;
        constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7Fu;
        // 0x80 in each byte of x that is zero, and nothing else.
        const auto zeroBytes = [](std::uint64_t x) { return ~(((x & kLow7) + kLow7) | x | kLow7); };
        std::uint64_t hash = Start(n);
        for (std::size_t i = 0; i < n; i += 8) {
            std::uint64_t word = Word(chars + i, n - i);
            // Most words hold no character below '.', so neither blank nor hyphen: the zeros
            // after the end are not taken for such characters.
            const std::uint64_t ends = n - i >= 8 ? 0 : ~std::uint64_t{0} << (8 * (n - i));
            const std::uint64_t marked = word | ends;
            const bool lowFound = ((marked - kOnes * '.') & ~marked & kOnes * 0x80) != 0;
            const std::uint64_t found =
                lowFound ? zeroBytes(word ^ (kOnes * ' ')) | zeroBytes(word ^ (kOnes * '-')) : 0;
            if (found != 0) {
                const std::uint64_t bytes = (found >> 7) * 0xFF;
                word = (word & ~bytes) | (kOnes * '_' & bytes);
                std::memcpy(chars + i, &word, 8);
            }
            hash = Mix(hash, word);
        }
        return Finish(hash);
    }

    // Room for a name of n characters after the registered ones, followed by kSlack bytes;
    // valid until the next call.
    char* Room(std::size_t n) {
        const std::size_t free = poolCapacity - poolSize;
        if (free < kSlack || n > free - kSlack) GrowPool(n);
        return pool.get() + poolSize;
    }

    // Registers the n characters in the room, hashed to hash; false when the name is registered
    // already (the room is then free again). Inline in the making of a name.
    [[gnu::always_inline]] bool InsertMade(std::size_t n, std::uint32_t hash) {
        if (2 * (count + 1) > slots.size()) Rehash(slots.empty() ? 64 : 2 * slots.size());
        const std::string_view name(pool.get() + poolSize, n);
        const std::size_t at = Find(hash, name);
        if (slots[at] != kFree) return false;
        if (count >= kMaxNames || poolSize + n > UINT32_MAX) RefuseFull();
        if (count == entryCapacity) GrowEntries();
        entries[count] = {static_cast<std::uint32_t>(poolSize), hash};
        poolSize += n;
        ++count;
        slots[at] = Tag(hash) | static_cast<std::uint32_t>(count);
        return true;
    }

    // False when the name is registered already.
    bool Insert(std::string_view name) {
        char* room = Room(name.size());
        if (!name.empty()) std::memcpy(room, name.data(), name.size());
        return InsertMade(name.size(), Hash(room, name.size()));
    }

    void Clear() {
        poolSize = 0;
        count = 0;
        static_assert(kFree == 0);
        if (!slots.empty()) std::memset(slots.data(), 0, slots.size() * sizeof slots[0]);
    }

private:
    // A slot: the top bits of the name's hash, then its number from 1; 0 when free. Far more
    // than the sections of a model file can hold.
    static constexpr std::uint32_t kFree = 0;
    static constexpr int kNumberBits = 21;
    static constexpr std::uint32_t kNumberMask = (1u << kNumberBits) - 1;
    static constexpr std::size_t kMaxNames = kNumberMask;

    static std::uint32_t Tag(std::uint32_t hash) { return hash & ~kNumberMask; }

    static_assert(std::endian::native == std::endian::little, "a word's first character is its low byte");
    // The first left characters (up to eight) as one number, the rest zero: a whole word is
    // read, which the room's slack allows.
    static std::uint64_t Word(const char* chars, std::size_t left) {
        std::uint64_t word;
        std::memcpy(&word, chars, 8);
        return left >= 8 ? word : word & (~std::uint64_t{0} >> (64 - 8 * left));
    }
    static std::uint64_t Start(std::size_t n) { return 0x9E3779B97F4A7C15u ^ n; }
    // The top bits are the slot's tag, the low ones its place: every bit of the words in both.
    static std::uint32_t Finish(std::uint64_t hash) {
        hash ^= hash >> 33;
        hash *= 0xFF51AFD7ED558CCDu;
        hash ^= hash >> 33;
        return static_cast<std::uint32_t>(hash ^ (hash >> 32));
    }
    static std::uint64_t Mix(std::uint64_t hash, std::uint64_t word) {
        hash = (hash ^ word) * 0x100000001B3u;
        return hash ^ (hash >> 29);
    }

    std::string_view NameOf(std::uint32_t number) const {
        const std::size_t start = entries[number - 1].start;
        const std::size_t end = number < count ? entries[number].start : poolSize;
        return std::string_view(pool.get() + start, end - start);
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

    [[noreturn, gnu::cold]] static void RefuseFull() { throw std::length_error("name register full"); }

    // Out of line: the hot insert keeps few registers to save.
    [[gnu::noinline]] void Rehash(std::size_t size) {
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

    [[gnu::noinline]] void GrowEntries() {
        const std::size_t size = entryCapacity < 1024 ? 1024 : 2 * entryCapacity;
        std::unique_ptr<Entry[]> larger(new Entry[size]);
        if (count) std::memcpy(larger.get(), entries.get(), count * sizeof(Entry));
        entries = std::move(larger);
        entryCapacity = size;
    }

    [[gnu::noinline]] void GrowPool(std::size_t n) {
        if (n > SIZE_MAX / 2 - kSlack - poolSize) RefuseFull();
        std::size_t size = poolCapacity < 4096 ? 4096 : 2 * poolCapacity;
        if (size < poolSize + n + kSlack) size = poolSize + n + kSlack;
        std::unique_ptr<char[]> larger(new char[size]);
        if (poolSize) std::memcpy(larger.get(), pool.get(), poolSize);
        // Zeroed: the slack after a name is read as whole words.
        std::memset(larger.get() + poolSize, 0, size - poolSize);
        pool = std::move(larger);
        poolCapacity = size;
    }

    // The characters of the names, end to end; the room after poolSize is not a name yet.
    std::unique_ptr<char[]> pool;
    std::size_t poolSize = 0;
    std::size_t poolCapacity = 0;
    struct Entry {
        std::uint32_t start;  // in the pool
        std::uint32_t hash;
    };
    // In the order the names came, count of them: appended inline, where a vector's append was
    // a call for each name.
    std::unique_ptr<Entry[]> entries;
    std::size_t entryCapacity = 0;
    std::size_t count = 0;
    std::vector<std::uint32_t> slots;  // a power of two, at most half in use
};

// Made before anything runs: no guard to pass on each name.
constinit UsedNameSet usedNames;

UsedNameSet& UsedNames() { return usedNames; }

}  // namespace

void QV_ELEMENT::RefuseCounters(int typeId, const char* operation) {
    if (!activeCounters) {
        CString message;
        message.Format("QV_ELEMENT::%s not initialized", operation);
        throw xModelWrite(message);
    }
    CString message;
    message.Format("QV_ELEMENT::%s: no counter for element type %d", operation, typeId);
    throw xModelWrite(message);
}

void QV_ELEMENT::InitCounters() {
    static TypeCounters counters;
    counters.indexNumbers.fill(1);
    counters.nameCounters.fill(1);
    activeCounters = &counters;
}

void QV_ELEMENT::FreeCounters() { activeCounters = nullptr; }

namespace {

// The white space that trimming a name takes off its end.
bool IsTrimmed(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// Makes the name in the register's room and registers it there. The name lies in place,
// followed by the room's slack, valid until the next name is made; false when it was
// registered already. Inline in its callers: an element's name is most of its making.
[[gnu::always_inline]] inline bool NameElement(const char* text, std::size_t size, const char* prefix, std::int32_t* counter,
                 std::string_view& made) {
    UsedNameSet& names = UsedNames();
    while (size > 0 && IsTrimmed(text[size - 1])) --size;
    char* name;
    std::size_t n;
    std::uint32_t hash;
    if (size != 0) {
        name = names.Room(size);
        if (size <= kFewChars) {
            CopyFewChars(name, text, size);
        } else {
            std::memcpy(name, text, size);
        }
        n = size;
        hash = UsedNameSet::CleanAndHash(name, n);
    } else {
        // The prefix and the counter in decimal, as "%s%d" makes them.
        char digits[12];
        char* first = digits + sizeof digits;
        const std::int32_t value = *counter;
        std::uint32_t rest = value < 0 ? 0u - static_cast<std::uint32_t>(value) : static_cast<std::uint32_t>(value);
        do {
            *--first = static_cast<char>('0' + rest % 10);
            rest /= 10;
        } while (rest != 0);
        if (value < 0) *--first = '-';
        const std::size_t prefixSize = std::strlen(prefix);
        const std::size_t digitCount = static_cast<std::size_t>(digits + sizeof digits - first);
        n = prefixSize + digitCount;
        name = names.Room(n);
        std::memcpy(name, prefix, prefixSize);
        std::memcpy(name + prefixSize, first, digitCount);
        ++*counter;
        hash = UsedNameSet::Hash(name, n);
    }
    made = std::string_view(name, n);
    return names.InsertMade(n, hash);
}

// A name refused is given back all the same.
void NameElementInto(CString& result, const char* text, std::size_t size, const char* prefix, std::int32_t* counter) {
    std::string_view name;
    const bool registered = NameElement(text, size, prefix, counter, name);
    result = CString(std::string(name));
    if (!registered) throw xDuplicateName(result);
}

}  // namespace

CString& MakeElementName(CString& result, CString& text, const char* prefix, std::int32_t* counter) {
    NameElementInto(result, text.str().data(), text.str().size(), prefix, counter);
    text = result;
    return result;
}

CString& MakeElementName(CString& result, const char* text, const char* prefix, std::int32_t* counter) {
    NameElementInto(result, text ? text : "", text ? std::strlen(text) : 0, prefix, counter);
    return result;
}

ELEM_TEXT& MakeElementName(ELEM_TEXT& result, ELEM_CHARS text, const char* prefix, std::int32_t* counter) {
    std::string_view name;
    const bool registered = NameElement(text.chars, text.size, prefix, counter, name);
    result.AssignPadded(name.data(), name.size());
    if (!registered) throw xDuplicateName(CString(std::string(name)));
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
