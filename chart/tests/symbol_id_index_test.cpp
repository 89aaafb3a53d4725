#include "chart/symbol_id_index.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

// Symbols are only compared, never read: distinct addresses do.
SYMBOL* Fake(std::uint32_t n) { return reinterpret_cast<SYMBOL*>(static_cast<std::uintptr_t>(16 * (n + 1))); }

void ExpectSame(const SymbolIdIndex& index, const std::map<std::uint32_t, SYMBOL*>& expected,
                const std::vector<std::uint32_t>& probes, const std::string& what) {
    EXPECT_EQ(index.Count(), expected.size()) << what;
    for (const auto& entry : expected) ASSERT_EQ(index.Find(entry.first), entry.second) << what << " id " << entry.first;
    for (std::uint32_t id : probes) {
        const auto hit = expected.find(id);
        ASSERT_EQ(index.Find(id), hit == expected.end() ? nullptr : hit->second) << what << " id " << id;
    }
}

// Runs of inserts, assignments and erasures against an ordered map. The id sets are chosen to
// crowd the table: the chart's own 1, 2, 3, ..., ids that share a home slot (multiples of a large
// power of two), the ends of the range, and random ids; erasing from a crowded run must leave
// every other id findable.
TEST(SymbolIdIndex, AgreesWithAMapThroughInsertsAssignmentsAndErasures) {
    struct IdSet {
        const char* what;
        std::vector<std::uint32_t> ids;
    };
    std::vector<IdSet> sets;
    {
        IdSet chain{"1 to 3000", {}};
        for (std::uint32_t id = 1; id <= 3000; ++id) chain.ids.push_back(id);
        sets.push_back(chain);
        IdSet crowded{"few home slots", {}};
        for (std::uint32_t k = 0; k < 40; ++k) crowded.ids.push_back(k << 26);
        for (std::uint32_t k = 0; k < 40; ++k) crowded.ids.push_back((k << 26) + 1);
        sets.push_back(crowded);
        sets.push_back({"range ends", {0u, 1u, 0xFFFFFFFFu, 0xFFFFFFFEu, 0x80000000u, 0x7FFFFFFFu}});
        std::mt19937 random(7);
        IdSet scattered{"random", {}};
        for (int i = 0; i < 2000; ++i) scattered.ids.push_back(static_cast<std::uint32_t>(random()));
        sets.push_back(scattered);
    }
    for (const IdSet& set : sets) {
        SymbolIdIndex index;
        std::map<std::uint32_t, SYMBOL*> expected;
        std::vector<std::uint32_t> probes = set.ids;
        probes.push_back(12345678u);
        for (std::size_t i = 0; i < set.ids.size(); ++i) {
            index.Insert(set.ids[i], Fake(static_cast<std::uint32_t>(i)));
            expected.emplace(set.ids[i], Fake(static_cast<std::uint32_t>(i)));
        }
        ExpectSame(index, expected, probes, std::string(set.what) + ", inserted");
        // A second insert of an id keeps the first symbol; an assignment replaces it.
        index.Insert(set.ids[0], Fake(99999));
        index.Assign(set.ids.back(), Fake(88888));
        expected[set.ids.back()] = Fake(88888);
        ExpectSame(index, expected, probes, std::string(set.what) + ", reinserted");
        // Every third id out, then every other of the rest, then all.
        for (std::size_t i = 0; i < set.ids.size(); i += 3) {
            index.Erase(set.ids[i]);
            expected.erase(set.ids[i]);
        }
        index.Erase(12345678u);
        ExpectSame(index, expected, probes, std::string(set.what) + ", a third erased");
        for (std::size_t i = 1; i < set.ids.size(); i += 2) {
            index.Erase(set.ids[i]);
            expected.erase(set.ids[i]);
        }
        ExpectSame(index, expected, probes, std::string(set.what) + ", most erased");
        for (std::uint32_t id : set.ids) index.Erase(id);
        ExpectSame(index, {}, probes, std::string(set.what) + ", all erased");
        index.Assign(set.ids[0], Fake(1));
        EXPECT_EQ(index.Find(set.ids[0]), Fake(1)) << set.what;
        index.Assign(set.ids[0], nullptr);
        EXPECT_EQ(index.Find(set.ids[0]), nullptr) << set.what;
    }
}

TEST(SymbolIdIndex, ClearAndReserveKeepNothingButRoom) {
    SymbolIdIndex index;
    EXPECT_EQ(index.Find(1), nullptr);
    index.Erase(1);
    index.Insert(5, nullptr);
    EXPECT_EQ(index.Count(), 0u);
    index.Reserve(1000);
    for (std::uint32_t id = 1; id <= 1000; ++id) index.Insert(id, Fake(id));
    EXPECT_EQ(index.Count(), 1000u);
    index.Clear();
    EXPECT_EQ(index.Count(), 0u);
    for (std::uint32_t id = 1; id <= 1000; ++id) ASSERT_EQ(index.Find(id), nullptr) << id;
    index.Insert(7, Fake(7));
    EXPECT_EQ(index.Find(7), Fake(7));
}

}  // namespace
