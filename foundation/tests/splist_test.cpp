/*
 * Checks where a sorted list of pointers puts its elements, which supply IsLess and IsEqual. Fill
 * builds a list, Minutes shows whether the order is right, and Tags tells equal elements apart, so
 * their order among themselves can be checked too. The last test changes a key through the stored
 * pointer and then calls Resort to put the element back in order.
 */
#include "foundation/splist.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// Comparison ignores tag: {60, 1} and {60, 4} are equal.
struct Timed {
    int minutes;
    int tag;
    bool IsEqual(const Timed& other) const { return minutes == other.minutes; }
    bool IsLess(const Timed& other) const { return minutes < other.minutes; }
};

struct Entry {
    int minutes;
    int tag;
};

std::vector<int> Tags(const SPLIST<Timed>& list) {
    std::vector<int> tags;
    for (std::uint32_t i = 0; i < list.GetCount(); ++i) tags.push_back(list.GetAt(i)->tag);
    return tags;
}

std::vector<int> Minutes(const SPLIST<Timed>& list) {
    std::vector<int> minutes;
    for (std::uint32_t i = 0; i < list.GetCount(); ++i) minutes.push_back(list.GetAt(i)->minutes);
    return minutes;
}

void Fill(SPLIST<Timed>& list, const std::vector<Entry>& entries) {
    for (const Entry& e : entries) list.Add(new Timed{e.minutes, e.tag});
}

}  // namespace

TEST(SortedListTest, AddPutsEachElementInItsPlace) {
    SPLIST<Timed> list;
    EXPECT_EQ(list.Add(new Timed{60, 1}), 0);
    EXPECT_EQ(list.Add(new Timed{120, 2}), 1);
    EXPECT_EQ(list.Add(new Timed{30, 3}), 0) << "smaller than all";
    EXPECT_EQ(list.Add(new Timed{60, 4}), 2) << "after the equal one";
    EXPECT_EQ(list.Add(new Timed{60, 5}), 3) << "after every equal one";
    // Null is refused: the five tags checked next show that nothing was stored.
    EXPECT_EQ(list.Add(nullptr), -1);
    EXPECT_EQ(Tags(list), (std::vector<int>{3, 1, 4, 5, 2}));
}

TEST(SortedListTest, AnyOrderOfAddingGivesTheSameSequence) {
    std::vector<Entry> entries = {{480, 0}, {30, 0}, {720, 0}, {30, 0}, {0, 0}, {1439, 0}, {480, 0}, {600, 0}};
    std::vector<int> expected;
    for (const Entry& e : entries) expected.push_back(e.minutes);
    std::sort(expected.begin(), expected.end());

    // next_permutation returns false on wrapping round to sorted order, so a sorted start visits
    // all arrangements. The first five minutes are 0, 30, 30, 480, 480, which gives 5! / (2! * 2!)
    // = 30 of them; the larger three stay at the end.
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.minutes < b.minutes; });
    do {
        SPLIST<Timed> list;
        Fill(list, entries);
        ASSERT_EQ(Minutes(list), expected);
    } while (std::next_permutation(entries.begin(), entries.begin() + 5,
                                   [](const Entry& a, const Entry& b) { return a.minutes < b.minutes; }));
}

TEST(SortedListTest, EqualElementsKeepTheOrderTheyWereAddedIn) {
    SPLIST<Timed> list;
    Fill(list, {{10, 1}, {5, 2}, {10, 3}, {5, 4}, {10, 5}});
    EXPECT_EQ(Tags(list), (std::vector<int>{2, 4, 1, 3, 5}));
}

TEST(SortedListTest, ResortMovesAnEditedElementBackToItsPlace) {
    struct Case {
        std::uint32_t position;
        int newMinutes;
        std::int32_t expected;
        std::vector<int> tags;
    };
    // Setting 50 to 15 moves it down between 10 and 20, to index 1. Setting 10 to 40 moves it up
    // past 20 and 30 to index 2, before the old 40, whereas Add would go after it.
    const Case cases[] = {
        {2, 30, 2, {1, 2, 3, 4, 5}},   // still in place
        {2, 0, 0, {3, 1, 2, 4, 5}},    // now the smallest
        {2, 999, 4, {1, 2, 4, 5, 3}},  // now the largest
        {4, 15, 1, {1, 5, 2, 3, 4}},
        {0, 40, 2, {2, 3, 1, 4, 5}},   // stops before an equal element
    };
    for (const Case& c : cases) {
        SPLIST<Timed> list;
        Fill(list, {{10, 1}, {20, 2}, {30, 3}, {40, 4}, {50, 5}});
        list.GetAt(c.position)->minutes = c.newMinutes;
        EXPECT_EQ(list.Resort(c.position), c.expected) << "position " << c.position << " to " << c.newMinutes;
        EXPECT_EQ(Tags(list), c.tags);
    }
}
