// A chart holding every kind of object the exchange carries (and a few it does not), for the
// exchange's tests and benchmark, and a comparison of every exchanged field of two charts.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class CHART;

namespace tv::testing {

// Ids of the first group's objects; group g adds g * kSampleGroupIds.
namespace sample {
inline constexpr std::uint32_t kEntity = 1, kActivity = 2, kResource = 3, kStorage = 4, kSpareActivity = 5,
                               kLinkNode = 6;
inline constexpr std::uint32_t kContArv = 10, kPeriodicArv = 11, kOrderedArv = 12, kSchedArv = 13, kDailyArv = 14;
inline constexpr std::uint32_t kPercentRtg = 20, kCreateRtg = 21, kAttachRtg = 22, kDetachRtg = 23,
                               kConditionalRtg = 24, kPickupRtg = 25, kRenegeRtg = 26, kOrderedRtg = 27, kElseRtg = 28,
                               kMergeRtg = 29, kAlternateRtg = 30;
inline constexpr std::uint32_t kGetFreeRes = 40, kOrderSig = 41, kUnknownConn = 42;
inline constexpr std::uint32_t kSampleGroupIds = 100;
}  // namespace sample

// Fills an empty chart with `groups` groups of symbols (each group one of every kind, its
// names suffixed with the group number after the first) and the options with two scenarios
// and external files. With `values` every exchanged field holds a text of its own, quotes,
// semicolons and SQL words included, and every arrival runs from the group's entity to its
// activity; without, the same symbols, ids, names and list lengths hold their defaults, and
// the arrivals' ends are free. Routings run from the activity to the storage either way.
void BuildSampleChart(CHART& chart, bool values, int groups = 1);

// One line per exchanged field (and node's list of lines) that differs between the charts,
// naming object and field; empty when they agree.
std::vector<std::string> ExchangedDifferences(const CHART& expected, const CHART& actual);

}  // namespace tv::testing
